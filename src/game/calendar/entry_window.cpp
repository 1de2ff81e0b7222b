/*
 * Runs the windows in which the player enters a race, a series or a match against a found
 * opponent, or promotes a race. They share TYPE_ENTRY_RACE_Update, which settles a child window's
 * answer first, then lets a new opponent come in, and only then reads paging, touches and keys.
 * Questions and choices are pushed as child windows kept in dialog_, and TakeChildResult acts on
 * the answer in a later update. Opponents come from a background search whose result TakeOpponents
 * spreads over parallel lists, all indexed by the opponent's number.
 */
#include "game/calendar/entry_window.h"

#include <numeric>

#include "framework/render/image.h"
#include "game/calendar/entries.h"
#include "game/calendar/preparation.h"
#include "game/calendar/race_facts_drawing.h"
#include "game/core/app_data.h"
#include "game/core/car.h"
#include "game/core/event_ids.h"
#include "game/core/game_save.h"
#include "game/core/records/character.h"
#include "game/core/records/circuit_data.h"
#include "game/core/records/entry_data.h"
#include "game/core/records/item_data.h"
#include "game/core/records/team_data.h"
#include "game/online/online_team.h"
#include "game/screen/form_text.h"
#include "game/screen/game_form.h"
#include "game/screen/swipe_box.h"
#include "game/screen/time_text.h"
#include "game/staff/economy.h"
#include "game/staff/staff.h"
#include "game/subwindow/script_runner.h"
#include "game/subwindow/sub_form.h"
#include "game/subwindow/window_families.h"
#include "game/subwindow/window_input.h"
#include "game/subwindow/window_pieces.h"
#include "game/subwindow/window_registry.h"

namespace game {
namespace {

// The window closes with this value once an entry or a promotion has gone through; backing out
// passes no value.
constexpr int RESULT_ENTERED = 0;

/// Its opponents come from a search of its own, not from the race list.
bool FetchesOpponents(const SubForm& form) {
    return form.type_ == TYPE_MATCHRACE_ENTRY || form.type_ == TYPE_MATCHRACE_REVANGE;
}

/// The window's start would make the rounds unselectable (`SelectEnable(false)`), and then a tap on a round would never
/// open its circuit's information, which the window's keys offer: the keys are kept and the box stays selectable.
void LayOutRounds(SwipeBox& box, int rounds, int spacing) {
    box.Init(30, 60, rounds, spacing, true);
}

void TYPE_ENTRY_RACE_Init(SubForm& form) {
    // One cell for each event, indexed by its id. ClearNewMarks looks for cells above 0 when the
    // window is left.
    form.list2_ = Array<int>(App().entryData_.Length());
    for (const int id : form.list1_) {
        // Negative codes are opponents and have no event to reset.
        if (id >= 0) App().entryData_[id]->nextCircuit_ = 0;
    }
    if (form.type_ == TYPE_RIVALRACE_ENTRY) form.value1_ = CHANCE_UNKNOWN;
    if (form.type_ != TYPE_ENTRY_GRANDPRIX) return;

    // The first update lays the rounds out, as it does for every new page.
    form.swipeBox_ = Make<SwipeBox>();
    // A grid with one empty row lets the first LoadSeries run its clean-up loop over nothing.
    form.imgCircuits_ = MakeGrid<Ref<Image>>(1, 0);
}

// The search starts with the window, and OnOpponentFoundForEntry receives its result. The update
// closes a window that has no opponents, so the result has to be in place before the update looks.
void TYPE_MATCHRACE_ENTRY_Init(SubForm& form) {
    form.select_ = 0;
    form.ThreadStart(SubForm::THMODE_MATCHRACE_SEARCH2);
}

// ---- Paging ----

void LoadSeries(SubForm& form) {
    // The charts of the series being left are disposed before the grid that holds them is
    // replaced.
    for (const Ref<Image>& chart : form.imgCircuits_[0]) {
        if (chart && !chart->IsDisposed()) chart->Dispose();
    }
    const int rounds = form.entry_->circuits_.Length();
    form.imgCircuits_ = MakeGrid<Ref<Image>>(1, rounds);
    for (int round = 0; round < rounds; round++) {
        form.imgCircuits_[0][round] = form.entry_->GetCircuit(round)->GetChart(true);
    }
    // Up to four rounds are spaced 20 apart, five or more 10 apart.
    LayOutRounds(*form.swipeBox_, rounds, rounds < 5 ? 20 : 10);
    // Dropped so that no text laid out for the former series stays on.
    form.textLay_ = nullptr;
}

void TurnPage(SubForm& form) {
    if (form.list1_.Length() == 0) return;
    form.page_ = StepLeftRight(form.page_, form.list1_.Length());
    // The exchange hands back the former page, so the test holds just on a change. The chance is
    // reset here as well as below because stepping from one opponent to the next leaves the entry
    // null both times and returns early.
    if (std::exchange(form.oldPage_, form.page_) != form.page_) form.value1_ = CHANCE_UNKNOWN;

    const int code = form.list1_[form.page_];
    const Ref<EntryData> entry = code >= 0 ? App().entryData_[code] : nullptr;
    if (entry == form.entry_) return;
    form.entry_ = entry;
    form.value1_ = CHANCE_UNKNOWN;
    // LoadSeries reads the entry without a test, so the pages of a series window must all be
    // events and not opponents.
    if (form.type_ == TYPE_ENTRY_GRANDPRIX) LoadSeries(form);
}

/// True when a round has been touched.
bool ShowTouchedRound(SubForm& form) {
    // Windows without a swipe box have no rounds to touch.
    const int round = form.swipeBox_ ? form.swipeBox_->GetDecide() : SwipeBox::NONE;
    if (round == SwipeBox::NONE) return false;

    const auto info = Make<SubForm>(TYPE_CIRCUIT_INFO);
    info->entry_ = form.entry_;
    info->circuit_ = form.entry_->GetCircuit(round);
    info->arg1_ = form.entry_->id_;
    info->list1_ = Array<int>(form.entry_->circuits_.Length());
    // The information window gets all rounds as its pages, 0, 1, 2 for a series of three, and
    // opens on the touched one.
    std::iota(info->list1_.begin(), info->list1_.end(), 0);
    info->page_ = round;
    form.Push(info);
    // The decision is cleared so that it is not taken a second time when this window goes on.
    form.swipeBox_->CancelDecide();
    return true;
}

void ClearNewMarks(const SubForm& form) {
    // The windows that search for opponents never make this list.
    if (!form.list2_) return;
    for (int id = 0; id < form.list2_.Length(); id++) {
        if (form.list2_[id] > 0) App().entryData_[id]->new_ = false;
    }
}

// ---- Entering ----

void OpenChild(SubForm& form, int type, const Ref<EntryData>& entry) {
    // The child is kept in dialog_ as well as pushed, because TakeChildResult needs it to read the
    // answer.
    form.dialog_ = Make<SubForm>(type);
    form.dialog_->entry_ = entry;
    form.Push(form.dialog_);
}

// The event's text takes three parts parted by tabs: the name, the time until the first round
// opens, and that round's circuit.
void AnnounceEntry(const EntryData& entry, const String& name) {
    const String delay =
        app::GetTimeTextUnit(entry.GetCircuitParam(0)[EntryData::CIRCUIT_OPEN_TIME], true, 1, false, u' ');
    const int event = entry.type_ == EntryData::TYPE_FREE ? EVENT_ENTRY_FREE : EVENT_ENTRY_GP;
    app::ExecEvent(event, Concat(LT(name), "\t", delay, "\t", LT(entry.GetCircuit(0)->name_)));
}

/// Its first round comes due later. `fameCar` may be null.
void EnterSeries(SubForm& form, const Ref<Car>& fameCar) {
    EntryData& series = *form.entry_;
    AnnounceEntry(series, series.name_);
    series.Entry();
    if (fameCar) series.fameCar_ = fameCar;
    ClearNewMarks(form);
    // Saved after the entry, the car and the cleared marks, so that the save holds all three.
    app::AutoSave();
    form.Pop(RESULT_ENTERED);
}

// A series is only announced, since its first round comes later. Any other race is noted as the
// open one and the transport starts at once.
void EnterRace(SubForm& form, EntryData& race) {
    race.Entry();
    ClearNewMarks(form);
    if (race.IsGrandPrix()) {
        AnnounceEntry(race, race.GetName());
    } else {
        SaveInt(SAVEI_OPEN_RACE) = race.id_;
        App().frmGame_->TransportMode();
    }
    form.Pop(RESULT_ENTERED);
}

/// The opponent joins the tables as a team, an event and a person. The journey begins once they have had their say.
void EnterMatch(SubForm& form, const Ref<EntryData>& match, const Ref<TeamData>& team) {
    const Ref<Character> driver = team->onlineTeam_->driver_;
    app::AddTeam(team, true);
    app::AddEntry(match, true);
    app::AddCharacter(driver, true);
    // The match refers to its racer by ids, so the ids of team and driver must be settled by this
    // point.
    match->racers_[0][EntryData::RACER_TEAM] = team->id_;
    match->racers_[0][EntryData::RACER_CHARA] = driver->id_;
    match->Entry();
    // The link goes both ways, but in different forms: the driver holds the team itself, the team
    // holds the driver's id.
    driver->team_ = team;
    team->driver_ = driver->id_;

    SaveInt(SAVEI_TALK_CHARA) = driver->id_;
    app::ExecEvent(EVENT_MATCHRACE_BATTLE1, team->GetName());
    SaveInt(SAVEI_OPEN_RACE) = match->id_;
    // Both result cells are cleared so that no earlier match's outcome is taken for this one's.
    SaveInt(SAVEI_MATCH_RACE_RESULT) = 0;
    SaveInt(SAVEI_MATCH_RACE_RESULT_FIN) = 0;
    App().battleMatchLog_ = form.battleLog_;
    app::AutoSave();
    // The next update tests this flag before anything else, starts the transport and closes the
    // window.
    form.switch1_ = true;
}

ItemData& GetPromotionTicket() {
    return *App().itemData_[ItemData::ID_RACE_LVUP];
}

void Promote(SubForm& form) {
    EntryData& race = *form.entry_;
    // Read before the level goes up, because the message shows the old prize beside the new one.
    const int oldPrize = race.GetPrize(0);
    race.LevelUp(true);
    app::ExecEvent(EVENT_RACE_LEVELUP, Concat(race.GetName(), "\t", YEN(oldPrize), "\t", YEN(race.GetPrize(0))));
    GetPromotionTicket().SubStock(1);
    form.Pop(RESULT_ENTERED);
}

/// True when the child's answer has settled the entry.
bool TakeChildResult(SubForm& form) {
    // Taking the child out of dialog_ makes sure its answer is acted on once. A child closed
    // without a result leaves this window open as it was.
    const Ref<SubForm> child = std::exchange(form.dialog_, nullptr);
    if (!child || child->result_ == SubForm::NO_RESULT) return false;

    // The type is tested before the yes or no, because this child's result is the chosen car's
    // index in the garage and not an answer.
    if (child->type_ == TYPE_FAME_CAR_SELECT) {
        EnterSeries(form, App().garage_.ElementAt(child->result_));
    } else if (child->type_ == TYPE_ENTRY_MACHINE && child->entry_->type_ == EntryData::TYPE_MATCH) {
        EnterMatch(form, child->entry_, child->team_);
    } else if (child->type_ == TYPE_ENTRY_MACHINE) {
        EnterRace(form, *child->entry_);
    } else if (child->result_ != ANSWER_YES) {
        // From here on the child is a question, and anything but yes returns to the window.
        return false;
    } else if (child->dialogId_ == DLGID_RACE_LEVELUP) {
        Promote(form);
    } else {
        // A yes without the promotion's id belongs to the question from ConfirmSeries, which
        // involves no chosen car.
        EnterSeries(form, nullptr);
    }
    return true;
}

void AskToPromote(SubForm& form) {
    const ItemData& ticket = GetPromotionTicket();
    // With no promotion possible or no ticket in stock, the key does nothing.
    if (!form.entry_->levelupPossible_ || ticket.GetStock() < 1) return;
    Ask(form, LT("<0>を使い、\n上位ﾚｰｽへ挑戦します", ticket.name_));
    // Ask leaves its question in dialog_. The id marks it, as TakeChildResult would otherwise take
    // a yes for the entry to a series.
    form.dialog_->dialogId_ = DLGID_RACE_LEVELUP;
}

// An ordinary series needs just a yes. One with FLAG_FAME needs a car from the garage, and its
// second command opens a list instead of entering.
void ConfirmSeries(SubForm& form) {
    if (!form.entry_->Check(EntryData::FLAG_FAME)) {
        Ask(form, LT("<0>に\nｴﾝﾄﾘｰします", form.entry_->name_));
        return;
    }
    if (form.select_ == ENTRYCOMMAND_OTHER) {
        form.Push(Make<SubForm>(TYPE_FAME_LIST));
        return;
    }
    // The explanation runs before the first choice of a car and is skipped once it has been seen.
    if (!app::CheckAlreadyEvent(EVENT_FAMEGP_EXPLAIN)) app::ExecEvent(EVENT_FAMEGP_EXPLAIN);
    if (App().garage_.IsEmpty()) {
        form.Push(LT("車がありません"));
    } else {
        OpenChild(form, TYPE_FAME_CAR_SELECT, form.entry_);
    }
}

void Challenge(SubForm& form, int opponent) {
    // The team takes the next free index as its id but does not join the tables yet. EnterMatch
    // adds it after the child has been confirmed, so backing out leaves the tables as they were.
    const Ref<TeamData> team = TeamData::Create(App().teamData_.Length(), form.matchRaceTeams_[opponent]);
    const auto match = Make<EntryData>(*team, form.matchRaceCircuits_[opponent], form.matchRaceMonies_[opponent],
                                       form.matchRacePrizes_[opponent], nullptr);
    form.dialog_ = Make<SubForm>(TYPE_ENTRY_MACHINE);
    form.dialog_->entry_ = match;
    form.dialog_->team_ = team;
    form.dialog_->battleLog_ = form.battleLog_;
    form.Push(form.dialog_);
}

// ---- One opponent after another ----

void SearchAnother(SubForm& form) {
    // The money is only checked here. BringOpponentIn takes the fee for the next opponent in the
    // list, TakeOpponents the price of a repeated search.
    if (!app::CheckMoney(MATCH_SEARCH_FEE)) {
        form.Push(LT("お金が足りません"), ItemData::ID_MONEY, MATCH_SEARCH_FEE);
    } else if (form.page_ + 1 < form.matchRaceTeams_.Size()) {
        form.page_++;
        form.mode_ = ENTRYMODE_HIDDEN;
        form.frame_ = 5;
        form.value1_ = CHANCE_UNKNOWN;
    } else {
        form.ThreadStart(SubForm::THMODE_MATCHRACE_SEARCH2);
    }
}

// Starting from frame 5, the hidden phase lasts three updates, 6, 7 and 8. The next phase begins
// at 2 and ends one update later at 3, when the keys work again.
void BringOpponentIn(SubForm& form) {
    constexpr int HIDDEN_END = 8;
    constexpr int POP_END = 2;
    form.frame_++;
    if (form.mode_ == ENTRYMODE_HIDDEN && form.frame_ >= HIDDEN_END) {
        form.mode_ = ENTRYMODE_POPPING;
        form.frame_ = POP_END;
        // The fee is taken as the opponent is about to appear, and the save follows at once so
        // that it holds the payment.
        app::SubMoney(MATCH_SEARCH_FEE, true);
        app::AutoSave();
    } else if (form.mode_ == ENTRYMODE_POPPING && form.frame_ > POP_END) {
        form.mode_ = ENTRYMODE_IDLE;
        form.frame_ = 0;
    }
}

void Confirm(SubForm& form) {
    const int opponent = GetShownOpponent(form);
    // This has to be tested before the opponent, because a search window always has one shown and
    // would start the challenge instead.
    if (form.type_ == TYPE_MATCHRACE_ENTRY && form.select_ == ENTRYCOMMAND_OTHER) {
        SearchAnother(form);
    } else if (opponent != -1) {
        Challenge(form, opponent);
    } else if (!form.entry_) {
        // Nothing is on show, as when the list is empty and TurnPage never set an entry, so the
        // key just closes the window.
        form.Pop();
    } else if (form.type_ == TYPE_LVUP_RACE) {
        AskToPromote(form);
    } else if (form.type_ == TYPE_ENTRY_GRANDPRIX) {
        ConfirmSeries(form);
    } else {
        OpenChild(form, TYPE_ENTRY_MACHINE, form.entry_);
    }
}

void TeachCaskets(const SubForm& form) {
    // Opponents have no entry, and a promotion does not enter the race, so neither brings up the
    // explanation.
    if (form.type_ == TYPE_LVUP_RACE || !form.entry_ || form.entry_->caskets_ < 1) return;
    if (!app::CheckAlreadyEvent(EVENT_CASKET_EXPLAIN)) app::ExecEvent(EVENT_CASKET_EXPLAIN);
}

// The order of the steps matters: each one that returns early may have closed this window or put
// another on top, and the steps after it must not act on the same press.
bool TYPE_ENTRY_RACE_Update(SubForm& form) {
    if (form.switch1_) {
        App().frmGame_->TransportMode();
        return form.Pop(RESULT_ENTERED);
    }
    // A search that found nobody closes the window too: it would show nothing, and its decision would race an
    // opponent that the list does not hold.
    if (FetchesOpponents(form) && (!form.matchRaceTeams_ || form.matchRaceTeams_.IsEmpty())) return form.Pop();
    if (TakeChildResult(form)) return true;
    // No keys while the next opponent comes in: a press would race one not shown yet, or pass it over with its fee
    // unpaid.
    if (form.mode_ != ENTRYMODE_IDLE) {
        BringOpponentIn(form);
        return true;
    }

    // Search windows are not paged with left and right, because each further opponent costs a fee
    // and has to go through SearchAnother.
    if (!FetchesOpponents(form)) TurnPage(form);
    TeachCaskets(form);
    if (ShowTouchedRound(form)) return true;
    if (IsDecidePressed()) {
        Confirm(form);
    } else if (IsBackPressed()) {
        ClearNewMarks(form);
        return form.Pop();
    }
    return true;
}

}  // namespace

int GetShownOpponent(const SubForm& form) {
    // In a search window the page is itself the opponent's index; elsewhere the index has to be
    // decoded from the list, and an event or an empty list gives -1.
    if (FetchesOpponents(form)) return form.page_;
    if (form.list1_.Length() == 0 || !IsOpponentCode(form.list1_[form.page_])) return -1;
    return GetOpponentIndex(form.list1_[form.page_]);
}

ShownRound GetShownFirstRound(const SubForm& form) {
    const int opponent = GetShownOpponent(form);
    const bool match = opponent != -1;
    // Without an opponent there must be an entry, since it is read untested. A found opponent's
    // row carries its own weather and temperature, while an event is asked for them; laps and time
    // zone come from the row in both cases.
    const Array<int> cells = match ? form.matchRaceCircuits_[opponent] : form.entry_->GetCircuitParam(0);
    ShownRound round;
    round.circuit = App().circuitData_[cells[EntryData::CIRCUIT_ID]];
    round.weather = match ? cells[EntryData::CIRCUIT_WEATHER] : form.entry_->GetWeather(0);
    round.temperature = match ? cells[EntryData::CIRCUIT_TEMPER] : form.entry_->GetTemperature(0);
    round.timezone = cells[EntryData::CIRCUIT_TIMEZONE];
    // The road depends on the weather, which must be set by now.
    round.road = round.circuit->GetRoad(round.weather);
    round.laps = cells[EntryData::CIRCUIT_LAPS];
    return round;
}

namespace {

/// The price of searching again.
constexpr int SEARCH_AGAIN_COST = 500;

// The row is read here by the columns of MatchSearchResult, while GetShownFirstRound reads the
// same rows by those of EntryData, so the two sets of columns must agree.
int GetChanceAgainst(const Ref<OnlineTeam>& team, const Array<int>& circuit) {
    const int weather = circuit[MatchSearchResult::CIRCUIT_WEATHER];
    const int road = App().circuitData_[circuit[MatchSearchResult::CIRCUIT_ID]]->GetRoad(weather);
    return app::GetWinningPercentage(nullptr, team, road, weather, circuit[MatchSearchResult::CIRCUIT_TEMPERATURE],
                                     circuit[MatchSearchResult::CIRCUIT_TIMEZONE], nullptr, nullptr);
}

bool OnOpponentFoundForEntry(SubForm& form) {
    constexpr int MODE_SHOW_OPPONENT = 2;
    TakeOpponents(form);
    form.list1_ = Array<int>{FIRST_OPPONENT_CODE};
    form.mode_ = MODE_SHOW_OPPONENT;
    form.frame_ = 1;
    // A new search replaces the list, so the page goes back to its first opponent.
    form.page_ = 0;
    form.value1_ = -1;
    return SubForm::GO_ON;
}

/// The lottery's pictures that the window showed are let go with it.
void ReleaseLotteryPackage(SubForm& /*form*/) {
    ReleasePackage(App().resLottery_);
}

}  // namespace

void TakeOpponents(SubForm& form) {
    // A list from an earlier search means that this one was a repeat and has its price; the first
    // search is free. The test must come before the list is replaced below.
    if (form.matchRaceTeams_) {
        app::SubMoney(SEARCH_AGAIN_COST, true);
        app::AutoSave();
    }

    const auto& found = Get<MatchSearchResult>(form.thResult_);
    form.matchRaceTeams_ = found.teams;
    form.matchRaceCircuits_ = found.circuits;
    form.matchRacePrizes_ = found.prizes;
    form.matchRaceMonies_ = found.monies;
    form.matchFuels_ = Vector<int>();
    form.matchWinningPer_ = Vector<int>();
    // One chance is added for each team in the same order, so that a single index fits all the
    // lists.
    for (int i = 0; i < found.teams.Size(); i++) {
        form.matchWinningPer_.Add(GetChanceAgainst(found.teams[i], found.circuits[i]));
    }
}

// All six types share the update, which tells them apart by type_. The series window differs in
// its drawing and the two search windows in their start.
void RegisterEntryRaceWindows(WindowRegistry& windows) {
    constexpr auto UPDATE = TYPE_ENTRY_RACE_Update;
    windows.Add({TYPE_ENTRY_RACE, TYPE_LVUP_RACE, TYPE_RIVALRACE_ENTRY},
                {.init = TYPE_ENTRY_RACE_Init, .draw = TYPE_ENTRY_RACE_Draw, .update = UPDATE});
    windows.Add(TYPE_ENTRY_GRANDPRIX,
                {.init = TYPE_ENTRY_RACE_Init, .draw = TYPE_ENTRY_GRANDPRIX_Draw, .update = UPDATE});
    windows.Add({TYPE_MATCHRACE_ENTRY, TYPE_MATCHRACE_REVANGE},
                {.init = TYPE_MATCHRACE_ENTRY_Init, .draw = TYPE_ENTRY_RACE_Draw, .update = UPDATE});
    windows.AddFinish({TYPE_ENTRY_RACE}, ReleaseLotteryPackage);
    // Ties the end of the background search to the function that takes its result.
    windows.AddJobResult(SubForm::THMODE_MATCHRACE_SEARCH2, OnOpponentFoundForEntry);
}

}  // namespace game
