// The play score, the log and ranking of match races, the results of duels, and the runner of compensations.
#include "framework/base/boxed.h"
#include "framework/base/config.h"
#include "framework/base/log.h"
#include "framework/base/string_util.h"
#include "game/core/data_pack.h"
#include "game/core/form_stack.h"
#include "game/core/game_save.h"
#include "game/core/game_tables.h"
#include "game/core/records/entry_data.h"
#include "game/core/resources/body.h"
#include "game/core/resources/com.h"
#include "game/core/resources/sound.h"
#include "game/core/save_slots.h"
#include "game/core/soft_labels.h"
#include "game/online/battle_log.h"
#include "game/online/league.h"
#include "game/online/match_log.h"
#include "game/online/online_drawing.h"
#include "game/online/online_team.h"
#include "game/online/rank_form.h"
#include "game/online/server_data.h"
#include "game/screen/chara_drawing.h"
#include "game/screen/form_text.h"
#include "game/screen/sprite_drawing.h"
#include "game/screen/status_drawing.h"
#include "game/screen/time_text.h"
#include "game/staff/economy.h"
#include "game/subwindow/script_runner.h"
#include "game/subwindow/shared_hooks.h"
#include "game/subwindow/sub_form.h"
#include "game/subwindow/window_drawing.h"
#include "game/subwindow/window_families.h"
#include "game/subwindow/window_input.h"
#include "game/subwindow/window_registry.h"
#include "service/quorvel_base.h"

namespace game {
namespace {

using app::COLOR_FONT_BLACK;
using app::COLOR_FONT_LIGHTBLUE;

// Compared with `result_` of a battle and with `value1_` of a result window. Any other value is
// drawn as a defeat and gets the failure jingle.
constexpr int WON = 1;
constexpr int COLOR_GAIN = app::Opaque(220, 40, 40);

// ---- The play score

constexpr int COMMAND_OWN_RANK = 0;

/// The window's own part of the fields of the same names.
struct PlayScore {
    // The drawing takes the label and format of a row from `app::PLAYPOINTTEXTS` at the same
    // index, so the two tables must keep the same order and that one must not be shorter.
    app::PlayPointDetails qlistL1_{};  ///< The detail rows: value and points of each.
    int value4_ = 0;                   ///< 1 for a new high score.
};

// Stores the score in the system save and on the server data object, then settles whether it is a
// new high score. The update later reads the saved copy, not `valueL1_`, to decide whether the
// score can be registered.
void TYPE_CLEARPOINT_Init(SubForm& form) {
    const int64_t total = app::GetPlayPoint();
    form.valueL1_ = total;
    form.mode_ = 0;
    form.valueL2_ = 0;
    SysSaveLong(SYSSAVEL_PLAYSCORE) = total;
    SysSaveString(SYSSAVES_PLAYSCORE_NAME) = SaveString(SAVES_NAME);
    // Comes after both writes, so that the score and the name that belongs to it are saved
    // together.
    App().SaveSystem();
    ServerData::GetInstance().playPoint_ = total;

    PlayScore& score = form.State<PlayScore>();
    score.qlistL1_ = app::GetPlayPointDetails();
    // Must read the old high score before the next line replaces it. A tie is not a new record:
    // with a high score of 1200, a total of 1200 gives 0 and 1201 gives 1.
    score.value4_ = total > App().playPointHighScore_ ? 1 : 0;
    if (score.value4_ == 1) App().playPointHighScore_ = total;
    App().lastPlayPoint_ = total;
    App().lastPlayPointDetails_ = score.qlistL1_;
}

void TYPE_CLEARPOINT_Draw(SubForm& form, Graphics& g) {
    constexpr int ROW_HEIGHT = 19;
    const PlayScore& score = form.State<PlayScore>();
    const WindowRect wnd = form.DrawWindow(g, 226, 228, LT("プレイ評価"), 6, 4, 26, WNDFLAG_BOX);
    int y = wnd.boxTop + 6;
    // `y` outlives the loop: it ends one row below the last detail, where the total is drawn. With
    // five rows that is 6 + 5 * 19 = 101 below the box top.
    for (size_t row = 0; row < score.qlistL1_.size(); row++, y += ROW_HEIGHT) {
        const auto [label, format] = app::PLAYPOINTTEXTS[row];
        const auto [value, points] = score.qlistL1_[row];
        g.DrawString(LT(label), wnd.boxLeft + 8, y, ALIGN_LEFT, COLOR_FONT_BLACK);
        // A row without a format has its value drawn through `YEN` instead of a text of its own.
        g.DrawString(format ? LT(format, value) : YEN(value), wnd.boxLeft + 134, y, ALIGN_RIGHT, COLOR_FONT_BLACK);
        g.DrawString(Comma(points) + "pt", wnd.boxRight - 8, y, ALIGN_RIGHT, COLOR_FONT_LIGHTBLUE);
        DrawLine(g, wnd.boxLeft + 2, y + 15, wnd.boxRight - 3, y + 15, app::COLOR_LINE);
    }
    g.DrawString(LT("ﾌﾟﾚｲﾎﾟｲﾝﾄ"), wnd.boxLeft + 8, y + 2, ALIGN_LEFT, COLOR_FONT_BLACK);
    g.DrawString(Comma(form.valueL1_) + "pt", wnd.boxRight - 8, y + 2, ALIGN_RIGHT, COLOR_GAIN);
    if (score.value4_ == 1) app::DrawNew(g, wnd.boxLeft + 84, y + 3, ALIGN_LEFT, 1);

    // The loop value is at once the position, the value compared with `select_` and the value the
    // touch area carries: 0 stands at x 70, 1 at x 170. The update branches on the same numbers.
    for (const int command : {0, 1}) {
        DrawChoice(form, g, LT(command == COMMAND_OWN_RANK ? "自分の順位" : "ランキング"), 70 + 100 * command,
                   wnd.boxBottom + 6, form.select_ == command, SubForm::Tv(GameView::VALUE_SELECT, command));
    }
}

// The decide key acts on the selection as already moved in this update. The ranking command opens
// the first board at once; the own rank needs the score registered first, so it goes through a job
// whose result arrives in `OnScoreRegistered`.
bool TYPE_CLEARPOINT_Update(SubForm& form) {
    form.frame_++;
    form.select_ = StepLeftRight(form.select_, 2);
    const bool decided = IsDecidePressed();
    if (decided && form.select_ != COMMAND_OWN_RANK) {
        const auto ranking = Make<RankForm>();
        ranking->arg_ = {RankForm::OPEN_FIRST_BOARD, nullptr};
        form.Push(ranking);
    } else if (decided && SysSaveLong(SYSSAVEL_PLAYSCORE) < 1) {
        form.Push(LT("0Pは登録できません。"));
    } else if (decided) {
        // The ranking is not opened here, because it needs the bytes that the job returns.
        form.ThreadStart(SubForm::THMODE_REGIST_SCORE);
    }
    // The back key closes the window after what the decide key did in the same update.
    if (IsBackPressed()) form.Pop();
    return true;
}

// ---- The log and the ranking

constexpr int PAGE_LOG = 0;
// Four log rows of 38 pixels take 152 and seven ranking rows of 22 take 154, so both pages fill
// about the same box. Change a count together with the `ROW_HEIGHT` of its drawing function.
constexpr int LOG_ROWS = 4;
constexpr int RANKING_ROWS = 7;
/// In this mode the log shows ids instead of names.
constexpr int SHOW_IDS = 1;

// Gathers both kinds of battle into one list. The list holds references to the battles in
// `App().matchLog_`, so the `read_` that the drawing sets is seen by `ClearReadLogMarks` when it
// walks the app's own lists.
void TYPE_MATCHRACE_LOG_Init(SubForm& form) {
    std::vector<Ref<BattleLog>>& logs = form.State<Logs>().battles;
    for (const int kind : {app::MATCHLOG_DEFENCE, app::MATCHLOG_OFFENCE}) {
        std::ranges::copy(App().matchLog_[kind].List(), std::back_inserter(logs));
    }
    // Undecided battles come first, then the newest. An undecided one of time 100 stands before
    // decided ones of 300 and 200, in that order. The sort is stable, so on equal keys defences
    // stay before offences, as they were copied.
    std::ranges::stable_sort(logs, {},
                             [](const Ref<BattleLog>& log) { return std::pair(log->decision_, -log->timestamp_); });
    // Two empty lists rather than none: the ranking page reads index 0 and index 1 even before the
    // first fetch has come back.
    form.State<Logs>().matchRanking_ = MakeGrid<MatchRankingRecord>(2, 0);
    form.matchRankingNew_ = MakeGrid<MatchRankingRecord>(2, 0);
    // Nothing is fetched yet. The update takes this flag up on the ranking page, so a player who
    // stays on the log causes no request.
    form.State<Logs>().requestMatchRanking_ = true;
}

// Pads the fields other than the year to two digits. Month 3, day 7, hour 9 and minute 5 give
// "03/07 09:05", and with `year` the year and a slash go before it.
String FormatDate(int64_t time, bool year) {
    const Array<int> date = app::GetCalendar(time);
    const auto two = [&date](int field) { return MyFormBase::Format(date[field], 2, u'0'); };
    const String day =
        Concat(two(app::CAL_MONTH), "/", two(app::CAL_DAY), " ", two(app::CAL_HOUR), ":", two(app::CAL_MINUTE));
    return year ? Concat(date[app::CAL_YEAR], "/", day) : day;
}

// The bust is placed 10 pixels below the middle of the row, and the clip keeps it from painting
// over the neighbouring rows. Without an owner nothing is drawn.
void DrawFace(Graphics& g, const Rect& row, int x, const Ref<Owner>& owner) {
    if (!owner) return;
    const ScopedClip clip(g, row.X, row.Y, row.Width, row.Height);
    app::DrawOwner(g, x, row.Y + row.Height / 2 + 10, RESBODY_O_BUSTUP, 0, *owner);
}

void DrawChallenge(SubForm& form, Graphics& g, const Rect& row, const BattleLog& log, int index) {
    {
        // As small as a decided race's date, so that the hours and minutes stay clear of the button.
        const ScopedFont font(g, 10);
        g.DrawString(LT("あと <0>", app::GetTimeText(log.GetRevangeRemainTime())), row.X + 40, row.Y + 23, ALIGN_LEFT,
                     COLOR_GAIN);
    }
    const Rect button =
        form.DrawCommand(g, LT("対戦する"), row.X + row.Width - 34, row.Y + 20, ALIGN_CENTER, true, false);
    // The button lies inside the row's own touch area, hence the top priority. It carries the
    // index as `VALUE_SELECT2` together with the key `KEY_USER1`, the pair that `UpdateLog` looks
    // for when it opens the revenge window.
    AddTouchRect(g, GameView::ID_DLGSEL, button, SubForm::Tv(GameView::VALUE_SELECT2, index),
                 TouchOption::Create(TouchOption::FLAG_MAX_PRIORITY)->Keys(Canvas::KEY_USER1));
}

void DrawOutcome(const SubForm& form, Graphics& g, const Rect& row, const BattleLog& log) {
    // A battle with its revenge fought counts the revenge's points in place of the first race's;
    // `TYPE_MATCHRACE_RESULT_Init` chooses the same way, so keep the two alike.
    const int change = log.isRevenge_ ? log.revengeScore_ : log.myScore_;
    const int color = log.result_ == WON ? COLOR_GAIN : COLOR_FONT_LIGHTBLUE;
    const int right = row.X + row.Width - 4;
    g.DrawString(LT(log.result_ == WON ? "勝利" : "敗北"), right, row.Y + 5, ALIGN_RIGHT, color);
    // A negative number brings its own sign, so one is added just from zero up: 12 gives "+12", 0
    // gives "+0" and -8 gives "-8".
    g.DrawString(Concat(change >= 0 ? "+" : "", change), right, row.Y + 21, ALIGN_RIGHT, color);
    const ScopedFont font(g, 10);
    g.DrawString(FormatDate(log.timestamp_, form.mode_ == SHOW_IDS), row.X + 40, row.Y + 23, ALIGN_LEFT,
                 app::COLOR_FONT_GRAY);
}

void DrawLog(SubForm& form, Graphics& g, const WindowRect& wnd) {
    constexpr int ROW_HEIGHT = 38;
    const std::vector<Ref<BattleLog>>& logs = form.State<Logs>().battles;
    // The size is narrowed to `int` for the comparison, and the smaller bound covers lists with
    // fewer than four battles left below the scroll position.
    for (int index = form.scrollValue_; index < std::min<int>(form.scrollValue_ + LOG_ROWS, logs.size()); index++) {
        BattleLog& log = *logs[index];
        const Rect row(wnd.boxLeft + 2, wnd.boxTop + 3 + (index - form.scrollValue_) * ROW_HEIGHT, wnd.boxWidth - 10,
                       ROW_HEIGHT - 1);
        const bool offence = log.type_ == BattleLog::LogType::Offence;
        if (index == form.select_) FillRect(g, row.X, row.Y, row.Width, row.Height, app::COLOR_SELECTED);
        FillRect(g, row.X, row.Y, 4, row.Height, offence ? app::Opaque(90, 190, 70) : app::Opaque(255, 153, 0));
        AddTouchRect(g, GameView::ID_DLGSEL, row, SubForm::Tv(GameView::VALUE_SELECT, index));
        DrawFace(g, row, row.X + 21, log.team_->owner_);
        if (log.new_) app::DrawNew(g, row.X + 5, row.Y + 1, ALIGN_LEFT, 0.75f);
        // Drawing a row is what marks it as read; rows never scrolled into view stay unread.
        // `new_` is left alone here, so the mark stays visible until the window finishes.
        log.read_ = true;
        g.DrawString(form.mode_ == SHOW_IDS ? Comma(log.vsFriendid_) : log.team_->name_, row.X + 40, row.Y + 5,
                     ALIGN_LEFT, COLOR_FONT_BLACK);
        log.decision_ ? DrawOutcome(form, g, row, log) : DrawChallenge(form, g, row, log, index);
    }
    DrawScroll(form, g, wnd, static_cast<int>(logs.size()), LOG_ROWS, 0, GameView::VALUE_SELECT);
    // The footer below describes the selected battle, and an empty list has none to look up.
    if (logs.empty()) return;
    const BattleLog& chosen = *At(logs, form.select_);
    const int y = GetBoxFooterY(wnd.boxBottom);
    g.SetColor(COLOR_FONT_LIGHTBLUE);
    // Shows what the row leaves out: the team's name while the rows show ids, otherwise the date
    // with its year.
    g.DrawString(form.mode_ == SHOW_IDS ? chosen.team_->name_ : FormatDate(chosen.timestamp_, true), wnd.boxLeft + 4,
                 y);
    g.DrawString(LT(chosen.type_ == BattleLog::LogType::Defence ? "相手から" : "自分から"), wnd.boxRight - 4, y,
                 ALIGN_RIGHT);
}

// Draws whatever ranking was last taken over. During a fetch the old rows stay and the connecting
// sign is drawn over them.
void DrawRanking(SubForm& form, Graphics& g, const WindowRect& wnd) {
    constexpr int ROW_HEIGHT = 22;
    const Array<MatchRankingRecord>& top = form.State<Logs>().matchRanking_[0];
    const Array<MatchRankingRecord>& around = form.State<Logs>().matchRanking_[1];
    for (int index = form.scrollValue_; index < std::min(form.scrollValue_ + RANKING_ROWS, top.Length()); index++) {
        const MatchRankingRecord& team = top[index];
        const Rect row(wnd.boxLeft + 2, wnd.boxTop + 2 + (index - form.scrollValue_) * ROW_HEIGHT, wnd.boxWidth - 10,
                       ROW_HEIGHT);
        // The record's id is turned into text because the player's own id is compared as a string.
        // The match highlights the player's team, as this page has no selection of its own to
        // draw.
        if (String::Of(team.friendId_) == QuorvelBase::GetInstance().GetFriendId()) {
            FillRect(g, row.X, row.Y, row.Width, row.Height, app::COLOR_SELECTED);
        }
        // Teams of equal rank show the number once: ranks 1, 2, 2, 4 print 1, 2, blank, 4. The
        // first visible row prints its rank in any case, so a tie scrolled to the top still has
        // one. That test also comes first so that `index - 1` is not read at index 0.
        if (index == form.scrollValue_ || team.rank_ != top[index - 1].rank_) {
            g.DrawString(LT("<0>位", team.rank_), row.X + 30, row.Y + 5, ALIGN_RIGHT, COLOR_FONT_BLACK);
        }
        DrawFace(g, row, row.X + 43, team.owner_);
        g.SetColor(COLOR_FONT_BLACK);
        g.DrawText(team.teamName_, row.X + 56, row.Y + 5, 90, ALIGN_LEFT);
        DrawLeaguePoint(g, row.X + 150, row.Y + 6, team.score_);
    }
    DrawScroll(form, g, wnd, top.Length(), RANKING_ROWS, 0, GameView::VALUE_SELECT);
    // A rank of -1 stands for no place, and then the footer is left out, as it is before the list
    // has come.
    if (around.Length() > 0 && around[0].rank_ != -1) {
        DrawFooter(g, wnd, LT("あなたのチームは <co=60,100,200><0>位</co>です", Place(around[0].rank_)),
                   COLOR_FONT_BLACK);
    }
    if (form.thState_ == SubForm::THSTATE_RUN) app::DrawConnecting(g, WINDOW_MIDDLE, WINDOW_MIDDLE);
}

// While a job runs, the tabs have no touch areas and the arrows are hidden, so a tap cannot change
// the page under a fetch.
void DrawTabs(SubForm& form, Graphics& g, const WindowRect& wnd) {
    const bool idle = form.thState_ != SubForm::THSTATE_RUN;
    for (const int page : {0, 1}) {
        const Rect tab(42 + 79 * page, wnd.boxTop - 18, 77, 18);
        const bool lit = page == form.page_;
        FillRect2(g, tab.X, tab.Y, tab.Width, tab.Height, app::COLOR_LINE3,
                  lit ? app::COLOR_SELECT_BG : app::COLOR_LINE2);
        g.DrawString(LT(page == PAGE_LOG ? "対戦記録" : "ランキング"), tab.X + tab.Width / 2, tab.Y + 3, ALIGN_CENTER,
                     lit ? COLOR_FONT_BLACK : app::COLOR_FONT_GRAY);
        if (idle) AddTouchRect(g, GameView::ID_DLGSEL, tab, SubForm::Tv(GameView::VALUE_PAGE, page));
    }
    if (!idle || !app::IsTopForm(form)) return;
    const int sway = GetArrowSway(form.loopCounter_);
    // The sway is subtracted on the left and added on the right, so the two arrows move apart and
    // together in step.
    App().resCom_->DrawSeb(g, 32 - sway, wnd.boxTop - 9, RESCOM_BARW, BARW_LEFT);
    App().resCom_->DrawSeb(g, 208 + sway, wnd.boxTop - 9, RESCOM_BARW, BARW_RIGHT);
}

void TYPE_MATCHRACE_LOG_Draw(SubForm& form, Graphics& g) {
    const WindowRect wnd = form.DrawWindow(g, 218, 223, LT("マッチレースの情報"), 6, 24, 21, WNDFLAG_BOX);
    DrawTabs(form, g, wnd);
    form.page_ == PAGE_LOG ? DrawLog(form, g, wnd) : DrawRanking(form, g, wnd);
}

void UpdateLog(SubForm& form) {
    const std::vector<Ref<BattleLog>>& logs = form.State<Logs>().battles;
    // Armed again on each update of the log page until a fetch has succeeded. After a failure,
    // going back to the log and then to the ranking thus tries once more, while staying on the
    // ranking does not repeat the request by itself.
    if (!form.State<Logs>().matchRankingSucceed_) form.State<Logs>().requestMatchRanking_ = true;
    form.ScrollControl(static_cast<int>(logs.size()), LOG_ROWS);
    // The key works on `select2_`, the row whose button was touched, not on the highlighted
    // `select_`. The empty test must come before `At`, and a decided battle cannot be challenged
    // again.
    if (IsKeyPressed(Canvas::KEY_USER1) && !logs.empty() && !At(logs, form.select2_)->decision_) {
        // Kept in `dialog_` so that this window's next update can read how the revenge window
        // ended.
        form.dialog_ = Make<SubForm>(TYPE_MATCHRACE_REVANGE);
        form.dialog_->battleLog_ = At(logs, form.select2_);
        form.Push(form.dialog_);
    }
    if (app::IsPushSoftLabel(SOFT_KIRIKAE)) {
        // Flips between the two modes: 1 - 0 gives 1 and 1 - 1 gives 0.
        form.mode_ = SHOW_IDS - form.mode_;
    }
}

bool TYPE_MATCHRACE_LOG_Update(SubForm& form) {
    // Taking the dialog out of the field makes its result count once. If it ended with a result,
    // the log closes as well; if it was left without one, the log carries on as before.
    const Ref<SubForm> revenge = std::exchange(form.dialog_, nullptr);
    if (revenge && revenge->result_ != SubForm::NO_RESULT) return form.Pop(0);
    form.page_ = StepLeftRight(form.page_, 2);
    // The exchange stores the new page and returns the old one, so the test holds just in the
    // update after a change. Scroll and selection are reset because an index into one list may lie
    // beyond the end of the other.
    if (std::exchange(form.oldPage_, form.page_) != form.page_) {
        form.scrollValue_ = 0;
        form.select_ = 0;
    }
    if (form.page_ == PAGE_LOG) {
        UpdateLog(form);
    } else if (app::IsPushSoftLabel(SOFT_UPDATE) || std::exchange(form.State<Logs>().requestMatchRanking_, false)) {
        // Reached by the update label or by the pending request, which the exchange clears so that
        // one request starts one job. The list is not scrolled in that update.
        form.ThreadStart(SubForm::THMODE_MATCHRACE_RANKING);
    } else {
        form.ScrollControl(form.State<Logs>().matchRanking_[0].Length(), RANKING_ROWS);
    }
    // `Pop` is called just when the back key is pressed; otherwise the short circuit returns true
    // and the window stays.
    return !IsBackPressed() || form.Pop();
}

// ---- The result of a duel; `value1_` tells whether it was won, `value2_` the change of league points.

void TYPE_MATCHRACE_RESULT_Init(SubForm& form) {
    // The time zone of the entry's next round picks the night or the ordinary battle event as the
    // backdrop.
    const bool night = form.entry_->GetTimeZone(EntryData::NEXT_ROUND) == EntryData::TIMEZONE_NIGHT;
    form.resEvents_ = Array<Ref<ResourceManager>>(SubForm::EVENT_END);
    form.eventIds_ = {night ? SubForm::EVENT_BATTLE_NIGHT : SubForm::EVENT_BATTLE};
    form.SetEvent(0);
    // This init serves both result windows. The match race takes its values from the battle log;
    // for the rival race `value1_` and `value2_` must be set before the window opens. The jingle
    // is chosen after this, since it depends on `value1_`.
    if (form.type_ == TYPE_MATCHRACE_RESULT) {
        const BattleLog& log = *form.battleLog_;
        form.value1_ = log.result_;
        form.value2_ = log.isRevenge_ ? log.revengeScore_ : log.myScore_;
    }
    form.jingle_ = form.value1_ == WON ? RESSOUND_SUCCESS : RESSOUND_FAILURE;
}

/// The drawing counts `frame_`; the window waits until it has been drawn 17 times.
bool IsResultDismissed(SubForm& form) {
    constexpr int SHOWN_FRAME = 17;
    if (Config::DEBUG_CMD && IsKeyPressed(Canvas::KEY_6)) form.frame_ = SHOWN_FRAME;
    // Until then neither the next mark moves nor the decide key is looked at, so a press made
    // during the opening frames does not close the window.
    if (form.frame_ < SHOWN_FRAME) return false;
    AdvanceNextMark();
    return IsDecidePressed();
}

bool TYPE_MATCHRACE_RESULT_Update(SubForm& form) {
    if (!IsResultDismissed(form)) return true;
    SaveInt(SAVEI_MATCH_RACE_RESULT_FIN) = 1;
    return form.Pop();
}

// A won rival race completes the entry and opens a gift window with its prizes. After a defeat, or
// for an entry of another type, the window just closes and the entry keeps its state.
bool TYPE_RIVALRACE_RESULT_Update(SubForm& form) {
    if (!IsResultDismissed(form)) return true;
    EntryData& entry = *form.entry_;
    if (entry.type_ == EntryData::TYPE_RIVAL && form.value1_ == WON) {
        entry.ChangeState(EntryData::STATE_COMPLETE);
        const auto spoils = Make<SubForm>(TYPE_MATCH_GIFT);
        spoils->chara_ = form.chara_;
        spoils->packList_ = {};
        for (int index = 0; index < entry.GetPrizeItemNum(); index++) {
            // The gift window gets packs newly made from the entry's prizes, not the entry's own
            // objects.
            spoils->packList_.Add(Make<DataPack>(*entry.GetPrizeItem(index)));
        }
        form.Push(spoils);
    }
    return form.Pop();
}

// ---- Compensations

/// A command, its texts and its numbers, separated by "|"; a piece of a number part that is no number throws.
void RunCompensation(const String& entry) {
    // "12,3|a,b|5,6" becomes the command {12, 3}, the text "a" and "b" joined by a tab, and the
    // values {5, 6}. The second and third part may be missing and are then passed as null.
    const Array<String> parts = entry.Split(u'|');
    const auto pieces = [&parts](int part) { return StringUtil::Split(parts[part], ",", true, false, false); };
    const auto numbers = [&pieces](int part) {
        const Array<String> texts = pieces(part);
        Array<int> values(texts.Length());
        for (int i = 0; i < texts.Length(); i++) {
            values[i] = JInteger::ParseInt(texts[i]);
        }
        return values;
    };
    const String texts = parts.Length() > 1 ? StringUtil::Join("\t", pieces(1)) : nullptr;
    const Array<int> values = parts.Length() > 2 ? numbers(2) : nullptr;
    // All numbers are parsed before the call is made, so an entry with a bad number throws without
    // having started its script.
    app::ExecuteScript(numbers(0), true, texts, values, nullptr);
}

// Runs one entry per update and closes on the update that finds the queue empty: two entries take
// three updates. The game is saved once, after the last of them.
bool TYPE_COMPENSATION_Update(SubForm& form) {
    const Vector<String>& pending = App().compensations_;
    if (pending.IsEmpty()) {
        app::AutoSave();
        return form.Pop();
    }
    // A copy, because the element is removed before it is run. Removing it first also means that
    // an entry that throws is not met again on the next update.
    const String entry = pending[0];
    pending.RemoveElementAt(0);
    // The entries come from the server. An error left to the frame loop would end the game with an error dialog, and
    // the entries still queued behind it would be lost with it; so a bad entry is logged and skipped.
    try {
        RunCompensation(entry);
    } catch (const Exception& e) {
        Log::Println("Skipped the compensation " + entry);
        Log::Info(e);
    }
    return true;
}

// The left label has to match what the update listens for on that page: the switch between names
// and ids on the log, a new fetch on the ranking.
void TYPE_MATCHRACE_LOG_SoftLabels(SubForm& form, SoftLabels& labels) {
    constexpr int LOG_PAGE = 0;
    constexpr int RANKING_PAGE = 1;
    if (form.page_ == LOG_PAGE) labels.left = SOFT_KIRIKAE;
    if (form.page_ == RANKING_PAGE) labels.left = SOFT_UPDATE;
}

// Works on the app's lists when the log window finishes. A battle that was never drawn has no
// `read_`, so it still shows as new the next time.
void ClearReadLogMarks(SubForm& /*form*/) {
    for (const Vector<Ref<BattleLog>>& logs : App().matchLog_) {
        for (const Ref<BattleLog>& log : logs) {
            if (log->read_) log->new_ = false;
        }
    }
}

// The success flag stops `UpdateLog` from arming further requests; the update label can still
// fetch again. The window stays open, so it returns `GO_ON`, unlike the two handlers below, which
// change the form stack and end the update.
bool OnRankingFetched(SubForm& form) {
    Logs& shown = form.State<Logs>();
    shown.matchRankingSucceed_ = true;
    shown.matchRanking_ = form.matchRankingNew_;
    return SubForm::GO_ON;
}

bool OnMatchResultSent(SubForm& form) {
    app::AutoSave();
    form.Pop();
    return SubForm::END_UPDATE;
}

// The job's result must hold `Bytes`; they are handed on to the ranking form, which opens on the
// player's own rank.
bool OnScoreRegistered(SubForm& form) {
    const auto ranking = Make<RankForm>();
    ranking->arg_ = RankForm::Argument{RankForm::OPEN_MY_RANK, Get<Bytes>(form.thResult_)};
    form.Push(ranking);
    return SubForm::END_UPDATE;
}

}  // namespace

void RegisterMatchRaceWindows(WindowRegistry& windows) {
    windows.AddTraits({TYPE_MATCHRACE_RESULT, TYPE_RIVALRACE_RESULT, TYPE_COMPENSATION},
                      {.labels = {SOFT_NONE, SOFT_NONE}});
    windows.Add(TYPE_CLEARPOINT,
                {.init = TYPE_CLEARPOINT_Init, .draw = TYPE_CLEARPOINT_Draw, .update = TYPE_CLEARPOINT_Update});
    windows.Add(
        TYPE_MATCHRACE_LOG,
        {.init = TYPE_MATCHRACE_LOG_Init, .draw = TYPE_MATCHRACE_LOG_Draw, .update = TYPE_MATCHRACE_LOG_Update});
    windows.Add(TYPE_MATCHRACE_RESULT,
                {.init = TYPE_MATCHRACE_RESULT_Init, .draw = TYPE_GIFT_Draw, .update = TYPE_MATCHRACE_RESULT_Update});
    // Shares init and drawing with the match race result and differs in its update. The shared
    // drawing must keep counting `frame_`, or neither window could be dismissed.
    windows.Add(TYPE_RIVALRACE_RESULT,
                {.init = TYPE_MATCHRACE_RESULT_Init, .draw = TYPE_GIFT_Draw, .update = TYPE_RIVALRACE_RESULT_Update});
    windows.Add(TYPE_COMPENSATION, {.update = TYPE_COMPENSATION_Update});
    windows.AddSoftLabels({TYPE_MATCHRACE_LOG}, TYPE_MATCHRACE_LOG_SoftLabels);
    windows.AddFinish({TYPE_MATCHRACE_LOG}, ClearReadLogMarks, WindowRegistry::FINISH_AFTER_SCRIPT);
    // Job results are registered by the job's mode, not by window type, so a handler must fit
    // whichever form started that mode.
    windows.AddJobResult(SubForm::THMODE_MATCHRACE_RANKING, OnRankingFetched);
    windows.AddJobResult(SubForm::THMODE_MATCHRACE_RESULT, OnMatchResultSent);
    windows.AddJobResult(SubForm::THMODE_REGIST_SCORE, OnScoreRegistered);
}

}  // namespace game
