// How the friend screens look.
#include <functional>

#include "framework/base/graph.h"
#include "framework/base/log.h"
#include "framework/platform/quorvel_plugin.h"
#include "framework/text/text_layout.h"
#include "game/core/owner.h"
#include "game/core/resources/body.h"
#include "game/core/resources/com.h"
#include "game/core/resources/friend.h"
#include "game/core/save_slots.h"
#include "game/online/connect_form.h"
#include "game/online/friend_data.h"
#include "game/online/friend_form.h"
#include "game/online/friend_screen.h"
#include "game/online/game_friend.h"
#include "game/online/my_friend.h"
#include "game/online/online_drawing.h"
#include "game/online/team_look.h"
#include "game/online/team_name.h"
#include "game/screen/box_drawing.h"
#include "game/screen/car_drawing.h"
#include "game/screen/chara_drawing.h"
#include "game/screen/draw_scopes.h"
#include "game/screen/form_manager.h"
#include "game/screen/form_util.h"
#include "game/screen/icon_drawing.h"
#include "game/screen/number_drawing.h"
#include "game/subwindow/window_drawing.h"
#include "service/quorvel_base.h"

namespace game {
namespace {

using enum FriendForm::Type;
using app::COLOR_FONT_BLACK;
using app::COLOR_FONT_GRAY;

// A touch value below this is a row of the current page. This value and the next one are the two
// commands under the list, and SetTouchValue takes them apart.
constexpr int ROWS = FriendForm::FRIEND_LIST_MAX;
constexpr int ROW_HEIGHT = 32;
constexpr int COLOR_SEARCH_ROW = app::Opaque(89, 167, 153);
/// A friend row shows its league points and rank a little smaller than the header does.
constexpr float ROW_STANDING_SCALE = 0.84f;
constexpr int COLOR_OFFER_EDGE = app::Opaque(254, 233, 1);
constexpr int COLOR_OFFER = app::Opaque(40, 70, 150);

MyFriend& Friends() {
    return MyFriend::GetInstance();
}

// The team's name is preferred, and the name in the friend record serves while the team is not
// known.
String GetName(const Friend& person) {
    const Ref<GameFriend> team = FriendForm::GetTeam(person);
    return app::RemoveDoubleWappenPhotoGraph(team ? team->GetName() : person.name_);
}

String GetOwnId() {
    const QuorvelBase& client = QuorvelBase::GetInstance();
    return client.CheckFriendId() ? Comma(client.GetFriendIdInt()) : "--";
}

void DrawDecoration(Graphics& g, int x, int y, int seb, int frame = 0) {
    // Without the package the decoration is left out and the rest of the screen is still drawn.
    if (const Ref<ResourceManager> package = FriendForm::LoadResource()) package->DrawSeb(g, x, y, seb, frame);
}

void DrawSmall(Graphics& g, const String& text, int x, int y, int anchor, int color) {
    const ScopedFont font(g, 10);
    g.DrawString(text, x, y, anchor, color);
}

void DrawOwnFigure(Graphics& g, int x, int y, int pose, int frame) {
    if (App().owner_) app::DrawOwner(g, x, y, pose, frame, *App().owner_);
}

void DrawTeamCar(Graphics& g, int x, int y, const CarLook& look) {
    constexpr int FACING_LEFT = 5;
    // `look.body` is an index into `carData_`, so an unknown look must be turned away before the
    // next line.
    if (!IsKnownLook(look)) return;
    const PaintCar car(App().carData_[look.body], FACING_LEFT, look.color, look.grade, false, -1, 0, 0, 0);
    // The zoom also moves the origin to (x, y), so the car is drawn at 0, 0.
    const ScopedZoom small(g, x, y, 0.75f);
    app::DrawCar(g, 0, 0, car, 0, app::ALL_LAYERS);
}

/// The team rank as the top bar shows it: the rank tag, and the number after it.
void DrawTeamRank(Graphics& g, int x, int y, int rank) {
    constexpr int NUMBER_GAP = 2;
    App().resCom_->DrawSeb(g, x, y, RESCOM_TEAM_RANK, 0);
    // The width comes from the tag's own picture, so the number keeps its gap of 2 pixels if the
    // picture changes. It sits one pixel higher than the tag.
    const int tagWidth = App().resCom_->seb[RESCOM_TEAM_RANK]->GetBRect(0).Width;
    app::DrawNumImage(g, RESCOM_NUM_RANK, rank, x + tagWidth + NUMBER_GAP, y - 1, 0, ALIGN_LEFT);
}

/// The league points and the team rank, from (x, y), at `scale`.
void DrawStanding(Graphics& g, int x, int y, const GameFriend& team, float scale = 1.0f) {
    // The offsets below are scaled too: at 0.84 the rank starts about 40 pixels to the right of
    // the points instead of 48.
    const ScopedZoom zoom(g, x, y, scale);
    DrawLeaguePoint(g, 0, 0, team.leaguePoint_);
    DrawTeamRank(g, 48, 1, team.rank_);
}

/// The owner beside the car of a known team, and the orbs that the friend gives, in a strip that ends at `right`.
void DrawTeam(Graphics& g, int left, int right, int top, const Ref<GameFriend>& team) {
    // Without a team the owner and the car are missing, but the orbs are still drawn, and
    // DrawAubPoint is given the null.
    if (team) {
        DrawTeamCar(g, left + 38, top + 24, {team->carId_, team->carColor_, team->carGrade_});
        app::DrawOwner(g, left + 12, top + 29, RESBODY_O_STAND_R, 0, *team->owner_);
    }
    app::DrawAubPoint(g, right - 24, top + 5, team, ALIGN_LEFT);
}

void AddCommand(FriendForm& form, Graphics& g, const String& text, int x, int y, int value, bool active) {
    DrawChoice(form, g, text, x, y, active, FriendForm::Tv(GameView::VALUE_SELECT, value));
}

// The values 0 and 1 are the ones that `select_` takes in UpdateQuestion and UpdateOffer, so the
// first text must be the one that agrees.
void AddChoice(FriendForm& form, Graphics& g, int y, const char* first, const char* second) {
    AddCommand(form, g, LT(first), 70, y, 0, form.select_ == 0);
    AddCommand(form, g, LT(second), 174, y, 1, form.select_ == 1);
}

void DrawBackdrop(Graphics& g) {
    GameView& view = GameView::GetInstance();
    // Draw has moved the origin to the window. It is set back to the corner here, so that the fill
    // covers the whole screen, and then restored.
    g.PushOrigin(0, 0);
    FillRect(g, 0, 0, view.GetGameWidth(), view.GetGameHeight(), app::Opaque(149, 149, 171));
    g.PopOrigin();
}

void DrawCaption(Graphics& g, const char* text, int y) {
    g.DrawString(LT(text), WINDOW_MIDDLE, y, ALIGN_CENTER, COLOR_WHITE_TEXT);
}

void DrawTextBox(Graphics& g, const String& text, int color, int y, int touchValue) {
    const Rect box(35, y, 171, 24);
    FillRect2(g, box.X, box.Y, box.Width, box.Height, COLOR_FONT_BLACK, COLOR_WHITE_TEXT);
    g.DrawString(text, WINDOW_MIDDLE, y + 6, ALIGN_CENTER, color);
    // The touch area is the box as drawn, so the two move together.
    AddTouchRect(g, GameView::ID_DLGSEL, box, touchValue);
}

/// The finger points at the box while it is selected; `onTopOnly` hides it while another form lies over the screen.
void DrawEntryBox(FriendForm& form, Graphics& g, const char* prompt, int y, bool onTopOnly) {
    // An empty text shows the prompt in gray, which sets it apart from something the player
    // entered.
    const bool empty = form.text_.IsNullOrEmpty();
    DrawTextBox(g, empty ? LT(prompt) : form.text_, empty ? COLOR_FONT_GRAY : COLOR_FONT_BLACK, y,
                GameView::VALUE_SELECT);
    const bool onTop = FormManager::GetInstance().GetTopForm() == &form;
    if (form.select_ == 0 && (!onTopOnly || onTop)) FormUtil::DrawFingerR(g, 33, y + 12);
}

void DrawNameEntry(FriendForm& form, Graphics& g) {
    DrawBackdrop(g);
    // Both name screens share this layout. The first entry has one caption more, and its own
    // wording in the next.
    if (form.type_ == TYPE_INPUT_NAME) DrawCaption(g, "ゲームの前に", 42);
    DrawCaption(g, form.type_ == TYPE_INPUT_NAME ? "あなたのﾆｯｸﾈｰﾑを入力してね" : "新しいﾆｯｸﾈｰﾑを入力してね", 58);
    DrawEntryBox(form, g, "ここをタッチ", 82, false);
    DrawCaption(g, "※あとで変更できます※", 114);
    AddCommand(form, g, "OK", WINDOW_MIDDLE, 144, 1, form.select_ == 1);
    DrawDecoration(g, 196, 214, RESFRIEND_SEB_OBJ01);
}

void DrawSearch(FriendForm& form, Graphics& g) {
    DrawBackdrop(g);
    DrawCaption(g, "あなたのIDはこちら(ﾀｯﾁしてね)", 34);
    // The touch value sets `select2_` to 1, which DecideSearch takes as the wish to send the own
    // id by mail.
    DrawTextBox(g, GetOwnId(), app::COLOR_FONT_LIGHTBLUE, 52, FriendForm::VALUE_SELECT2 + 1);
    DrawCaption(g, "検索はこちら", 104);
    DrawEntryBox(form, g, "ここに入力", 122, true);
    AddCommand(form, g, LT("検索"), WINDOW_MIDDLE, 166, 1, form.select_ == 1);
}

void DrawListHeader(Graphics& g, const WindowRect& wnd) {
    const int top = wnd.boxTop - 32;
    // The own car is unpacked from one saved number; DrawTeamCar draws nothing if that gives no
    // known look.
    DrawTeamCar(g, wnd.left + 28, top + 22, CarLook::Unpack(SysSaveInt(SYSSAVEI_OWNER_CAR)));
    DrawTeamRank(g, wnd.left + 60, top + 11, SaveInt(SAVEI_RANK));
    DrawSmall(g, LT("あなたのID"), wnd.left + 104, top + 3, ALIGN_LEFT, COLOR_FONT_BLACK);
    DrawSmall(g, GetOwnId(), wnd.boxRight - 2, top + 3, ALIGN_RIGHT, app::COLOR_FONT_LIGHTBLUE);
    DrawSmall(g, LT("プレイ評価"), wnd.left + 104, top + 17, ALIGN_LEFT, COLOR_FONT_BLACK);
    DrawSmall(g, Comma(SysSaveLong(SYSSAVEL_PLAYSCORE)) + "pt", wnd.boxRight - 2, top + 17, ALIGN_RIGHT,
              app::COLOR_FONT_LIGHTBLUE);
}

void DrawRow(Graphics& g, const FriendForm::Row& row, const Rect& area) {
    // An empty place becomes a button for the search, centred by leaving 46 pixels free on each
    // side.
    if (!row.person) {
        FillRect(g, area.X + 46, area.Y + 7, area.Width - 92, 18, COLOR_SEARCH_ROW);
        return DrawCaption(g, "フレンドを探す", area.Y + 10);
    }
    const int textX = area.X + 64;
    const Ref<GameFriend> team = FriendForm::GetTeam(*row.person);
    DrawTeam(g, area.X, area.X + area.Width, area.Y, team);
    const String name = GetName(*row.person);
    g.DrawString(name, textX, area.Y + 3, ALIGN_LEFT, COLOR_FONT_BLACK);
    // The second line holds the standing if the team is known. Otherwise it is free, and an
    // applicant's notice goes there.
    if (team) DrawStanding(g, textX, area.Y + 18, *team, ROW_STANDING_SCALE);
    if (!row.applying) return;
    // The applicant shown is not counted: with three waiting, the notice speaks of two others.
    const int others = Friends().applyList_.Size() - 1;
    const String notice = LT("から申請があります。") + (others > 0 ? LT("他<0>件", others) : "");
    if (!team) return DrawSmall(g, notice, textX, area.Y + 18, ALIGN_LEFT, FriendForm::COLOR_RED);
    // The standing takes the second line, so the notice follows the name, in what is left of the first.
    const int noticeX = textX + g.StringWidth(name) + 2;
    // The small font starts after the name has been measured. The name was drawn in the larger
    // one, and measuring it in this one would let the notice run into it.
    const ScopedFont font(g, 10);
    g.SetColor(FriendForm::COLOR_RED);
    // The orbs start 24 pixels from the right edge, and 2 more keep the notice clear of them. In
    // an area 214 wide at X 0, a name of 60 pixels puts the notice at 126 and leaves 62. A name
    // that leaves no room drops the notice.
    constexpr int ORBS_ROOM = 26;
    const int room = area.X + area.Width - ORBS_ROOM - noticeX;
    if (room > 0)
        g.DrawText(notice, static_cast<float>(noticeX), static_cast<float>(area.Y + 8), static_cast<float>(room),
                   ALIGN_LEFT);
}

void DrawList(FriendForm& form, Graphics& g) {
    const int pages = FriendForm::CountPages();
    // With a single page there are neither arrows nor a page number; the -1 below stands for that.
    const int flags = WNDFLAG_BOX | (pages > 1 ? WNDFLAG_LEFT_ARW | WNDFLAG_RIGHT_ARW : 0);
    const WindowRect wnd = form.DrawWindow(g, 230, 247, app::GetTeamName(Friends().GetFriendName()), 6, 36, 26, flags,
                                           form.page_, pages > 1 ? pages : -1);
    DrawListHeader(g, wnd);
    // The last page ends at FRIEND_MAX, so it may draw fewer rows than there is space for.
    for (int row = 0; row < ROWS && form.page_ * ROWS + row < Friends().FRIEND_MAX; row++) {
        const Rect area(wnd.boxLeft + 2, wnd.boxTop + 3 + row * ROW_HEIGHT, wnd.boxWidth - 4, ROW_HEIGHT);
        if (row == form.select_) FillRect(g, area.X, area.Y, area.Width, area.Height, app::COLOR_SELECTED);
        if (row > 0) DrawDotLine(g, area.X, area.Y, area.X + area.Width, area.Y, app::COLOR_RULED_LINE);
        DrawRow(g, FriendForm::GetRow(form.page_ * ROWS + row), area);
        if (row == form.select_ && form.Active()) FormUtil::DrawFingerR(g, area.X + 2, area.Y + 16);
        // The value is the row on this page and not the place in the list; DecideInList adds the
        // page.
        AddTouchRect(g, GameView::ID_DLGSEL, area, FriendForm::Tv(GameView::VALUE_SELECT, row));
    }
    const bool onCommands = form.select_ == ROWS;
    // These carry on the numbering of the rows, so a touch can tell them from a friend.
    AddCommand(form, g, LT("ﾌﾚﾝﾄﾞ説明"), 70, wnd.boxBottom + 6, ROWS, onCommands && form.select2_ == 0);
    AddCommand(form, g, LT("IDを教える"), 170, wnd.boxBottom + 6, ROWS + 1, onCommands && form.select2_ == 1);
}

// Serves the application, the approval and the refusal, which differ in their texts alone.
// `friend_` must be set. A known team puts its figures on the left and moves the name beside them;
// otherwise the name stands in the middle.
void DrawQuestion(FriendForm& form, Graphics& g, const char* note, const char* yes, const char* no) {
    const WindowRect wnd = form.DrawWindow(g, 222, 118, LT("確認"), 6, 4, 26, WNDFLAG_BOX);
    const String name = LT("<0>さん", GetName(*form.friend_));
    if (const Ref<GameFriend> team = FriendForm::GetTeam(*form.friend_)) {
        DrawTeam(g, wnd.boxLeft + 4, wnd.boxRight - 4, wnd.boxTop + 10, team);
        g.DrawString(name, wnd.boxLeft + 68, wnd.boxTop + 12, ALIGN_LEFT, COLOR_FONT_BLACK);
        DrawStanding(g, wnd.boxLeft + 68, wnd.boxTop + 28, *team);
    } else {
        g.DrawString(name, WINDOW_MIDDLE, wnd.boxTop + 20, ALIGN_CENTER, COLOR_FONT_BLACK);
    }
    g.DrawString(LT(note), WINDOW_MIDDLE, wnd.boxBottom - 18, ALIGN_CENTER, COLOR_FONT_GRAY);
    AddChoice(form, g, wnd.boxBottom + 6, yes, no);
}

// The text is drawn by a callback because it comes either as a string or already laid out. The
// window's measures are returned so that the caller can put its commands or the mark below.
WindowRect DrawMessageWindow(FriendForm& form, Graphics& g, int width, const char* title, const String& note,
                             const std::function<void(const Rect&, int, int)>& drawText) {
    const WindowRect wnd = form.DrawWindow(g, width, 118, LT(title), 6, 4, 26, WNDFLAG_BOX);
    drawText(Rect(wnd.boxLeft + 6, wnd.boxTop + 5, wnd.boxWidth - 12, 44), COLOR_BLACK_TEXT,
             Graphics::ANCHOR_CENTER | Graphics::ANCHOR_MIDDLE);
    g.DrawString(note, WINDOW_MIDDLE, wnd.boxBottom - 16, ALIGN_CENTER, COLOR_FONT_GRAY);
    return wnd;
}

WindowRect DrawMessage(FriendForm& form, Graphics& g, int width, const char* title, const String& text,
                       const String& note) {
    return DrawMessageWindow(form, g, width, title, note, [&](const Rect& box, int color, int anchor) {
        DrawParagraph(g, text, box, color, anchor);
    });
}

/// The message of an error, laid out once in its `textLay_`.
WindowRect DrawErrorMessage(FriendForm& form, Graphics& g) {
    constexpr int MESSAGE_W = 140;
    constexpr int MESSAGE_H = 44;
    return DrawMessageWindow(form, g, 212, "報告", form.text_, [&](const Rect& box, int color, int anchor) {
        // The message gets a fixed width of 140 and is centred in the box it is given. In a box
        // 180 wide it starts 20 pixels in.
        const Rect message(box.X + (box.Width - MESSAGE_W) / 2, box.Y, MESSAGE_W, MESSAGE_H);
        DrawParagraph(g, *form.textLay_, message, color, anchor);
    });
}

// The touch is registered even before the mark appears: on a receipt an early press skips the
// animation. Whether a press counts is decided in the update, not here.
void AwaitTouch(Graphics& g, const WindowRect& wnd, bool ready) {
    if (ready) DrawNextMark(g, wnd.right - 17, wnd.bottom - 14);
    GameView::AddTouch(GameView::ID_DLGCMD);
}

/// The owner rejoices while the news unrolls.
void DrawGoodNews(const FriendForm& form, Graphics& g, const WindowRect& wnd, const String& text, int readyFrame) {
    constexpr int SPARKLE_FROM = 30;
    constexpr int SPARKLE_UNTIL = 45;
    DrawOwnFigure(g, wnd.boxLeft + 36, wnd.boxTop + 62, RESBODY_O_HAPPY, form.frame_);
    if (form.frame_ >= SPARKLE_FROM && form.frame_ <= SPARKLE_UNTIL) {
        // The effect counts from its own start, so frames 30 to 45 play its pictures 0 to 15.
        DrawDecoration(g, wnd.boxLeft + 36, wnd.boxTop + 40, RESFRIEND_SEB_EFFECT00, form.frame_ - SPARKLE_FROM);
    }
    const Rect box(wnd.boxLeft + 72, wnd.boxTop + 28, wnd.boxWidth - 76, 48);
    {
        // The text is uncovered from the top by 2 pixels a frame: 20 at frame 10, and all 48 from
        // frame 24 on. The clip ends with this block, or it would cut off the mark drawn below.
        const ScopedClip clip(g, box.X, box.Y, box.Width, std::min(2 * form.frame_, box.Height));
        DrawParagraph(g, text, box, COLOR_BLACK_TEXT);
    }
    AwaitTouch(g, wnd, form.frame_ >= readyFrame);
}

void DrawApproved(FriendForm& form, Graphics& g) {
    const WindowRect wnd = form.DrawWindow(g, 212, 132, LT("フレンドの承認"), 6, 4, 21, WNDFLAG_BOX);
    g.DrawString(LT("フレンド増加"), wnd.boxLeft + 72, wnd.boxTop + 10, ALIGN_LEFT, FriendForm::COLOR_RED);
    // The mark appears at the same frame from which _update lets a press close the screen; the two
    // have to agree.
    DrawGoodNews(form, g, wnd, LT("<co=0070FF><0>さん</co><br>を承認しました。", GetName(*form.friend_)),
                 FriendForm::PLAY_BONUS_END_FRAME);
    DrawFooter(g, wnd, LT("ｹﾞｰﾑを進めるとﾎﾞｰﾅｽがあるかも"), app::COLOR_FONT_LIGHTBLUE);
}

void DrawReceipt(FriendForm& form, Graphics& g) {
    const WindowRect wnd = form.DrawWindow(g, 214, 118, LT("ﾌﾚﾝﾄﾞﾎﾞｰﾅｽGET"), 6, 4, 7, WNDFLAG_BOX);
    // The friend tells the two receipts apart: one for a new friend names him, one for ranks has
    // none and gives the medals. That number is read from the slot that PayBonus empties, so it
    // must not be paid before the screen closes.
    const String text =
        form.friend_ ? LT("<co=0,128,255><0></co>さんが<br>ﾌﾚﾝﾄﾞになりました!", GetName(*form.friend_))
                     : LT("<co=0070FF>GPﾒﾀﾞﾙ<0>枚</co><br>入手できました。", SaveInt(SAVEI_FRIENDRANK_BONUSCOIN));
    DrawGoodNews(form, g, wnd, text, FriendForm::PLAY_BONUS2_END_FRAME);
}

void DrawExplanation(FriendForm& form, Graphics& g) {
    const WindowRect wnd = form.DrawWindow(g, 224, 173, LT("フレンドについて"), 6, 4, 26, WNDFLAG_BOX);
    const String text =
        LT("全国に散らばるユーザーを<br>フレンドとして最大<0>人まで<br>登録できます。<br>フレンドが増えるとボーナスが<"
           "br>入ります。IDを聞いて友達<br>に申請してみましょう。",
           Friends().FRIEND_MAX);
    // The layout is made on the first drawing and kept by the form, so the work is not repeated in
    // later frames.
    if (!form.textLay_) {
        form.textLay_ = Make<TextLayout>();
        form.textLay_->SetText(text);
    }
    DrawParagraph(g, *form.textLay_, Rect(wnd.boxLeft + 4, wnd.boxTop + 6, 204, 128), COLOR_BLACK_TEXT);
    DrawOwnFigure(g, wnd.boxRight - 14, wnd.boxBottom - 4, RESBODY_O_STAND_L, 0);
    // Dividing by 4 holds every picture for four updates.
    DrawDecoration(g, wnd.boxRight - 36, wnd.boxBottom - 4, RESFRIEND_SEB_TALK_ASSIST00D, form.loopCounter_ / 4);
    form.DrawCommand(g, LT("閉じる"), WINDOW_MIDDLE, wnd.boxBottom + 6, ALIGN_CENTER, true, true);
    GameView::AddTouch(GameView::ID_DLGCMD);
}

// What differs between the two kinds of offer; DrawOffer does the rest the same way for both.
struct Offer {
    String title;
    String message;
    int medals = 0;
};

Offer DescribeOffer(const FriendForm& form) {
    if (form.type_ == TYPE_NEW_FRIEND_BONUS1) {
        const int pending = Friends().newFriendList_.Size();
        // Bonuses for new friends are limited by a saved count. With 2 left and 3 friends pending,
        // the title says that 0 will remain, the message speaks of 3 friends, and the medals are 2
        // * 7 = 14 by default, which is what the receipts in PayBonus add up to.
        const int left = std::max(MyFriend::NEW_FRIEND_BONUS_MAX - SaveInt(SAVEI_NEW_FRIEND_BONUS), 0);
        return {LT("ﾌﾚﾝﾄﾞﾎﾞｰﾅｽ(あと<0>回)", std::max(left - pending, 0)),
                LT("フレンドが<co=254,233,1><0>人</co>増えました!", pending),
                std::min(pending, left) * Friends().PLAY_NEW_FRIEND_BONUS};
    }
    const int risen = form.gameFriends_.Size();
    // A single friend is named, and several are counted. The medals were worked out earlier and
    // are read from the save.
    return {LT("ﾌﾚﾝﾄﾞﾎﾞｰﾅｽ"),
            risen == 1 ? LT("<co=254,233,1><0></co> がﾗﾝｸｱｯﾌﾟ!!", form.gameFriends_[0]->GetName())
                       : LT("ﾌﾚﾝﾄﾞ <co=254,233,1><0>人</co> がﾗﾝｸｱｯﾌﾟ!!", risen),
            SaveInt(SAVEI_FRIENDRANK_BONUSCOIN)};
}

void DrawOffer(FriendForm& form, Graphics& g) {
    constexpr int TITLE_FRAME = 8;
    constexpr int BODY_FRAME = 16;
    constexpr int FIGURES_MAX = 4;
    // Held at the last frame, so that everything stays in place while the offer waits. The owner's
    // figure uses the form's own count and keeps moving.
    const int frame = std::min(form.frame_, FriendForm::PLAY_BONUS_END_FRAME);
    const int screenWidth = GameView::GetInstance().GetGameWidth();
    // The band opens first. On a screen 240 wide it grows by 45 a frame, from 60 to 240 at frame
    // 4, and stops at 244 from frame 5. Its height grows by 13 and stops at 66 in frame 6.
    const int width = std::min(60 + (screenWidth - 60) / 4 * frame, screenWidth + 4);
    const int height = std::min(13 * frame, 66);
    // WINDOW_MIDDLE serves as the centre both across and down.
    DrawObi(g, WINDOW_MIDDLE - width / 2, WINDOW_MIDDLE - height / 2, width, height, COLOR_OFFER_EDGE, COLOR_OFFER);
    if (frame < TITLE_FRAME) return;

    const Offer offer = DescribeOffer(form);
    // The title slides in from the left once the band is open, and the body follows from the right
    // 8 frames later.
    const int titleX = Graph::Easing(-screenWidth, 6, 8, frame - TITLE_FRAME, 80);
    FillRect2(g, titleX, 69, g.StringWidth(offer.title) + 14, 18, COLOR_OFFER, COLOR_OFFER_EDGE);
    g.DrawString(offer.title, titleX + 7, 72, ALIGN_LEFT, COLOR_OFFER);
    if (frame < BODY_FRAME) return;

    const bool ready = frame == FriendForm::PLAY_BONUS_END_FRAME;
    const int x = Graph::Easing(screenWidth, 0, 8, frame - BODY_FRAME, 80);
    DrawOwnFigure(g, x + 22, 146, ready ? RESBODY_O_HAPPY : RESBODY_O_STAND_R, form.frame_);
    // Four friends at most are drawn, each 13 pixels to the left of the one before: 226, 213, 200,
    // 187. Init fills the list for rank offers alone, so an offer for new friends shows none.
    for (int index = 0; index < std::min(form.gameFriends_.Size(), FIGURES_MAX); index++) {
        app::DrawOwner(g, x + 226 - 13 * index, 146, RESBODY_O_STAND_L, 0, *form.gameFriends_[index]->owner_);
    }
    g.DrawString(offer.message, x + 130, 97, ALIGN_CENTER, COLOR_WHITE_TEXT);
    g.DrawString(Concat("<pic=medal> ", offer.medals), x + 74, 124, ALIGN_LEFT, COLOR_OFFER_EDGE);
    DrawDecoration(g, x + 148, 130, RESFRIEND_SEB_GET);
    // UpdateOffer ignores the keys until this same frame, so the choice is drawn no earlier than
    // it can be used.
    if (!ready) return;
    FillRect2(g, 26, 157, 188, 22, COLOR_OFFER, COLOR_WHITE_TEXT);
    AddChoice(form, g, 162, "受け取る", "また次回");
}

void DrawScreen(FriendForm& form, Graphics& g) {
    constexpr const char* NOT_TOLD = "※相手には通知されません※";
    switch (form.type_) {
        case TYPE_INPUT_NAME:
        case TYPE_RENAME:
            return DrawNameEntry(form, g);
        case TYPE_FRIEND_LIST:
            return DrawList(form, g);
        case TYPE_SEARCH:
            return DrawSearch(form, g);
        case TYPE_APPLY:
            return DrawQuestion(form, g, "承認まで時間がかかります", "申請する", "やめる");
        case TYPE_APPROVE:
            return DrawQuestion(form, g, "反映まで時間がかかります", "承認する", "拒否する");
        case TYPE_REFUSE:
            // The wording follows the same test as Confirm: a friend is removed, after a second
            // question, and an applicant is refused at once.
            return DrawQuestion(form, g, NOT_TOLD,
                                form.friend_->state_ == Friend::STATE_FRIEND ? "削除する" : "拒否する", "もどる");
        case TYPE_APPLY_CONFIRM: {
            // The first command sends the mail and leaves this screen open; the second closes it.
            const String text = LT("<0>さん", GetName(*form.friend_)) + "<br>" + LT("に申請しました。");
            const WindowRect wnd = DrawMessage(form, g, 232, "報告", text, LT("許可されるまでお待ちください"));
            return AddChoice(form, g, wnd.boxBottom + 6, "友達に知らせよう", "閉じる");
        }
        case TYPE_REFUSE2: {
            const WindowRect wnd =
                DrawMessage(form, g, 212, "確認", LT("<0>さん\nを削除しますか?", GetName(*form.friend_)), LT(NOT_TOLD));
            return AddChoice(form, g, wnd.boxBottom + 6, "削除する", "もどる");
        }
        case TYPE_ERROR_MSG:
            return AwaitTouch(g, DrawErrorMessage(form, g), true);
        case TYPE_APPROVE2:
            return DrawApproved(form, g);
        case TYPE_ABOUT_FRIEND:
            return DrawExplanation(form, g);
        case TYPE_PLAY_BONUS1:
        case TYPE_NEW_FRIEND_BONUS1:
            return DrawOffer(form, g);
        case TYPE_PLAY_BONUS2:
        case TYPE_NEW_FRIEND_BONUS2:
            return DrawReceipt(form, g);
    }
}

// Hides a friend screen that is not on top while an explanation is in the stack. The list loads
// beneath the explanation on the first visit, and its connection display would otherwise be drawn
// as well. The explanation finds itself too, so it disappears while a dialog lies over it.
bool IsBehindExplanation(const FriendForm& form) {
    const FormManager& forms = FormManager::GetInstance();
    if (forms.GetTopForm().Get() == &form) return false;
    for (int i = 0; i < forms.GetFormsNum(); i++) {
        const Ref<FriendForm> screen = As<FriendForm>(forms.GetForm(i));
        if (screen && screen->type_ == TYPE_ABOUT_FRIEND) return true;
    }
    return false;
}

}  // namespace

void FriendForm::Draw(Graphics& g) {
    if (IsBehindExplanation(*this)) return;
    const ScopedWindowOrigin origin(g);
    try {
        // While a job runs the screen's contents are not drawn at all, so they are not read while
        // the job changes them.
        th_ ? ConnectForm::DrawConnect(g) : DrawScreen(*this, g);
    } catch (const Exception& e) {
        // The type is logged with the error, since every friend screen is drawn through here. The
        // exception goes no further, and the next frame tries again.
        Log::Println(Concat("type_", static_cast<int>(type_)));
        Log::Info(e);
    }
}

void FriendForm::DrawGradation(Graphics& g, int x, int y, int sx, int sy, int w, int h, int r1, int g1, int b1, int r2,
                               int g2, int b2) {
    if (w < 1 || h < 1) return;
    // Weak devices get one rectangle in the first colour instead of the many bands of a gradient.
    if (!QuorvelPlugin::IsWeakDrawDevice())
        return FriendData::DrawGradation(g, x, y, sx, sy, w, h, r1, g1, b1, r2, g2, b2);
    g.SetColor(r1, g1, b1);
    g.FillRect(x, y, w, h);
}

void FriendForm::DrawNumImage(Graphics& g, int seb, int value, int x, int y, int gap, int anchor) {
    constexpr int MINUS_FRAME = 45;
    const Ref<ResourceManager> package = LoadResource();
    if (!package) return;
    Seb& digits = *package->seb[seb];
    const String text = String::Of(value);
    const int cell = digits.GetBRect(0).Width + gap;
    // There is a gap between digits but none after the last. For -12 with digits 8 wide and a gap
    // of 1, the cell is 9 and the width 3 * 9 - 1 = 26; aligned to the right, the number starts at
    // x - 26.
    const int width = cell * text.Length() - gap;
    int left = x;
    if (anchor & Graphics::ANCHOR_CENTER) left -= width / 2;
    if (anchor & Graphics::ANCHOR_RIGHT) left -= width;
    for (int i = 0; i < text.Length(); i++, left += cell) {
        // The pictures 0 to 9 are the digits. Not every set has a picture for the minus; without
        // one it is written as text, black over a white copy one pixel down and to the right.
        if (text[i] != u'-') {
            package->DrawSeb(g, left, y, seb, text[i] - u'0');
        } else if (digits.Length() > MINUS_FRAME) {
            package->DrawSeb(g, left, y, seb, MINUS_FRAME);
        } else {
            g.DrawString("-", left + 1, y + 1, ALIGN_LEFT, COLOR_WHITE);
            g.DrawString("-", left, y, ALIGN_LEFT, COLOR_BLACK);
        }
    }
}

std::optional<Rect> DrawRandomFriend(Graphics& g, int center, int top) {
    const Ref<Friend> stranger = Friends().GetRandomFriend();
    // Without the package no panel is drawn at all, rather than one that lacks its decoration. The
    // caller learns from the empty result that there is nothing to touch.
    if (!stranger || !FriendForm::LoadResource()) return std::nullopt;
    {
        // The transparency ends with this block, so the frame and the texts on top are solid.
        const ScopedAlpha translucent(g, 200);
        FriendForm::DrawGradation(g, center - 74, top + 1, 0, 0, 148, 51, 99, 84, 149, 159, 128, 186);
    }
    DrawRect(g, center - 75, top, 148, 51, app::Opaque(92, 50, 104));
    g.DrawString(LT("<0>さん", GetName(*stranger)), center + 10, top + 20, ALIGN_CENTER, COLOR_WHITE_TEXT);
    // A stranger whose team is not known appears with name and invitation alone.
    if (const Ref<GameFriend> team = FriendForm::GetTeam(*stranger)) {
        app::DrawAubPoint(g, center - 70, top + 2, team, ALIGN_LEFT);
        app::DrawOwner(g, center - 59, top + 49, RESBODY_O_STAND_R, 0, *team->owner_);
        DrawStanding(g, center - 30, top + 7, *team);
    }
    g.SetColor(85, 50, 16);
    g.DrawStringBold(LT("申請してみる"), center + 10, top + 37, app::Opaque(255, 246, 222), ALIGN_CENTER);
    DrawDecoration(g, center - 33, top - 11, RESFRIEND_SEB_TRIAL);
    // Starts at the corner of the frame and is 2 pixels larger each way than the size given to
    // DrawRect. The decoration, which is placed higher, is not part of it.
    return Rect(center - 75, top, 150, 53);
}

}  // namespace game
