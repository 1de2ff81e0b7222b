/*
 * Draws prizes as cards, singly or as a scrolling list in a window that grows open, and draws the
 * window that presents one gift with its text. Lottery boxes and gift rows share the same path:
 * the frame is drawn first, and once it is open each visible row is handed to a callback that ends
 * in the longest DrawGetItemBox. The list keeps its state in the form: swipeBox2_ holds the
 * scrolling, and switch1_ tells the form's update that the contents have been shown. The pictures
 * come from the shared packages of the app data, which must be loaded before anything here is
 * called.
 */
#include "game/shop/prize_cards.h"

#include <algorithm>
#include <optional>

#include "framework/app/touch_option.h"
#include "framework/base/graph.h"
#include "framework/render/graphics.h"
#include "framework/render/resource_manager.h"
#include "framework/text/text_layout.h"
#include "game/core/car_kit.h"
#include "game/core/data_pack.h"
#include "game/core/form_stack.h"
#include "game/core/parts.h"
#include "game/core/records/body_style_data.h"
#include "game/core/records/car_data.h"
#include "game/core/records/character.h"
#include "game/core/records/item_data.h"
#include "game/core/records/parts_data.h"
#include "game/core/resources/com.h"
#include "game/core/resources/friend.h"
#include "game/core/resources/game.h"
#include "game/core/resources/lottery.h"
#include "game/core/resources/resident.h"
#include "game/core/save_slots.h"
#include "game/online/friend_screen.h"
#include "game/screen/car_drawing.h"
#include "game/screen/chara_drawing.h"
#include "game/screen/draw_scopes.h"
#include "game/screen/form_text.h"
#include "game/screen/game_form.h"
#include "game/screen/game_view.h"
#include "game/screen/icon_drawing.h"
#include "game/screen/swipe_box.h"
#include "game/shop/lottery_manager.h"
#include "game/subwindow/sub_form.h"
#include "game/subwindow/window_drawing.h"
#include "game/subwindow/window_pieces.h"

namespace game {
namespace {

// A longer list scrolls within the height of five rows.
constexpr int ROWS_SHOWN = 5;
constexpr int ROW_HEIGHT = 33;
constexpr int ROW_SPACE = 3;
constexpr int OPENING_FRAMES = 5;
constexpr int NAME_COLOR = app::Opaque(30, 30, 30);
constexpr int LABEL_COLOR = app::Opaque(60, 100, 200);
/// The resident picture of a giver on a card.
constexpr int GIVER_SEB = RESRESIDENT_BUSTUP;

ResourceManager& GameArt() {
    return *App().resGame_;
}

ResourceManager& ComArt() {
    return *App().resCom_;
}

void DrawHalf(Graphics& g, ResourceManager& art, int seb, int frame, float x, float y, int anchor) {
    // The zoom is set on the place of the picture, which is why the picture itself is drawn at 0,
    // 0.
    const ScopedZoom half(g, x, y, 0.5f);
    art.DrawSebAnchor(g, 0, 0, seb, frame, anchor);
}

/// At half scale on the picture's own origin.
void DrawHalf(Graphics& g, ResourceManager& art, int seb, int frame, float x, float y) {
    const ScopedZoom half(g, x, y, 0.5f);
    art.DrawSeb(g, 0, 0, seb, frame);
}

int GetRarity(const DataPack& data) {
    // The type is tested before the content, as a part and a kit keep their rarity in their
    // model's record. 0 means none, and the card then shows no rarity mark.
    if (data.type_ == DataPack::TYPE_PARTS) return data.Get<Parts>()->GetData()->rare_;
    if (data.type_ == DataPack::TYPE_CARKIT) return data.Get<CarKit>()->GetData()->rare_;
    if (const Ref<ItemData> item = data.Get<ItemData>()) return item->rare_;
    return 0;
}

/// The count of a given item: the first option, 1 when there is none.
int GetCount(const DataPack& data) {
    return data.opt_ && data.opt_.Length() > 0 ? data.opt_[0] : 1;
}

// The frame as it stands at the current moment of its growth, without the outline, which lies one
// pixel outside.
struct ListWindow {
    int cx;
    int left;
    int top;
    int width;
    int height;
};

/// Draws the growing frame; the rest waits for the frame to be open.
ListWindow DrawListFrame(Graphics& g, int bx, int by, int bw, int bh, int frame, int entries) {
    const int rows = std::min(entries, ROWS_SHOWN);
    // Only the width grows, from 40 to 200; the height is final from the first frame. Three
    // entries give 108 + 59 = 167 pixels, and eight give 180 + 65 = 245, since no more than five
    // rows count. The window stays centred in the bounds that the caller gives.
    const int width = Graph::Easing(40, 200, OPENING_FRAMES, frame, 80);
    const int height = 36 * rows + (entries > ROWS_SHOWN ? 65 : 59);
    const int cx = bx + bw / 2;
    const ListWindow window{cx, cx - width / 2, by + bh / 2 - height / 2, width, height};
    const ScopedRenderMode translucent(g, Graphics::OP_ADD, 200, 55);
    const int outline = app::Opaque(151, 150, 105);
    g.DrawRect2(window.left - 1, window.top - 1, width + 2, height + 2, outline);
    g.DrawRect2(window.left, window.top, width, height, outline);
    FillRect(g, window.left, window.top, width, height, app::Opaque(219, 214, 188));
    return window;
}

using CardRender = std::function<void(Graphics& g, int x, int y, int index)>;

void DrawListContents(SubForm& form, Graphics& g, const ListWindow& window, int entries, const CardRender& card) {
    // Made at the first drawing of the contents, when the width has reached its full 200, and kept
    // so that the list stays where it was scrolled to. The number of entries is fixed here, so the
    // form must drop the box before it shows another list, as the lottery does when its results
    // close.
    if (!form.swipeBox2_) {
        form.swipeBox2_ = Make<SwipeBox>();
        form.swipeBox2_->Init(window.width, ROW_HEIGHT, entries, ROW_SPACE, false);
        form.swipeBox2_->selectEnable_ = false;
    }
    GameArt().DrawSeb(g, window.cx, window.top + 11, RESGAME_TITLE_PLATE, 0);
    DrawHalf(g, GameArt(), RESGAME_GET_TITLE, 0, window.cx, window.top + 11);
    {
        // Leaves 27 pixels above for the title and 30 below for the button. The same rectangle
        // goes to the swipe box, so rows that are scrolled halfway out are cut at its edges.
        const ScopedClip list(g, window.left, window.top + 27, window.width, window.height - 57);
        form.swipeBox2_->Draw(g, window.left, window.top + 27, window.width, window.height - 57,
                              [&card](Graphics& gg, int x, int y, int w, int /*h*/, SwipeBox::SwipeItem& item) {
                                  // The card gets the middle of the row as its x, since the
                                  // callbacks draw it by its centre.
                                  card(gg, x + w / 2, y, item.index_);
                              });
    }
    // Set while drawing, once the list is visible. The lottery's Finish accepts a press only after
    // this, and Close clears it for the next results.
    form.switch1_ = true;

    const bool pressed = GameView::GetInstance().CheckTouch(GameView::ID_DLGSEL, 0);
    {
        const ScopedBlend lit(g, pressed ? Graphics::BLEND_COLOR : Graphics::BLEND_NONE,
                              Graphics::GetColorOfRGB(255, 255, 255, 96));
        DrawHalf(g, GameArt(), RESGAME_OK_BUTTON, 0, 120, window.top + window.height - 14);
    }
    // Covers x from 90 to 150, around the button's 120. Both are fixed and do not follow
    // window.cx, so the caller's bounds have to be centred on 120 for the button to stand in the
    // middle.
    GameView::AddTouch(g, GameView::ID_DLGSEL, 90, window.top + window.height - 24, 60, 20, 0,
                       TouchOption::Create(TouchOption::FLAG_SAME_ID));
}

void DrawPrizeIcon(Graphics& g, const DataPack& data, int e, int t, int lift) {
    // `lift` is added to y, so a positive one moves the icon down; DrawGetItemBox uses 3 to make
    // room for the first-time mark above.
    if (data.type_ == DataPack::TYPE_PARTS) {
        app::DrawIcon(g, e, t + 10 + lift, data.Get<Parts>(), false, true, 50);
    } else if (data.type_ == DataPack::TYPE_CARKIT) {
        app::DrawIcon(g, e, t + 10 + lift, *data.Get<CarKit>(), false);
    } else if (const Ref<ItemData> item = data.Get<ItemData>()) {
        app::DrawIcon(g, e + 1, t + 11 + lift, *item, false, false);
    }
}

/// The frame of the icon's frame; none for a prize that is neither a part, a kit nor an item.
std::optional<int> GetIconFrame(const DataPack& data) {
    constexpr int ITEM_FRAME = 0;
    constexpr int PARTS_FRAME = 1;
    constexpr int KIT_FRAME = 2;
    if (data.type_ == DataPack::TYPE_PARTS) return PARTS_FRAME;
    if (data.type_ == DataPack::TYPE_CARKIT) return KIT_FRAME;
    if (data.Get<ItemData>()) return ITEM_FRAME;
    return std::nullopt;
}

void DrawGiver(Graphics& g, const Character& giver, const DataPack& data, int l, int t, int right) {
    app::DrawResident(g, l + 10, t + 31, GIVER_SEB, 1, giver.talk_);
    const ScopedFont tiny(g, 7);
    const String label = LT("送り主");
    const int labelWidth = g.StringWidth(label);
    // The text is drawn twice, first in white half a pixel lower, which leaves a light edge under
    // the coloured letters. The name below is drawn the same way.
    g.DrawString(label, right - 70, t + 4.5f, Graphics::ANCHOR_TOP_LEFT, Graphics::WHITE);
    g.DrawString(label, right - 70, t + 4, Graphics::ANCHOR_TOP_LEFT, LABEL_COLOR);
    {
        // The name begins 5 pixels after the label and is cut at right - 5, however wide the label
        // is: the label's width is added to the start and taken from the width.
        const ScopedClip name(g, right - 65 + labelWidth, t, 60 - labelWidth, 20);
        g.DrawString(giver.name_, right - 65 + labelWidth, t + 4.5f, Graphics::ANCHOR_TOP_LEFT, Graphics::WHITE);
        g.DrawString(giver.name_, right - 65 + labelWidth, t + 4, Graphics::ANCHOR_TOP_LEFT, NAME_COLOR);
    }
    // The second option is optional, so the length is tested before it is read; the first one is
    // the count that GetCount returns.
    if (data.opt_ && data.opt_.Length() > 1 && data.opt_[1] == 1)
        ComArt().DrawSebAnchor(g, right - 6, t + 17, RESCOM_SPECIAL_MARK, 1, Graphics::ANCHOR_RIGHT);
}

/// A name line in the caller's font; an English text that would run past `width` is drawn smaller to fit (text
/// formats apply only outside Japanese, so a Japanese one stands at the caller's size).
void DrawCardText(Graphics& g, const String& text, int x, int y, int width, int color, int anchor) {
    // When the text fits, the format stays null and the caller's font is used.
    const Ref<TextFormat> smaller = g.StringWidth(text) > width ? LF(nullptr, g, text, width) : nullptr;
    g.DrawString(smaller.Get(), text, x, y, anchor, color);
}

String GetCardName(const DataPack& data, bool lottery) {
    if (data.type_ == DataPack::TYPE_CARKIT) return data.Get<CarKit>()->GetName(false);
    const String name = data.GetName();
    const Ref<ItemData> item = data.Get<ItemData>();
    // The quantity is added for gifts of more than one item. A lottery's card shows the bare name
    // whatever the options say, and parts have no quantity to add.
    if (lottery || !item || GetCount(data) <= 1) return name;
    return Concat(name, " ", item->GetNumText(GetCount(data)));
}

void DrawKitMarks(Graphics& g, const CarKit& kit, int l, int t, int right) {
    // The style may take the width from l + 49, where the card's name begins, to right - 6, where
    // this line ends.
    DrawCardText(g, kit.GetBodyStyle()->name_, right - 6, t + 18, right - 6 - (l + 49), LABEL_COLOR,
                 Graphics::ANCHOR_RIGHT);
    GameArt().DrawSebAnchor(g, right - 20, t + 5, RESGAME_RANK_STR, 0, Graphics::ANCHOR_RIGHT);
    ComArt().DrawSebAnchor(g, right - 6, t + 3, RESCOM_RANK, kit.GetRank(), Graphics::ANCHOR_RIGHT);
}

}  // namespace

// Returns the top left corner whatever the anchor. DrawGetItemBox lays out its card by this same
// rectangle, so a caller can use it to find where a card lies.
Rect GetPrizeCardRect(int x, int y, int anchor) {
    // Mend: game sprite 142 is the hen house's hen, whose size would lay the card's contents out beside a picture of
    // another size; the card takes the size of the picture that it draws, 138.
    const Rect card = GameArt().seb[RESGAME_PRIZE_CARD]->GetBRect();
    const auto [l, t] = Graphics::GetAnchorPosition(x, y, card.Width, card.Height, anchor);
    return Rect(l, t, card.Width, card.Height);
}

void DrawGetItemBox(Graphics& g, int x, int y, const LotObject& box, bool lottery, int anchor) {
    DrawGetItemBox(g, x, y, box, *box.data_, lottery, anchor);
}

void DrawGetItemBox(Graphics& g, int x, int y, const LotObject& box, const DataPack& data, bool lottery, int anchor) {
    // The box is passed on by address because the longest form also serves gifts, which have none
    // and pass null.
    DrawGetItemBox(g, x, y, &box, data, lottery, nullptr, anchor);
}

void DrawGetItemBox(Graphics& g, int x, int y, const LotObject* box, const DataPack& data, bool lottery,
                    const Character* chara, int anchor) {
    const Rect card = GetPrizeCardRect(x, y, anchor);
    const int l = card.X;
    const int t = card.Y;
    const int right = l + card.Width;
    GameArt().DrawSeb(g, l, t, RESGAME_PRIZE_CARD, 0);
    const int rare = GetRarity(data);
    {
        const ScopedRenderMode shine(g, Graphics::OP_ADD, 64, 255);
        GameArt().DrawSeb(g, l + 44, t + 16, RESGAME_CARD_SHINE, 0);
    }
    // Only a box can carry the first-time mark, so a gift without one is drawn with no shift and
    // no mark.
    const int lift = box && box->acquire_ ? 3 : 0;
    if (const std::optional<int> frame = GetIconFrame(data)) GameArt().DrawSeb(g, l, t - 1, RESGAME_ICON_FRAME, *frame);
    // The icon goes over its frame and the mark over the icon, so the order of these three
    // matters. Beside a giver the icon stands 2 pixels further right.
    DrawPrizeIcon(g, data, chara ? l + 16 : l + 14, t, lift);
    if (lift != 0) DrawHalf(g, GameArt(), RESGAME_FIRST_TIME_MARK, 0, l + 22, t + 2, Graphics::ANCHOR_CENTER);
    if (chara) DrawGiver(g, *chara, data, l, t, right);
    DrawCardText(g, GetCardName(data, lottery), l + 49, t + 18, right - 6 - (l + 49), NAME_COLOR,
                 Graphics::ANCHOR_TOP_LEFT);
    if (data.type_ == DataPack::TYPE_CARKIT) DrawKitMarks(g, *data.Get<CarKit>(), l, t, right);
    if (rare > 0) {
        const ScopedZoom small(g, l + 49, t + 16, 0.34f);
        // The rarity counts from 1 and the picture's frames from 0; rarity 0 has no frame and is
        // skipped.
        GameArt().DrawSebAnchor(g, 0, 0, RESGAME_RARITY, rare - 1, Graphics::ANCHOR_LEFT | Graphics::ANCHOR_BOTTOM);
    }
}

void DrawGetItemWindow(SubForm& form, Graphics& g, int bx, int by, int bw, int bh, int frame,
                       const Vector<Ref<LotObject>>& boxes) {
    const ListWindow window = DrawListFrame(g, bx, by, bw, bh, frame, boxes.Size());
    // In frames 0 to 4 just the growing frame is drawn. The swipe box and the button's touch area
    // do not exist before the window is open.
    if (frame < OPENING_FRAMES) return;
    // `boxes` is captured by reference, which holds because the callback is used during this call
    // and not kept.
    DrawListContents(form, g, window, boxes.Size(), [&boxes](Graphics& gg, int x, int y, int index) {
        DrawGetItemBox(gg, x, y, *boxes[index], true, Graphics::ANCHOR_CENTER);
    });
}

void DrawGetItemWindow(SubForm& form, Graphics& g, int bx, int by, int bw, int bh, int frame,
                       const std::vector<PrizeRow>& rows) {
    const int entries = static_cast<int>(rows.size());
    const ListWindow window = DrawListFrame(g, bx, by, bw, bh, frame, entries);
    if (frame < OPENING_FRAMES) return;
    DrawListContents(form, g, window, entries, [&rows](Graphics& gg, int x, int y, int index) {
        const PrizeRow& row = rows[index];
        // -1 stands for a gift without a giver. The reference is held in a local until the card is
        // drawn, because the card receives a bare pointer.
        const Ref<Character> giver = row.character != -1 ? App().characters_[row.character] : nullptr;
        DrawGetItemBox(gg, x, y, nullptr, *row.pack, false, giver.Get(), Graphics::ANCHOR_CENTER);
    });
}

WindowRect DrawGetWindow(SubForm& form, Graphics& g, const String& caption, const String& title, const String& text,
                         bool push) {
    GameView& view = GameView::GetInstance();
    if (SaveInt(SAVEI_QUALITY) == 1) {
        // Over the main screen the dimmed rectangle is its own game size, the visible map in map units.
        const GameForm* main = App().frmGame_ && app::IsTopForm(*App().frmGame_) ? App().frmGame_.Get() : nullptr;
        const ScopedRenderMode dim(g, Graphics::OP_ADD, 48, 207);
        g.PushOrigin(0, 0);
        g.SetColor(Graphics::BLACK);
        g.FillRect(0, 0, main ? main->GetGameWidth() : view.GetGameWidth(),
                   main ? main->GetGameHeight() : view.GetGameHeight());
        g.PopOrigin();
    }
    // Everything below is placed from the rectangle that DrawWindow returns, which is also handed
    // back so that the caller can go on drawing in it.
    const WindowRect wnd = form.DrawWindow(g, 214, 118, LT(caption), 6, 4, 7, WNDFLAG_BOX);
    if (const Ref<ResourceManager> friends = FriendForm::LoadResource())
        friends->DrawSeb(g, wnd.boxLeft + 4, wnd.boxTop + 6, RESFRIEND_SEB_FOUNDATION, 0);
    // Unlike the friends' pictures, which are left out when they cannot be had, the lottery
    // package is used without a test and must be loaded by now.
    App().resLottery_->DrawSeb(g, wnd.boxLeft + 94, wnd.boxTop + 13, RESLOTTERY_TITLE_PLATE, 0);
    g.DrawString(title, wnd.boxLeft + 120, wnd.boxTop + 19, Graphics::ANCHOR_TOP_LEFT, app::Opaque(0, 128, 255));
    {
        // The text unrolls from above by one pixel for each count of frame_: at frame 30 its top
        // 30 pixels are visible. The cap only keeps the clip from growing without end.
        const int shown = std::min(form.frame_, view.GetGameHeight());
        const ScopedClip unroll(g, wnd.boxLeft + 88, wnd.boxTop + 41, 120, shown);
        TextLayout::Draw(g, text, wnd.boxLeft + 88, wnd.boxTop + 41, 120, 30, Graphics::BLACK, 4, 0);
    }
    if (push) {
        // The mark's animation advances here, so it moves only while the window asks for a push.
        AdvanceNextMark();
        DrawNextMark(g, wnd.right - 17, wnd.bottom - 14);
    }
    return wnd;
}

}  // namespace game
