/*
 * Runs the window of the invitation campaign, works out the days it has left, and records the
 * present friends in the team's history. Drawing reads the saved counters afresh, so a row changes
 * from bonus to stamp as soon as its counter does. Updating spreads one invitation over several
 * calls: a press starts a talk, the next call opens the mail, and a first mail also pushes a gift
 * window, whose closing is then saved. The form's `value1_` and `dialog_` carry that progress from
 * call to call.
 */
#include "game/online/friend_invite.h"

#include "framework/app/application.h"
#include "game/core/data_pack.h"
#include "game/core/event_ids.h"
#include "game/core/game_save.h"
#include "game/core/game_services.h"
#include "game/core/records/item_data.h"
#include "game/core/resources/game.h"
#include "game/core/resources/resident.h"
#include "game/core/save_slots.h"
#include "game/online/friend_history.h"
#include "game/online/friend_screen.h"
#include "game/online/game_friend.h"
#include "game/online/my_friend.h"
#include "game/online/online_drawing.h"
#include "game/screen/chara_drawing.h"
#include "game/screen/fukidashi.h"
#include "game/screen/icon_drawing.h"
#include "game/screen/time_text.h"
#include "game/staff/history.h"
#include "game/subwindow/script_runner.h"
#include "game/subwindow/sub_form.h"
#include "game/subwindow/window_drawing.h"
#include "game/subwindow/window_families.h"
#include "game/subwindow/window_registry.h"
#include "host/endpoints.h"
#include "host/settings.h"

namespace game {
namespace {

/// The team's secretary, who guides the player.
constexpr int GUIDE = 0;

void TYPE_FRIEND_INVITE_Init(SubForm& form) {
    form.chara_ = App().characters_[GUIDE];
}

// The touch area reports KEY_USER1, the key that the window's update answers with the explanation.
// While it is held, the portrait is drawn at about half strength and the balloon is left out.
void DrawGuide(SubForm& form, Graphics& g, int x, int y) {
    const bool touched = GameView::GetInstance().CheckTouch(GameView::ID_KEYCLICK, Canvas::KEY_USER1);
    {
        const ScopedAlpha alpha(g, touched ? 128 : 255);
        app::DrawResident(g, x, y, RESRESIDENT_BUSTUP, 0, *form.chara_);
    }
    GameView::AddTouch(g, GameView::ID_KEYCLICK, x - 16, y - 32, 32, 32, Canvas::KEY_USER1);
    if (touched) return;
    // The balloon bobs by one pixel: counts 0 to 4 add 0, counts 5 to 9 add 1, and so on.
    const ScopedZoom small(g, x + 34, y - 24 + form.loopCounter_ / 5 % 2, 2.0f / 3);
    const String text = LT("私をタッチ");
    const Rect balloon = app::DrawFukidashiWindow(g, 0, 0, g.StringWidth(text) + 8);
    g.DrawString(text, 0, balloon.Y + 2, ALIGN_CENTER, app::COLOR_FONT_BLACK);
}

/// Step 0 is the first invitation, the others are the newcomers.
void DrawStep(Graphics& g, const WindowRect& wnd, int step) {
    const int y = wnd.boxTop + 4 + 16 * step;
    if (step > 0) DrawLine(g, wnd.boxLeft + 2, y - 2, wnd.boxRight - 3, y - 2, app::COLOR_LINE);
    g.SetColor(app::COLOR_FONT_BLACK);
    g.DrawString(step == 0 ? LT("初の紹介ｱﾄﾞﾚｽ発行で…") : LT("<0>人目が起動すると…", step), wnd.boxLeft + 8, y);
    // Row 0 goes by the mail flag, the others by the bonus counter: at 2, rows 1 and 2 are stamped
    // while rows 3 to 5 still show their bonus.
    if (step == 0 ? SaveInt(SAVEI_FRIEND_INVITE_BONUS_MAIL) == 1 : SaveInt(SAVEI_FRIEND_INVITE_BONUS_TOTAL) >= step) {
        const ScopedScale half(g, 0.5f);
        App().resGame_->DrawSeb(g, wnd.boxRight - 26, y + 6, RESGAME_STAMP, 0);
    } else {
        constexpr int MEDAL_SIDE = 16;  // At half size.
        const String bonus = Concat(app::GetFriendInviteBonus());
        g.DrawString(bonus, wnd.boxRight - 8, y, ALIGN_RIGHT);
        // The text is right-aligned, so its width is taken off to keep the medal to its left
        // however many digits the bonus has.
        app::DrawMedal(g, wnd.boxRight - 9 - g.StringWidth(bonus) - MEDAL_SIDE, y - 1, 0.5f);
    }
}

void TYPE_FRIEND_INVITE_Draw(SubForm& form, Graphics& g) {
    const WindowRect wnd = form.DrawWindow(g, 218, 186, LT("紹介ﾎﾞｰﾅｽｷｬﾝﾍﾟｰﾝ"), 6, 30, 38, WNDFLAG_BOX);
    DrawGuide(form, g, wnd.boxLeft + 18, wnd.boxTop);
    // English puts a space between the label and its count; Japanese sets the two side by side.
    const String count = LT("起動された人数") + (Jp() ? "" : " ") + LT("<0>人", SaveInt(SAVEI_FRIEND_INVITE_TOTAL));
    // This total and the counter behind the stamps are separate saved values, so the number here
    // need not match the stamped rows.
    g.DrawString(count, wnd.boxRight - 4, GetBoxHeaderY(wnd.boxTop), ALIGN_RIGHT, app::COLOR_FONT_BLACK);
    // The bound is inclusive because row 0 is the first invitation: a maximum of 5 newcomers makes
    // six rows.
    for (int step = 0; step <= app::GetFriendInviteMax(); step++) {
        DrawStep(g, wnd, step);
    }
    DrawFooter(g, wnd, LT("このｷｬﾝﾍﾟｰﾝはあと<0>日で終了します", app::GetFriendInviteRemainDays()),
               app::COLOR_FONT_LIGHTBLUE);
    AddTouchRect(
        g, GameView::ID_DLGCMD,
        form.DrawCommand(g, LT("紹介アドレスを発行する"), WINDOW_MIDDLE, wnd.boxBottom + 20, ALIGN_CENTER, true, true));
}

/// True when it has opened the first mail's gift.
bool Invite(SubForm& form) {
    // The %3D is an encoded equals sign, which keeps the friend id inside the referrer's value
    // instead of ending it early.
    const String link = Concat(host::settings::GetString("endpoints.store", host::endpoints::GAME_SERVER),
                               "/store/apps/details?id=", IApplication::GetPackageName(),
                               "&referrer=friend_invitation%3D", FriendData::GetFriendID());
    FriendData::ActionSendMail(LT("フレンド紹介 トルヴェイン"),
                               LT("トルヴェインfor Androidをインストールしてね。\n\nDLはこっちだよ\n<0>", link));
    app::ExecEvent(EVENT_FRIEND_INVITE_EXEC);
    if (SaveInt(SAVEI_FRIEND_INVITE_BONUS_MAIL) != 0) return false;
    // `dialog_` remembers the gift so that the update can notice its closing; the saved flag stays
    // 0 until then.
    form.dialog_ = Make<SubForm>(TYPE_GIFT);
    form.dialog_->data_ = Make<DataPack>(App().itemData_[ItemData::ID_MEDAL])->SetOption(app::GetFriendInviteBonus());
    form.dialog_->chara_ = form.chara_;
    form.Push(form.dialog_);
    return true;
}

bool TYPE_FRIEND_INVITE_Update(SubForm& form) {
    // The mail opens once the talk that announces it has closed.
    int& sending = form.value1_;
    // The exchange empties `dialog_`, so one gift is recorded once and later updates pass by.
    if (const Ref<SubForm> child = std::exchange(form.dialog_, nullptr); child && child->type_ == TYPE_GIFT) {
        SaveInt(SAVEI_FRIEND_INVITE_BONUS_MAIL) = 1;
        app::AutoSave();
    }
    // Only the gift ends the update; a later mail goes on to the keys.
    if (std::exchange(sending, 0) == 1 && Invite(form)) return true;
    if (IsDecidePressed()) {
        app::ExecEvent(EVENT_FRIEND_INVITE_BOOT);
        // The next update resets this to 0 as it reads it, so one press opens one mail.
        sending = 1;
    } else if (IsBackPressed()) {
        form.Pop();
    } else if (IsKeyPressed(Canvas::KEY_USER1)) {
        app::ExecEvent(EVENT_FRIEND_INVITE_EXPL);
    }
    return true;
}

}  // namespace

void RegisterFriendInviteWindows(WindowRegistry& windows) {
    windows.Add(
        TYPE_FRIEND_INVITE,
        {.init = TYPE_FRIEND_INVITE_Init, .draw = TYPE_FRIEND_INVITE_Draw, .update = TYPE_FRIEND_INVITE_Update});
}

int64_t app::GetFriendInviteTerm() {
    return GetCalendarTime(2015, 12, 1, 0, 0, 0, 0);
}

// Both times are midnights, so the hour of the day does not matter. The division rounds up: one
// full day gives 1, a remainder of 23 hours also gives 1, and from the day of the term on the
// result is 0.
int app::GetFriendInviteRemainDays() {
    constexpr int64_t DAY_MS = 86'400'000;
    const Array<int> now = GetCalendar();
    const int64_t left =
        GetFriendInviteTerm() - GetCalendarTime(now[CAL_YEAR], now[CAL_MONTH], now[CAL_DAY], 0, 0, 0, 0);
    return left <= 0 ? 0 : static_cast<int>((left + DAY_MS - 1) / DAY_MS);
}

void app::UpdateFriendHistory() {
    for (const Ref<Friend>& person : MyFriend::GetInstance().friendList_) {
        if (person->state_ != Friend::STATE_FRIEND) continue;
        // The team is null until it has been fetched; the friend is then still recorded, by id and
        // nickname, with a null owner.
        const Ref<GameFriend> team = FriendForm::GetTeam(*person);
        App().history_->Friend(person->GetId(), person->name_, team ? team->owner_ : nullptr);
    }
}

}  // namespace game
