// What a window does with the result of each kind of job.

#include "framework/base/boxed.h"
#include "framework/base/charset.h"
#include "game/calendar/circuit_data.h"
#include "game/calendar/entry_data.h"
#include "game/calendar/preparation.h"
#include "game/calendar/race_ready_window.h"
#include "game/core/app_data.h"
#include "game/core/game_save.h"
#include "game/core/my_config.h"
#include "game/core/save_slots.h"
#include "game/online/my_billing.h"
#include "game/online/rank_form.h"
#include "game/staff/economy.h"
#include "game/staff/history.h"
#include "game/subwindow/sub_form.h"
#include "game/subwindow/window_families.h"
#include "game/subwindow/window_registry.h"
#include "service/quorvel_base.h"

namespace game {
namespace {

// What the handlers answer.
constexpr bool END_UPDATE = true;
constexpr bool GO_ON = false;

/// The price of searching again.
constexpr int SEARCH_AGAIN_COST = 500;

// A race list holds opponent k as `FIRST_OPPONENT_ROW` - k, and ends its match page with the search button.
constexpr int FIRST_OPPONENT_ROW = -100;
constexpr int SEARCH_ROW = -1;
constexpr int MATCH_TAB = 2;
constexpr int RACES_SHOWN = 3;

bool OnTeamRegistered(SubForm& form) {
    constexpr int RESULT_REGISTERED = 1;
    // The history starts from the owner held by this window, so it comes before the Pop that
    // closes it.
    App().history_->Start(*form.owner_);
    form.Pop(RESULT_REGISTERED);
    return END_UPDATE;
}

bool OnGiftsFetched(SubForm& form) {
    BillingManager& deliveries = MyBilling::GetInstance();
    for (int i = form.compensation_.Length() - 1; i >= 0; i--) {
        const auto task = Make<ApplyTask>(form.compensation_[i]);
        if (task->Enable()) deliveries.AddApplyTask(task, false);
    }
    // One save follows the whole loop, with the enabled tasks already added and before
    // UpdateApplyTask goes on with them.
    QuorvelBase::GetInstance().SaveAll();
    deliveries.UpdateApplyTask(true);
    return END_UPDATE;
}

// The circuit row needs at least its four leading columns, and its id must be an index into
// `circuitData_`. The road is looked up for the row's weather, so the same circuit can give
// another chance in the rain.
int GetChanceAgainst(const Ref<OnlineTeam>& team, const Array<int>& circuit) {
    const int weather = circuit[MatchSearchResult::CIRCUIT_WEATHER];
    const int road = App().circuitData_[circuit[MatchSearchResult::CIRCUIT_ID]]->GetRoad(weather);
    return app::GetWinningPercentage(nullptr, team, road, weather, circuit[MatchSearchResult::CIRCUIT_TEMPERATURE],
                                     circuit[MatchSearchResult::CIRCUIT_TIMEZONE], nullptr, nullptr);
}

void TakeOpponents(SubForm& form) {
    // Opponents that are already there mean that this was a repeated search, so the first one is
    // free and each later one costs 500. The test must stay above the assignments below, which
    // would make every search look repeated. Since handlers run only for jobs that succeeded, a
    // failed search costs nothing here.
    if (form.matchRaceTeams_) {
        app::SubMoney(SEARCH_AGAIN_COST, true);
        app::AutoSave();
    }

    const auto& found = Get<MatchSearchResult>(form.thResult_);
    form.matchRaceTeams_ = found.teams;
    form.matchRaceCircuits_ = found.circuits;
    form.matchRacePrizes_ = found.prizes;
    form.matchRaceMonies_ = found.monies;
    // Both lists start afresh, so that no figure of the former opponents stays behind. The chances
    // are added in the order of the teams and share their indexes.
    form.matchFuels_ = Vector<int>();
    form.matchWinningPer_ = Vector<int>();
    for (int i = 0; i < found.teams.Size(); i++) {
        form.matchWinningPer_.Add(GetChanceAgainst(found.teams[i], found.circuits[i]));
    }
}

/// The page keeps its races, and gets the new opponents in place of the old.
Array<int> MakeMatchPage(const Array<int>& oldRows, int opponents) {
    std::vector<int> rows;
    // Rows from 0 up are races; the negative ones are old opponents and the search button, which
    // are built anew. With three opponents found, {4, 7, -100, -101, -1} becomes {4, 7, -100,
    // -101, -102, -1}.
    std::ranges::copy_if(oldRows, std::back_inserter(rows), [](int row) { return row >= 0; });
    for (int i = 0; i < opponents; i++) {
        rows.push_back(FIRST_OPPONENT_ROW - i);
    }
    rows.push_back(SEARCH_ROW);
    return Array<int>::From(rows);
}

bool OnOpponentsFoundForList(SubForm& form) {
    TakeOpponents(form);
    const auto tab = std::ranges::find(form.tabs_, MATCH_TAB);
    // Without a match tab there is no page to rebuild, but the opponents have been stored all the
    // same.
    if (tab == form.tabs_.end()) return GO_ON;

    // The position of the tab is also the index of its page: with tabs {0, 2} the match page is
    // page 1.
    const auto page = tab - form.tabs_.begin();
    form.qlist1_[page] = MakeMatchPage(form.qlist1_[page], form.matchRaceTeams_.Size());
    // `list1_` is what the window shows now, so it changes only if the match page is open. The new
    // page may be shorter: a selection of 6 in a list of 5 rows moves to 4. The search row keeps
    // the list from being empty.
    if (page == form.page_) {
        form.list1_ = form.qlist1_[page];
        form.select_ = std::min(form.select_, form.list1_.Length() - 1);
        form.ScrollUpdate(form.list1_.Length(), RACES_SHOWN);
    }
    return GO_ON;
}

bool OnOpponentFoundForEntry(SubForm& form) {
    constexpr int MODE_SHOW_OPPONENT = 2;
    TakeOpponents(form);
    // The entry window shows a single opponent, so the list holds just the row of opponent 0.
    form.list1_ = Array<int>{FIRST_OPPONENT_ROW};
    form.mode_ = MODE_SHOW_OPPONENT;
    form.frame_ = 1;
    form.page_ = 0;
    form.value1_ = -1;
    return GO_ON;
}

bool OnRankingFetched(SubForm& form) {
    form.matchRankingSucceed_ = true;
    // The fetched ranking replaces the shown one only here, after success, so a failed fetch
    // leaves the old one in place.
    form.matchRanking_ = form.matchRankingNew_;
    return GO_ON;
}

bool EnterRace(SubForm& form) {
    // The entry is decided while the window is still open; Pop then closes it.
    DecideRaceEntry(form, true);
    form.Pop();
    return END_UPDATE;
}

/// The match counts as lost until it has been run, so that quitting does not avoid a defeat.
bool OnMatchStarted(SubForm& form) {
    SaveInt(SAVEI_DURING_RACE) = 1;
    // The number of racers stands for the last place: in a field of 8, the stored result is 8.
    // Both values are set before the race is entered.
    SaveInt(SAVEI_RACE_RESULT) = form.entry_->racers_.Length();
    return EnterRace(form);
}

bool OnMatchResultSent(SubForm& form) {
    app::AutoSave();
    form.Pop();
    return END_UPDATE;
}

bool OnServerUpdated(SubForm& form) {
    app::AutoSave();
    return EnterRace(form);
}

bool OnVersionChecked(SubForm& form) {
    // An installed version equal to or newer than the latest one needs no question.
    if (QuorvelBase::GetInstance().GetLatestVersion() <= MyConfig::APPLI_VERSION) return GO_ON;
    form.Push(LT("ｱﾌﾟﾘのﾊﾞｰｼﾞｮﾝｱｯﾌﾟを行います"), SubForm::BUTTONSTR_HAI_IIE);
    // Push has to come first, since the id is set on the dialog that it leaves in `dialog_`. The
    // id is what picks the handler for the answer.
    form.dialog_->dialogId_ = DLGID_VERSION;
    return END_UPDATE;
}

bool OnScoreRegistered(SubForm& form) {
    const auto ranking = Make<RankForm>();
    // The form takes over the server's reply as it came, so the job must have left Bytes in
    // `thResult_`.
    ranking->arg_ = RankForm::Argument{RankForm::OPEN_MY_RANK, Get<Bytes>(form.thResult_)};
    form.Push(ranking);
    return END_UPDATE;
}

struct Standing {
    int rank = 0;
    String text;  ///< The rank, "/" and the number of players.
};

/// The first line of the reply has a "rank|players" for each period, of which the fourth is all time.
std::optional<Standing> ParseAllTimeStanding(const WindowJobResult& result) {
    constexpr int ALL_TIME = 3;
    // Gives null when the job left nothing or another kind of result, and that counts as no
    // standing.
    const Bytes* reply = std::get_if<Bytes>(&result);
    if (reply == nullptr || reply->IsNull()) return std::nullopt;

    // A first line of "5|90,3|80,2|70,12|3400" gives rank 12 and the text "12/3400".
    const Array<String> periods = Charset::Decode(reply->Span(), "UTF-8").Split(u'\n')[0].Split(u',');
    if (periods.Length() <= ALL_TIME) return std::nullopt;
    const Array<String> fields = periods[ALL_TIME].Split(u'|');
    if (fields.Length() < 2) return std::nullopt;
    // ParseInt throws on a rank that is not a number, which then counts as no standing. The number
    // of players is never parsed and stays text.
    try {
        const String rank = fields[0].Trim();
        return Standing{JInteger::ParseInt(rank), rank + "/" + fields[1].Trim()};
    } catch (const Exception&) {
        return std::nullopt;
    }
}

bool OnShareRankFetched(SubForm& form) {
    const std::optional<Standing> standing = ParseAllTimeStanding(form.thResult_);
    if (!standing) {
        form.Push(LT("エラーが発生しました"));
        form.Pop();
        return END_UPDATE;
    }
    // Text and rank are set only after the whole reply was understood, so a bad reply leaves the
    // saved standing as it was.
    SysSaveString(SYSSAVES_RANK_PLAYSCORE) = standing->text;
    form.value1_ = standing->rank;
    App().SaveSystem();
    return GO_ON;
}

}  // namespace

// Each mode has one handler, and registering a mode again would replace it. The two search modes
// share TakeOpponents and differ in how they show what was found.
void RegisterWindowJobResults(WindowRegistry& windows) {
    windows.AddJobResult(SubForm::THMODE_TEAM_REGIST, OnTeamRegistered);
    windows.AddJobResult(SubForm::THMODE_COMPENSATION, OnGiftsFetched);
    windows.AddJobResult(SubForm::THMODE_MATCHRACE_SEARCH, OnOpponentsFoundForList);
    windows.AddJobResult(SubForm::THMODE_MATCHRACE_SEARCH2, OnOpponentFoundForEntry);
    windows.AddJobResult(SubForm::THMODE_MATCHRACE_RANKING, OnRankingFetched);
    windows.AddJobResult(SubForm::THMODE_MATCHRACE_START, OnMatchStarted);
    windows.AddJobResult(SubForm::THMODE_MATCHRACE_RESULT, OnMatchResultSent);
    windows.AddJobResult(SubForm::THMODE_SERVER_UPDATE, OnServerUpdated);
    windows.AddJobResult(SubForm::THMODE_VERSION_CHECK, OnVersionChecked);
    windows.AddJobResult(SubForm::THMODE_REGIST_SCORE, OnScoreRegistered);
    windows.AddJobResult(SubForm::THMODE_SHARE, OnShareRankFetched);
}

}  // namespace game
