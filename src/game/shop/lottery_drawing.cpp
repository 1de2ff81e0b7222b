// The lottery window's picture: the stall with its ropes, scissors and boxes, the cards, the list and the results.
#include <algorithm>

#include "framework/app/application.h"
#include "framework/base/graph.h"
#include "framework/render/graphics.h"
#include "framework/render/matrix.h"
#include "framework/render/resource_manager.h"
#include "framework/text/balloon.h"
#include "game/core/app_data.h"
#include "game/core/car_kit.h"
#include "game/core/data_pack.h"
#include "game/core/form_stack.h"
#include "game/core/parts.h"
#include "game/core/records/item_data.h"
#include "game/core/records/limited_lottery_data.h"
#include "game/core/records/lot_data.h"
#include "game/core/records/parts_data.h"
#include "game/core/resources/com.h"
#include "game/core/resources/lottery.h"
#include "game/core/resources/resident.h"
#include "game/core/sounds.h"
#include "game/core/util.h"
#include "game/core/util_geometry.h"
#include "game/screen/car_drawing.h"
#include "game/screen/chara_drawing.h"
#include "game/screen/draw_scopes.h"
#include "game/screen/game_view.h"
#include "game/screen/icon_drawing.h"
#include "game/screen/number_drawing.h"
#include "game/screen/sprite_drawing.h"
#include "game/screen/status_drawing.h"
#include "game/screen/swipe_box.h"
#include "game/shop/flier.h"
#include "game/shop/lottery_manager.h"
#include "game/shop/lottery_window.h"
#include "game/shop/prize_cards.h"
#include "game/subwindow/sub_form.h"
#include "game/subwindow/window_pieces.h"

namespace game {
namespace {

using Manager = LotteryManager;

/// A sprite at its own origin.
constexpr int UNANCHORED = 0;
constexpr int CENTER = Graphics::ANCHOR_CENTER;
// Anchors are bits that are joined, one for the horizontal and one for the vertical side.
constexpr int MIDDLE = Graphics::ANCHOR_CENTER | Graphics::ANCHOR_MIDDLE;
constexpr int CENTER_BOTTOM = Graphics::ANCHOR_CENTER | Graphics::ANCHOR_BOTTOM;

// Frames of the sprites.
constexpr int BG_UPPER = 0;
constexpr int BG_FLOOR = 1;
constexpr int BG_OVERLAY = 2;
constexpr int CARD_FACE = 0;
constexpr int CARD_FRAME = 1;
constexpr int SCISSORS_OPEN = 3;
constexpr int SCISSORS_CLOSED = 2;
constexpr int LIMITED_BOX = 4;

// The fanfare of a box, by its frames: the murmur, the glow that swells for a while and fades, and the fanfare.
constexpr int FANFARE_MURMUR_FRAME = 21;
constexpr int FANFARE_GLOW_FROM = 20;
// Counted from frame 20, so the glow is largest until box frame 56 and fades over the next 8, up
// to 64. The fanfare sound at 65 therefore starts when the light has gone.
constexpr int FANFARE_GLOW_GROWS = 36;
constexpr int FANFARE_SOUND_FRAME = 65;

/// The resident picture of the lottery's host.
constexpr int HOST_CHARACTER = 9;
constexpr int HOST_SEB = RESRESIDENT_TALK_R;

ResourceManager& Art() {
    return *App().resLottery_;
}

int GameWidth() {
    return GameView::GetInstance().GetGameWidth();
}

int GameHeight() {
    return GameView::GetInstance().GetGameHeight();
}

/// A lottery sprite at its own origin, or with `anchor` at a side of its bounds.
void DrawLot(Graphics& g, int seb, int frame, float x, float y, float scale = 1.0f, int anchor = UNANCHORED) {
    // The zoom moves the origin to x, y, which is why the sprite itself is drawn at 0, 0.
    const ScopedZoom zoom(g, x, y, scale);
    if (anchor == UNANCHORED) {
        Art().DrawSeb(g, 0, 0, seb, frame);
    } else {
        Art().DrawSebAnchor(g, 0, 0, seb, frame, anchor);
    }
}

void DrawTurned(Graphics& g, ResourceManager& art, int seb, int frame, float x, float y, float scale, float angle) {
    // Scale and turn share one local matrix, and both scopes end with the call, so the next sprite
    // is drawn straight again.
    Matrix turn = Matrix::Scale(scale, scale);
    turn.PostRotate(angle);
    const ScopedFrame at(g, x, y);
    const ScopedMatrix local(g, turn);
    art.DrawSeb(g, x, y, seb, frame);
}

/// The badge and its lettering.
void DrawFreeBadge(Graphics& g, int x, int y) {
    // The order matters: frame 1 has to lie over frame 0.
    for (const int frame : {0, 1}) {
        DrawLot(g, RESLOTTERY_FREE_BADGE, frame, x, y, 0.5f, MIDDLE);
    }
}

Rect GetBounds(int seb, int frame) {
    return Art().seb[seb]->GetBRect(frame);
}

void FillGame(Graphics& g, int alpha) {
    // A fade that has run out draws nothing, so callers may pass the eased value as it comes.
    if (alpha <= 0) return;
    const ScopedAlpha fade(g, alpha);
    g.SetColor(Graphics::BLACK);
    g.FillRect(0, 0, GameWidth(), GameHeight());
}

// ---- The stall ----

struct Stage {
    int floor;   ///< The top of the floor panel.
    int ropeX;   ///< The left end of the row of ropes.
    int boxTop;  ///< The line on which the boxes stand.
};

Stage MeasureStage(const Manager& manager) {
    const int floor = GameHeight() - GetBounds(RESLOTTERY_BG, BG_FLOOR).Height;
    // The row is centred by the x of its last rope, so it needs at least one rope and the
    // rightmost one at the end. In a game 240 wide with the last rope at 183, the left end is 120
    // - 184 / 2 = 28.
    const int lastRope = ToInt(manager.lotRopes_.LastElement()->x_);
    return {floor, GameWidth() / 2 - (lastRope + 1) / 2, floor + 60};
}

void DrawBackdrop(Graphics& g, const Stage& stage) {
    Art().DrawSeb(g, 0, stage.floor, RESLOTTERY_BG, BG_FLOOR);
    const Rect upper = GetBounds(RESLOTTERY_BG, BG_UPPER);
    // The upper picture keeps its bottom edge on the floor line and loses its top on a low screen.
    // With the floor at 200 and a picture 300 high, 203 rows show, starting 97 rows down. A
    // picture lower than the space is stretched to fill it. Its last 3 rows cover the top of the
    // floor panel, which is drawn before it.
    const int shown = std::min(stage.floor + 3, upper.Height);
    app::DrawSebScale(g, 0, 0, GameWidth(), stage.floor + 3, *Art().seb[RESLOTTERY_BG], BG_UPPER, upper.X,
                      upper.Y + upper.Height - shown, upper.Width, shown);
}

// A rope takes three frames of its sprite for a premium value p: 3p is the lower end while whole,
// 3p + 1 the lower end once cut, and 3p + 2 the long upper piece. For p = 1 these are 3, 4 and 5.
void DrawRope(SubForm& form, Graphics& g, const Stage& stage, const LotObject& rope) {
    const int p = rope.premium_;
    const int x = stage.ropeX + ToInt(rope.x_);
    const bool whole = rope.frame_ <= 5;
    const int hanging = stage.floor - 13;
    // From frame 5 on, a cut rope is pulled up out of the picture within 3 frames. With the floor
    // at 200 the hanging part is 187 long and dy runs from 0 to -192, which leaves its lower end 5
    // above the screen.
    const int dy = whole ? 0 : Graph::Easing(hanging, -5, 3, rope.frame_ - 5, -80) - hanging;
    const Rect piece = GetBounds(RESLOTTERY_ROPE, 3 * p + 2);
    const auto draw = [&] {
        Art().DrawSeb(g, x, stage.floor + 3, RESLOTTERY_ROPE, 3 * p + (whole ? 0 : 1));
        app::DrawSebScale(g, x + piece.X, dy, piece.Width, hanging, *Art().seb[RESLOTTERY_ROPE], 3 * p + 2, piece.X,
                          piece.Y, piece.Width, std::min(piece.Height, hanging));
    };
    draw();
    // A premium rope is drawn a second time in adding mode, which brightens it.
    if (p != 0) {
        const ScopedRenderMode bright(g, Graphics::OP_ADD, 128, 255);
        draw();
    }
    // Drawing changes the state here: new glints go into the manager's effects, so a second draw
    // in the same frame would add more of them.
    if (rope.shine_)
        AddShineRopeEffect(form.State<FlierState>().lotMan_->effects_, x, dy, whole ? stage.floor + 3 : hanging);
}

void DrawRopes(SubForm& form, Graphics& g, const Stage& stage) {
    Manager& manager = *form.State<FlierState>().lotMan_;
    for (const Ref<LotObject>& rope : manager.lotRopes_) {
        Art().DrawSeb(g, stage.ropeX + rope->x_, stage.floor + 6, RESLOTTERY_ROPE_TOP, 0);
    }
    // The modes are compared by order, so MODE_START and the later ones must keep larger values
    // than the selecting modes. Until then only the rope tops are seen; the ropes themselves fade
    // in over 5 frames.
    if (form.mode_ < Manager::MODE_START) return;
    const int alpha = form.mode_ == Manager::MODE_START ? Graph::Easing(0, 255, 5, form.frame_, 0) : 255;
    const ScopedAlpha fade(g, alpha);
    for (const Ref<LotObject>& rope : manager.lotRopes_) {
        DrawRope(form, g, stage, *rope);
    }
}

void DrawScissors(SubForm& form, Graphics& g, const Stage& stage) {
    constexpr float SCALE = 0.67f;
    const Manager& manager = *form.State<FlierState>().lotMan_;
    if (form.mode_ < Manager::MODE_START || form.mode_ > Manager::MODE_DECIDE) return;
    // The blades are open for scissor frames 0 to 4 and shut from 5, the same frame count after
    // which a rope is drawn as cut. In MODE_DECIDE they fade from frame 20 and are gone at 25.
    const int frame = manager.scissorFrame_ < 5 ? SCISSORS_OPEN : SCISSORS_CLOSED;
    int alpha = 255;
    if (form.mode_ == Manager::MODE_DECIDE && manager.scissorFrame_ >= 20) {
        alpha = Graph::Easing(255, 0, 5, manager.scissorFrame_ - 20, 0);
        if (alpha <= 0) return;
    }
    const ScopedAlpha fade(g, alpha);
    // The entries are indexes into lotRopes_, not positions, so the ropes must not be reordered
    // while scissors are set on them.
    for (const int index : manager.scissors_) {
        const int x = stage.ropeX + ToInt(manager.lotRopes_[index]->x_) + 1;
        const int y = stage.floor - 16;
        if (form.mode_ != Manager::MODE_START) {
            DrawLot(g, RESLOTTERY_SCISSORS, frame, x, y, SCALE);
            continue;
        }
        // At the start every pair flies from one point below the screen, x 120, to its own rope
        // within 8 frames. It shrinks from double size to 0.67 and loses its white tint on the
        // way, so it arrives looking just as the later modes draw it.
        const float scale = Graph::Easing(2.0f, SCALE, 8.0f, static_cast<float>(form.frame_), 80.0f);
        const int flyX = Graph::Easing(120, x, 8, form.frame_, 80);
        const int flyY = Graph::Easing(GameHeight() + 5, y, 8, form.frame_, 80);
        const int white = Graph::Easing(255, 0, 8, form.frame_, 80);
        const ScopedBlend flash(g, Graphics::BLEND_COLOR, Graphics::GetColorOfRGB(255, 255, 255, white));
        DrawLot(g, RESLOTTERY_SCISSORS, frame, flyX, flyY, scale);
    }
}

void DrawHost(SubForm& form, Graphics& g, const Stage& stage) {
    app::DrawResident(g, 12, stage.floor + 8, HOST_SEB, GetResidentFrame(HOST_SEB, form.loopCounter_),
                      *App().characters_[HOST_CHARACTER]);
}

void DrawOverlay(Graphics& g) {
    const Rect overlay = GetBounds(RESLOTTERY_BG, BG_OVERLAY);
    // A picture taller than the game is cut at the bottom, a lower one is stretched to the full
    // height.
    app::DrawSebScale(g, 0, 0, GameWidth(), GameHeight(), *Art().seb[RESLOTTERY_BG], BG_OVERLAY, overlay.X, overlay.Y,
                      overlay.Width, std::min(overlay.Height, GameHeight()));
}

void DrawParticles(Graphics& g, const Manager& manager, int kind, const Stage& stage) {
    using M = Manager;
    for (const Array<int>& effect : manager.effects_) {
        // The effects of both kinds share one list. The scene goes through it twice, since glints
        // belong behind the boxes and dust in front of them.
        if (effect[M::EFFECT_KIND] != kind) continue;
        const int age = effect[M::EFFECT_AGE];
        if (kind == M::EFFECT_GLINT) {
            const float scale = Util::Easing2(0.0f, 1.0f, 8.0f, static_cast<float>(age), 40.0f);
            // The brightness follows the same course as the size. A glint's place is already a
            // screen position, as the rope gave it, while dust is counted from the floor of the
            // stall.
            const ScopedRenderMode glow(g, Graphics::OP_ADD, Util::Easing2(0, 255, 8, age, 40), 255);
            DrawLot(g, RESLOTTERY_GLINT, 0, effect[M::EFFECT_X], effect[M::EFFECT_Y] - effect[M::EFFECT_HEIGHT], scale);
        } else if (age / 2 < App().resCom_->seb[RESCOM_DUST]->GetMaxFrame()) {
            // One dust frame lasts for two steps of age: ages 6 and 7 both show frame 3. Dust
            // older than its animation is passed over, though its entry stays in the list.
            App().resCom_->DrawSeb(g, effect[M::EFFECT_X] - 8,
                                   stage.floor + effect[M::EFFECT_Y] - effect[M::EFFECT_HEIGHT] + 62, RESCOM_DUST,
                                   age / 2);
        }
    }
}

// ---- The boxes ----

bool NamesLimitedPrize(const DataPack& prize) {
    using Banner = LimitedLotteryData::Banner;
    const bool kit = prize.type_ == DataPack::TYPE_CARKIT;
    const bool item = prize.type_ == DataPack::TYPE_ITEM_DATA;
    if (!kit && !item) return false;
    // A kit is known by the id of its car. Car and item ids come from separate tables and may be
    // equal, so the banner type has to agree before the ids are compared.
    const int id = kit ? prize.Get<CarKit>()->GetData()->id_ : prize.Get<ItemData>()->id_;
    for (const Ref<LimitedLotteryData>& lottery : App().limitedLotData_) {
        if (!lottery || lottery->banner_[0].type_ != (kit ? Banner::TYPE_CAR : Banner::TYPE_ITEM)) continue;
        for (const Array<int>& row : lottery->contents_) {
            if (row[LimitedLotteryData::CONTENT_ID] == id) return true;
        }
    }
    return false;
}

int GetLidRise(const LotObject& box) {
    // The lid of a fanfare box rises slowly, by 50 between frames 20 and 45. A plain box starts at
    // frame 10 and is done at 18.
    if (box.mode_ == LotObject::MODE_FANFARE) return Graph::Easing(0, 50, 25, box.frame_ - 20, 0);
    if (box.mode_ == LotObject::MODE_OPEN && box.frame_ > 10) return Graph::Easing(0, 50, 8, box.frame_ - 10, 80);
    return 0;
}

bool ShowsPrize(const LotObject& box) {
    // Both kinds of opening draw the prize from frame 11. The fanfare's lid is still shut then,
    // and DrawBox's clip keeps the prize from showing above it.
    return box.mode_ == LotObject::MODE_OPENED ||
           ((box.mode_ == LotObject::MODE_OPEN || box.mode_ == LotObject::MODE_FANFARE) && box.frame_ >= 11);
}

void DrawPrize(Graphics& g, const LotObject& box, int x, int top, int bodyFrame) {
    const DataPack& prize = *box.data_;
    if (prize.type_ == DataPack::TYPE_PARTS) {
        const Ref<Parts> parts = prize.Get<Parts>();
        const int marks = app::DRAWPARTS_IMAGE | app::DRAWPARTS_GRADE | app::DRAWPARTS_FEATURE;
        // For such a part the box body is drawn as the clipping figure, so that the shadow falls
        // only on the box. The clip must be cleared before the part itself is drawn, or whatever
        // rises out of the box would be cut off. Other parts get their shadow in the same call as
        // the picture.
        if (parts->GetData()->shadowClip_) {
            g.SetFigureClipBegin(true);
            g.SetFigureClipMode(true);
            Art().DrawSeb(g, x, top, box.seb_, bodyFrame);
            g.SetFigureClipEnd();
            app::DrawPartsShadow(g, x, top - 8, parts, 100, true, 0);
            g.ClearFigureClip();
            app::DrawParts(g, x, top - 8, parts, 100, marks, true, false);
        } else {
            app::DrawParts(g, x, top - 8, parts, 100, marks | app::DRAWPARTS_SHADOW, true, false);
        }
    } else if (prize.type_ == DataPack::TYPE_CARKIT) {
        app::DrawKit(g, x - 2, top - 6, prize.Get<CarKit>(), 1.0f, false, false);
    } else if (const Ref<ItemData> item = prize.Get<ItemData>()) {
        // The offsets differ by kind of prize because the pictures have different origins. When
        // there is no item, nothing is drawn.
        app::DrawIcon(g, x - 6, top - 19, *item, false, false);
    }
}

void DrawSparkle(Graphics& g, const LotObject& box, int x, int top) {
    // The sparkle starts at frame 22 of a plain opening, after the lid has risen, and runs through
    // its animation once. A fanfare box has its glow instead.
    const int frame = box.frame_ - 22;
    if (box.mode_ != LotObject::MODE_OPEN || frame < 0) return;
    if (frame >= App().resCom_->seb[RESCOM_ITEM_USE_SUCCESS]->GetMaxFrame()) return;
    const int type = box.data_->type_;
    const int sx = type == DataPack::TYPE_PARTS ? x : type == DataPack::TYPE_CARKIT ? x - 5 : x + 2;
    const int sy = type == DataPack::TYPE_ITEM_DATA ? top - 11 : top - 20;
    App().resCom_->DrawSeb(g, sx, sy, RESCOM_ITEM_USE_SUCCESS, frame);
}

void DrawBox(Graphics& g, const LotObject& box, const Stage& stage) {
    const int x = ToInt(box.x_);
    const int floor = ToInt(box.y_) + stage.boxTop;
    // h_ is the height above the line on which the box stands: it lifts the box but not the
    // shadow, which stays on the floor.
    const int top = ToInt(box.y_ + static_cast<float>(stage.boxTop) - box.h_);
    {
        // The shadow is darkest, 200, under a standing box and has faded out at a height of 150.
        const ScopedAlpha shade(g, Graph::Easing(200, 0, 150, ToInt(box.h_), 0));
        Art().DrawSeb(g, x, floor, RESLOTTERY_SHADOW, 0);
    }
    // Body and lid are neighbouring frames: 0 and 1 for a plain box, 2 and 3 for premium 1, and 4
    // and 5 for a limited prize, which goes before the premium look.
    const int bodyFrame = NamesLimitedPrize(*box.data_) ? LIMITED_BOX : 2 * box.premium_;
    Art().DrawSeb(g, x, top, box.seb_, bodyFrame);
    const bool lid = box.mode_ != LotObject::MODE_OPENED;
    const int rise = GetLidRise(box);
    if (ShowsPrize(box)) {
        if (lid) Art().DrawSeb(g, x, top - rise, box.seb_, bodyFrame + 1);
        {
            const int clipTop = lid ? top - rise + GetBounds(box.seb_, bodyFrame + 1).Bottom() - 2 : 0;
            const ScopedClip rising(g, 0, clipTop, GameWidth(), GameHeight() - clipTop);
            DrawPrize(g, box, x, top, bodyFrame);
        }
    }
    // The lid goes on top once the prize shows, and also before. Guards against a shut box shown open and empty
    // while it falls and waits: the body has no lid of its own.
    if (lid) Art().DrawSeb(g, x, top - rise, box.seb_, bodyFrame + 1);
    DrawSparkle(g, box, x, top);
}

void PlayFanfareSounds(const LotObject& box) {
    if (box.mode_ != LotObject::MODE_FANFARE) return;
    // The tests are for equality, so a sound starts on the one frame that matches. It depends on
    // that frame being drawn, and drawn once.
    if (box.frame_ == FANFARE_MURMUR_FRAME) app::PlaySe(RESSOUND_MURMUR);
    if (box.frame_ == FANFARE_SOUND_FRAME) app::PlaySe(RESSOUND_BOX_FANFARE);
}

void DrawFanfare(Graphics& g, const LotObject& box, const Stage& stage) {
    // Counted from the start of the glow, so the caller must not pass a box before frame 20.
    const int f = box.frame_ - FANFARE_GLOW_FROM;
    const int top = ToInt(box.y_ + static_cast<float>(stage.boxTop) - box.h_);
    const float x = box.data_->type_ == DataPack::TYPE_CARKIT ? box.x_ - 2 : box.x_ + 1;
    const float y = static_cast<float>(top - 6);
    const auto ff = static_cast<float>(f);
    float inner = 0;
    float outer = 0;
    int alpha = 0;
    // While growing, the inner flash reaches its size in 16 frames and the outer one in 30, and
    // they stay there until frame 36. Then sizes and brightness fall to 0 together within 8
    // frames, starting from the values reached, so there is no jump.
    if (f < FANFARE_GLOW_GROWS) {
        inner = Graph::Easing(0.0f, 2.0f, 16.0f, ff, 80.0f);
        outer = Graph::Easing(0.0f, 3.2f, 30.0f, ff, 80.0f);
        alpha = Graph::Easing(0, 255, 8, f, 80);
    } else {
        inner = Graph::Easing(2.0f, 0.0f, 8.0f, ff - FANFARE_GLOW_GROWS, -80.0f);
        outer = Graph::Easing(3.2f, 0.0f, 8.0f, ff - FANFARE_GLOW_GROWS, -80.0f);
        alpha = Graph::Easing(255, 0, 8, f - FANFARE_GLOW_GROWS, -80);
    }
    const ScopedRenderMode glow(g, Graphics::OP_ADD, alpha, 255);
    // The inner flash turns by 4 a frame, which makes 144 when the growing ends; the outer one
    // does not turn.
    DrawTurned(g, Art(), RESLOTTERY_FLASH, 0, x, y, inner, 4.0f * ff);
    DrawLot(g, RESLOTTERY_FLASH, 1, x, y, outer);
}

void DrawBoxes(Graphics& g, const Manager& manager, const Stage& stage) {
    // The glow is kept back until every box is drawn, or the boxes that follow in the list would
    // cover it. If several boxes qualify, the last one gets it.
    Ref<LotObject> fanfare;
    for (const Ref<LotObject>& box : manager.boxes_) {
        if (box->mode_ == LotObject::MODE_WAIT) continue;
        DrawBox(g, *box, stage);
        PlayFanfareSounds(*box);
        if (box->mode_ == LotObject::MODE_FANFARE && box->frame_ > FANFARE_GLOW_FROM) fanfare = box;
    }
    if (fanfare) DrawFanfare(g, *fanfare, stage);
}

// Drawn from back to front, so the order of the calls is the order of the layers. The ropes must
// also come before the glints, because drawing them adds glints that are then shown in the same
// frame.
void DrawScene(SubForm& form, Graphics& g) {
    Manager& manager = *form.State<FlierState>().lotMan_;
    const Stage stage = MeasureStage(manager);
    const ScopedClip game(g, 0, 0, GameWidth(), GameHeight());
    DrawBackdrop(g, stage);
    DrawRopes(form, g, stage);
    DrawScissors(form, g, stage);
    DrawHost(form, g, stage);
    DrawOverlay(g);
    DrawParticles(g, manager, Manager::EFFECT_GLINT, stage);
    DrawBoxes(g, manager, stage);
    DrawParticles(g, manager, Manager::EFFECT_DUST, stage);
}

// ---- The controls ----

/// One cell of the lottery list, the list's item renderer.
void LotterySelectRender(SubForm& form, Graphics& g, int x, int y, int width, int height, SwipeBox::SwipeItem& item) {
    const LotData& lottery = *form.State<FlierState>().lotMan_->lotteries_[item.index_];
    const int cx = x + width / 2;
    Art().DrawSeb(g, x, y, RESLOTTERY_COUNT_CELL, 0);
    // There is a label for one prize, one for five, and a third for any other number.
    DrawLot(g, RESLOTTERY_COUNT_LABEL, lottery.num_ == 1 ? 0 : lottery.num_ == 5 ? 1 : 2, cx, y + 10, 0.5f, CENTER);
    if (lottery.free_) {
        DrawFreeBadge(g, cx, y + height / 2 + 13);
        return;
    }
    const int tickets = lottery.GetFreeTicketsNum();
    // The price is looked for in a fixed order: a free draw, then tickets, then coins. Coins are
    // shown only when no ticket is in stock.
    if (tickets == 0) {
        const int digit = App().resCom_->seb[RESCOM_NUM_MEDAL]->GetBRect(0).Width;
        // Medal and number are centred together, with 14 for the medal. A price of 300 in digits 8
        // wide takes 38, so it starts 19 left of the middle.
        const int left = cx - (digit * static_cast<int>(String::Of(lottery.coin_).Length()) + 14) / 2;
        app::DrawMedal(g, left, y + height - 22, 0.38f);
        app::DrawNumImage(g, RESCOM_NUM_MEDAL, lottery.coin_, left + 14, y + height - 22, 0, 0);
        return;
    }
    // A count above 0 can only come from a ticket that exists, so GetFreeTicket gives one here.
    // The cell then shows 1, the sign in frame 10 and the stock.
    app::DrawIcon(g, cx - 25, y + height - 23, *lottery.GetFreeTicket(), false, false);
    app::DrawNumImage(g, RESCOM_NUM_COUNT, 1, x + width - 35, y + height - 20, 0, Graphics::ANCHOR_RIGHT);
    App().resCom_->DrawSebAnchor(g, x + width - 30, y + height - 20, RESCOM_NUM_COUNT, 10, CENTER);
    app::DrawNumImage(g, RESCOM_NUM_COUNT, tickets, x + width - 25, y + height - 20, 0, 0);
}

void DrawLotteryList(SubForm& form, Graphics& g) {
    if (form.mode_ != Manager::MODE_SELECT_COUNT || !form.swipeBox_) return;
    // The list slides down by 20 into its place while it fades in, both within 5 frames.
    const int slide = Graph::Easing(20, 0, 5, form.frame_, 80);
    const ScopedAlpha fade(g, Graph::Easing(0, 255, 5, form.frame_, 0));
    form.swipeBox_->Draw(g, 0, GameHeight() / 2 - 11 - slide, GameWidth(), Manager::COUNT_HEIGHT + 25,
                         [&form](Graphics& gg, int x, int y, int w, int h, SwipeBox::SwipeItem& item) {
                             LotterySelectRender(form, gg, x, y, w, h, item);
                         });
}

void DrawCards(SubForm& form, Graphics& g) {
    Manager& manager = *form.State<FlierState>().lotMan_;
    const int count = manager.categories_.Length();
    for (int index = 0; index < count; index++) {
        const Ref<LotData> card = manager.categories_[index];
        // The cards stand 80 apart around x 120: three of them at 40, 120 and 200, two at 80 and
        // 160.
        const int x = 120 - 40 * (count - 1) + 80 * index;
        const bool dark = form.mode_ == Manager::MODE_SELECT_COUNT && card->category_ != manager.category_;
        const bool focus = GameView::GetInstance().CheckTouch(GameView::ID_LOT_CATEGORY, index);
        const auto [left, top, width, height] = manager.DrawCategory(g, x, GameHeight() / 2 - 60, *card, 0, dark, focus,
                                                                     form.mode_ == Manager::MODE_SELECT_CATEGORY);
        // The touch area is the rectangle that DrawCategory returns, under the same index that
        // CheckTouch asks for above.
        GameView::AddTouch(g, GameView::ID_LOT_CATEGORY, left, top, width, height, index);
    }
    // Raised once per draw, after the loop, so that all cards share one count. It moves their
    // texts, the halo and the shine; inside the loop the speed would depend on the number of
    // cards.
    manager.scroll_++;
}

void DrawChoice(SubForm& form, Graphics& g) {
    Manager& manager = *form.State<FlierState>().lotMan_;
    // Nothing is drawn or made touchable here unless the form is active.
    if (!form.Active()) return;
    app::DrawTopBar(g, true, -1, 1);
    if (manager.limitedLottery_) {
        DrawFlier(form, g, GameHeight() - 85, manager.limitedLottery_, form.frame_, manager.limitedLotteries_);
        const Ref<LimitedLotteryData> lottery = manager.limitedLottery_->Get<LimitedLotteryData>();
        // The hint about winning several applies to cars, so it goes by the type of the first
        // banner element.
        if (lottery && lottery->banner_[0].type_ == LimitedLotteryData::Banner::TYPE_CAR) {
            const ScopedFont small(g, 8);
            g.SetColor(Graphics::WHITE);
            g.DrawStringBold(LT("※複数当てると進化できるよ"), 160, GameHeight() - 85,
                             Graphics::GetColorOfRGB(60, 100, 200), CENTER_BOTTOM);
        }
    }
    DrawLotteryList(form, g);
    DrawCards(form, g);
}

/// The card of the first box that is opening, while its caption shows.
void DrawOpeningCaption(SubForm& form, Graphics& g) {
    const Stage stage = MeasureStage(*form.State<FlierState>().lotMan_);
    for (const Ref<LotObject>& box : form.State<FlierState>().lotMan_->boxes_) {
        const bool plain = box->mode_ == LotObject::MODE_OPEN;
        if (!plain && box->mode_ != LotObject::MODE_FANFARE) continue;
        // The caption's own count starts at box frame 20 for a plain opening and at 65 for a
        // fanfare, together with its sound. It fades in over 3 frames and begins to fade out at 25
        // or 45, so a plain caption is gone at box frame 48.
        const int w = box->frame_ - (plain ? 20 : 65);
        if (w < 0) continue;
        const int alpha = w < 10 ? Graph::Easing(0, 255, 3, w, 0) : Graph::Easing(255, 0, 3, w - (plain ? 25 : 45), 0);
        // A box whose caption has faded is passed over, which lets the next opening box show its
        // own.
        if (alpha <= 0) continue;
        const ScopedAlpha fade(g, alpha);
        // The caption follows its box at a third of the distance from the middle, which keeps it
        // nearer the centre. In a game 240 wide, a box at x 210 gets its caption at 90 / 3 + 120 =
        // 150.
        const int x = ToInt(box->x_ - static_cast<float>(GameWidth() / 2)) / 3 + 120;
        DrawGetItemBox(g, x, stage.floor + ToInt(box->y_) + 60, *box, true, CENTER);
        break;
    }
    // Registered on every draw in this mode, whether a caption shows or not.
    GameView::AddTouch(GameView::ID_KEYPRESS);
}

void DrawPullButton(SubForm& form, Graphics& g) {
    const bool run = form.mode_ == Manager::MODE_RUN;
    const int height = GameHeight();
    // At the start the button waits 3 frames and then rises by 80 within 5. In MODE_RUN it stands
    // still, as form.frame_ would otherwise play the rise again.
    const int bottom = run ? height : Graph::Easing(height + 80, height, 5, form.frame_ - 3, 80);
    const bool pressed = GameView::GetInstance().CheckTouch(GameView::ID_LOT_BUTTON, 0);
    Art().DrawSeb(g, 120, bottom, RESLOTTERY_PULL_BUTTON, pressed ? 1 : 0);
    // Until MODE_RUN the button has no touch area, so it can be seen but not pulled.
    if (!run) return;
    if (!pressed) {
        const ScopedAlpha fade(g, Graph::Easing(0, 255, 2, form.frame_, 0));
        // The hint changes its height every 4 counts: 0 to 3 leave it in place, 4 to 7 lower it by
        // 2.
        const int bob = form.loopCounter_ / 4 % 2 != 0 ? 2 : 0;
        Art().DrawSeb(g, 120, bottom - 75 + bob, RESLOTTERY_PULL_HINT, 0);
    }
    GameView::AddTouch(g, GameView::ID_LOT_BUTTON, 80, height - 70, 80, 40, 0,
                       TouchOption::Create(Array<int>{120, height}));
}

void DrawControls(SubForm& form, Graphics& g) {
    // While the form's thState_ is anything but THSTATE_NONE, the scene is drawn without controls,
    // and no touch areas are added for them.
    if (form.thState_ != SubForm::THSTATE_NONE) return;
    switch (form.mode_) {
        case Manager::MODE_SELECT_CATEGORY:
        case Manager::MODE_SELECT_COUNT:
            DrawChoice(form, g);
            return;
        case Manager::MODE_START:
        case Manager::MODE_RUN:
            DrawPullButton(form, g);
            return;
        case Manager::MODE_DECIDE:
            DrawOpeningCaption(form, g);
            return;
        case Manager::MODE_FINISH:
            DrawGetItemWindow(form, g, 0, 0, GameWidth(), GameHeight(), form.frame_,
                              form.State<FlierState>().lotMan_->boxes_);
            return;
        case Manager::MODE_CLOSE:
            // The result window closes by playing its opening backwards: frames 0 to 5 are passed
            // on as 5 to 0, and after that it is no longer drawn.
            if (form.frame_ < 6)
                DrawGetItemWindow(form, g, 0, 0, GameWidth(), GameHeight(), 5 - form.frame_,
                                  form.State<FlierState>().lotMan_->boxes_);
            return;
        default:
            return;
    }
}

void DrawCovered(SubForm& form, Graphics& g) {
    const Ref<SubForm> below = form.dialog_;
    if (!below) return;
    // The form below is made to draw for this one call. Its own setting is put back afterwards,
    // not just cleared, since it may have been on already.
    const bool forced = below->forceDraw_;
    below->forceDraw_ = true;
    below->Draw(g);
    below->forceDraw_ = forced;
}

}  // namespace

void TYPE_LOTTERY_Draw(SubForm& form, Graphics& g) {
    constexpr int DARKENING_FRAMES = 10;
    const bool fading = form.mode_ == Manager::MODE_FADE_IN;
    // The fade has two halves. For frames 0 to 9 the form below is drawn and darkened; from frame
    // 10 the stall takes its place under full black, which lifts by frame 15. The change therefore
    // happens unseen.
    if (fading && form.frame_ < DARKENING_FRAMES) {
        DrawCovered(form, g);
        FillGame(g, Graph::Easing(0, 255, DARKENING_FRAMES, form.frame_, 0));
        return;
    }
    if (fading) {
        // The stall shows through the lifting dark before it takes a touch.
        GameView& view = GameView::GetInstance();
        // The former setting is restored on leaving, so touches that were already off for another
        // reason stay off.
        const bool wasRegistering = view.registTouch_;
        view.SetTouchRegistEnable(false);
        const Finally resume([&] { view.SetTouchRegistEnable(wasRegistering); });
        DrawScene(form, g);
        FillGame(g, Graph::Easing(255, 0, 5, form.frame_ - DARKENING_FRAMES, 0));
        return;
    }
    DrawScene(form, g);
    DrawControls(form, g);
}

void AddShineRopeEffect(const Vector<Array<int>>& glints, int x, int y, int height) {
    constexpr int SLOT = 20;
    constexpr int NEAR = 64;
    // The rope is gone through in pieces of 20, each of which may get one glint at a random
    // height. A height of 200 gives nine pieces, at 0 to 160, as the last full one is left out.
    for (int offset = 0; offset < height - SLOT; offset += SLOT) {
        const int a = Util::Random(SLOT);
        if (Util::Random(4) != 0) continue;
        const int b = Util::Random(2);
        const int c = Util::Random(3);
        const int gx = x + 1 - c - (b == 0 ? 2 : 0);
        const int gy = y + offset + a;
        // Glints added earlier in this same call count too. The distance across weighs half: 8
        // apart in height is far enough, while sideways 11 is still too near (121 / 2 = 60, below
        // 64) and 12 is not.
        const bool crowded = std::ranges::any_of(glints.List(), [&](const Array<int>& glint) {
            if (glint[Manager::EFFECT_KIND] != Manager::EFFECT_GLINT) return false;
            const int dy = gy - glint[Manager::EFFECT_Y];
            const int dx = gx - glint[Manager::EFFECT_X];
            return dy * dy + dx * dx / 2 < NEAR;
        });
        if (!crowded) glints.Add(Array<int>{Manager::EFFECT_GLINT, 0, gx, gy, 0, 0, 0});
    }
}

// ---- A card of a category ----

std::array<int, 4> LotteryManager::DrawCategory(Graphics& g, int x, int y, const LotData& category, int jump, bool dark,
                                                bool focus, bool select) {
    // The card is centred on x, y by the bounds of its face. Subtracting face.X and face.Y below
    // makes up for the sprite's own offset, so the visible edge falls exactly on left and top.
    const Rect face = GetBounds(RESLOTTERY_CARD, CARD_FACE);
    const int left = x - face.Width / 2;
    const int top = y - face.Height / 2;
    // On a golden day the ETC card gets the halo and the box frame of a rare one, but keeps its
    // plain title.
    const bool golden = category.category_ == LotData::CATEGORY_ETC && app::IsGoldenLotteryDay();
    const bool rare = category.Check(LotData::FLAG_RARE);
    Art().DrawSeb(g, left - face.X, top - face.Y, RESLOTTERY_CARD, CARD_FACE);
    if (category.category_ == LotData::CATEGORY_PREMIUM || golden)
        DrawTurned(g, Art(), RESLOTTERY_HALO, 0, x, top + 55, 1.0f, static_cast<float>(scroll_));
    {
        const ScopedRenderMode shade(g, Graphics::OP_ADD, 128, 127);
        DrawLot(g, RESLOTTERY_SHADOW, 0, x, top + 75, 0.75f);
    }
    DrawLot(g, app::GetLotteryBoxSeb(category), rare || golden ? 2 : 0, x, top + 75, 0.75f);
    // A jump lifts the sample out of its box. For parts the shadow is drawn on its own without the
    // jump, so it stays where it was.
    if (category.category_ == LotData::CATEGORY_CAR)
        app::DrawKit(g, x, top - jump + 70, sampleCar_, 0.75f, false, true);
    if (category.category_ == LotData::CATEGORY_PREMIUM)
        app::DrawKit(g, x, top - jump + 70, samplePremiumCar_, 0.75f, false, true);
    if (category.category_ == LotData::CATEGORY_ETC && sampleParts_) {
        app::DrawParts(g, x, top + 69, sampleParts_, 0, 75, app::DRAWPARTS_SHADOW, true, false, -1);
        app::DrawParts(g, x, top - jump + 69, sampleParts_, 0, 75, app::DRAWPARTS_IMAGE, true, false, -1);
    }
    {
        Seb& title = *Art().seb[RESLOTTERY_CATEGORY_TITLE];
        // The title is drawn at half size, so half of its shown width is a quarter of the full
        // one: a title 120 wide is shown 60 wide and starts 30 left of the middle.
        const float titleX = static_cast<float>(x - title.GetBRect(category.category_).Width / 4);
        const ScopedZoom half(g, titleX, static_cast<float>(top + 4), 0.5f);
        if (rare) {
            app::DrawSebShine(g, 0, 0, title, category.category_, scroll_, 1.0f);
        } else {
            Art().DrawSeb(g, 0, 0, RESLOTTERY_CATEGORY_TITLE, category.category_);
        }
    }
    if (golden) {
        // The balloon moves up and down by 1, changing every 10 frames.
        const int bob = IApplication::TotalFrames() / 10 % 2;
        Make<Balloon>(LT("金くじ<pic=up>"), Balloon::COLOR_BLUE)->Draw(g, x, top + 47 - bob);
    }
    {
        const ScopedFont tiny(g, 8);
        const ScopedClip inner(g, left + 3, top, face.Width - 6, face.Height);
        {
            const ScopedAlpha strip(g, 128);
            g.SetColor(Graphics::BLACK);
            g.FillRect(left + 3, top + face.Height - 13, face.Width - 6, 10);
        }
        const int span = g.StringWidth(category.explain_) + 60;
        // The text is drawn twice, one span apart, so that the second copy has reached the first
        // one's place when the count wraps. For a text 140 wide the span is 200: at scroll 0 the
        // remainder is -40 and the text starts 40 further right, at 40 it is in place, and at 240
        // the round begins again.
        const int r = (scroll_ - 40) % span;
        g.SetColor(Graphics::WHITE);
        g.DrawString(category.explain_, left + 5 - r, top + face.Height - 12);
        g.DrawString(category.explain_, left + 5 - r + span, top + face.Height - 12);
    }
    // The frame comes after the contents, so that it covers whatever reaches over the card's edge.
    Art().DrawSeb(g, left - face.X, top - face.Y, RESLOTTERY_CARD, CARD_FRAME);
    if (category.free_) {
        // A free draw hides the ticket count even when the badge isn't shown, because the card is
        // only drawn and not open for choice.
        if (select) DrawFreeBadge(g, x, top + face.Height + 8);
    } else if (const int tickets = category.GetFreeTicketsNum(); tickets > 0) {
        app::DrawIcon(g, left + 3, top + face.Height - 28, *category.GetFreeTicket(), false, false);
        app::DrawNumImage(g, RESCOM_NUM_COUNT, tickets, left + 20, top + face.Height - 25, 0, 0);
    }
    // Dark goes before focus: a card of another category stays black when touched, otherwise a
    // touched card is tinted white.
    if (dark || focus) {
        const ScopedRenderMode mode(g, Graphics::OP_ADD, dark ? 164 : 64, dark ? 91 : 191);
        const ScopedBlend tint(g, Graphics::BLEND_COLOR, dark ? Graphics::BLACK : Graphics::WHITE);
        Art().DrawSeb(g, left - face.X, top - face.Y, RESLOTTERY_CARD, CARD_FACE);
    }
    // The bounds of the face alone, without the badge below it; DrawCards uses them as the touch
    // area.
    return {left, top, face.Width, face.Height};
}

}  // namespace game
