/*
 * Builds and runs the window in which the player picks a race, series, match or licence, and sets
 * up the notice of a new race. Init lays out the rows of each tab once, and list1_ then follows
 * the page on show. Each update first takes the answer of a closed child window, then turns the
 * page, and last handles decide and back. The search for opponents runs as a job of the same form,
 * and OnOpponentsFoundForList puts its result into the match page. RegisterEntryListWindows
 * connects these functions to their window types.
 */
#include "game/calendar/entry_list_window.h"

#include <algorithm>
#include <functional>
#include <numeric>
#include <optional>
#include <vector>

#include "framework/render/resource_manager.h"
#include "game/calendar/entries.h"
#include "game/calendar/entry_record.h"
#include "game/calendar/entry_window.h"
#include "game/calendar/preparation.h"
#include "game/calendar/race_facts_drawing.h"
#include "game/calendar/racer_choice.h"
#include "game/core/app_data.h"
#include "game/core/car.h"
#include "game/core/event_ids.h"
#include "game/core/game_flags.h"
#include "game/core/records/character.h"
#include "game/core/records/circuit_data.h"
#include "game/core/records/entry_data.h"
#include "game/core/records/item_data.h"
#include "game/core/records/license_data.h"
#include "game/core/resources/sound.h"
#include "game/core/util.h"
#include "game/screen/form_text.h"
#include "game/screen/game_form.h"
#include "game/staff/economy.h"
#include "game/staff/touch_guides.h"
#include "game/subwindow/script_runner.h"
#include "game/subwindow/shared_hooks.h"
#include "game/subwindow/sub_form.h"
#include "game/subwindow/window_families.h"
#include "game/subwindow/window_input.h"
#include "game/subwindow/window_registry.h"

namespace game {
namespace {

constexpr int RESULT_ENTERED = 0;

// ---- The pages ----

/// Later lines of the table come first. The search row stays last.
Array<int> SortEntries(const Array<int>& rows) {
    // The rows before the search row are used as indices into entryData_, so they must all be
    // event ids. Without a search row the whole array is sorted. Events with equal sort_ keep the
    // order in which they came.
    const auto end = std::ranges::find(rows, ENTRYROW_SEARCH);
    std::ranges::stable_sort(rows.begin(), end, std::greater{}, [](int id) { return App().entryData_[id]->sort_; });
    return rows;
}

Array<int> ListRaces() {
    std::vector<int> rows;
    const auto isOffered = [](const Ref<LicenseData>& license) {
        return license && license->state_ == LicenseData::STATE_FINDED;
    };
    // However many licences are on offer, they share one row at the top. The special and
    // collaboration races follow in the order in which they are found, as the sorting covers the
    // normal entries alone.
    if (std::ranges::any_of(App().licenseData_, isOffered)) rows.push_back(ENTRYROW_LICENSE);
    std::ranges::copy(app::GetSpecialEntries(), std::back_inserter(rows));
    for (const Ref<EntryData>& entry : App().entryData_) {
        if (entry && entry->type_ == EntryData::TYPE_COLLABO_RACE && entry->state_ == EntryData::STATE_FINDED)
            rows.push_back(entry->id_);
    }
    std::ranges::copy(SortEntries(app::GetNormalEntries()), std::back_inserter(rows));
    return Array<int>::From(rows);
}

Array<int> ListStandings() {
    // One row more than there are teams: with 10 teams the rows run from -1, the heading, to 9,
    // and the others are indices into temas_.
    const Array<int> rows(GetEnteredSeries().record_->temas_.Length() + 1);
    std::iota(rows.begin(), rows.end(), ENTRYROW_HEADING);
    return rows;
}

Array<int> ListRows(int tab) {
    switch (tab) {
        case ENTRYPAGE_RACES:
            return ListRaces();
        case ENTRYPAGE_GRANDPRIX:
            return SortEntries(app::GetGrandPrixEntries());
        case ENTRYPAGE_MATCH:
            return SortEntries(app::GetMatchEntries());
        default:
            return ListStandings();
    }
}

Array<int> ListTabs() {
    std::vector<int> tabs = {ENTRYPAGE_RACES};
    // A saved value of -1 means that no series has been entered. The list of series and the
    // standings thus exclude each other, and ListStandings is reached with a series to read.
    if (app::Check(app::FLAG_GRANDPRIX))
        tabs.push_back(SaveInt(SAVEI_ENTRY_GRANDPRIX) == -1 ? ENTRYPAGE_GRANDPRIX : ENTRYPAGE_STANDINGS);
    if (app::Check(app::FLAG_MATCHRACE | app::FLAG_RIVAL)) tabs.push_back(ENTRYPAGE_MATCH);
    return Array<int>::From(tabs);
}

// Adds up the fuel for the first round over the racers that would be entered automatically,
// skipping those without a car. Negative rows are not events and need none.
int GetFuelNeed(int row) {
    if (row < 0) return 0;
    const Ref<EntryData> entry = App().entryData_[row];
    int need = 0;
    for (const Array<int>& racer : GetAutoEntryRacers(entry)) {
        if (const Ref<Car> car = GetRacerCar(racer)) need += entry->GetFuelCost(0, *car);
    }
    return need;
}

Array<int> ListFuelNeeds(const Array<int>& rows) {
    const Array<int> needs(rows.Length());
    std::ranges::transform(rows, needs.begin(), GetFuelNeed);
    return needs;
}

/// Returns the event that tells how the team has caught up with the rival, if it has.
std::optional<int> UpdateChance(const Ref<EntryData>& race) {
    constexpr int EVEN = 50;
    constexpr int SURE = 90;
    const int now = app::GetWinningPercentage(race, nullptr, nullptr);
    // At the first measurement there is no earlier chance, so the present one stands in and no
    // event is due. Going from 45 to 92 passes both marks and returns EVENT_RIVAL_LEAD2 alone, as
    // the higher mark is tested first.
    const int before = race->highWinningPercent_ == 0 ? now : race->highWinningPercent_;
    race->winningPercent_ = race->highWinningPercent_ = now;
    if (before < SURE && now >= SURE) return EVENT_RIVAL_LEAD2;
    if (before < EVEN && now >= EVEN) return EVENT_RIVAL_LEAD1;
    return std::nullopt;
}

void UpdateRivals(const Array<int>& rows) {
    std::optional<int> due;
    String rival;
    // Every rival's chance is brought up to date, but one event at most is shown: if several
    // rivals pass a mark at once, the last in the list is named.
    for (const int row : rows) {
        if (row < 0 || App().entryData_[row]->type_ != EntryData::TYPE_RIVAL) continue;
        if (const std::optional<int> event = UpdateChance(App().entryData_[row])) {
            due = event;
            rival = GetRivalDriver(*App().entryData_[row])->name_;
        }
    }
    if (due) app::ExecEvent(*due, rival);
}

/// The level-up list: one page of the races handed over, sorted, and nothing else.
void InitLevelUpList(SubForm& form) {
    form.tabs_ = {ENTRYPAGE_RACES};
    form.qlist1_ = {SortEntries(form.list1_)};
    // GetRowColor looks up the fuel of each row on the races page, so this list needs an array of
    // matching length as well.
    form.State<EntryListState>().qlist2_ = {Array<int>(form.list1_.Length())};
}

void TYPE_ENTRY_LIST_Init(SubForm& form) {
    constexpr int ARG_SHOW_MATCHES = 1;
    if (form.type_ == TYPE_LVUP_RACE_LIST) {
        InitLevelUpList(form);
        return;
    }
    form.tabs_ = ListTabs();
    form.qlist1_ = Array<Array<int>>(form.tabs_.Length());
    form.State<EntryListState>().qlist2_ = Array<Array<int>>(form.tabs_.Length());
    for (int page = 0; page < form.tabs_.Length(); page++) {
        const int tab = form.tabs_[page];
        form.qlist1_[page] = ListRows(tab);
        // Standings rows are places, not event ids. Place 3 would otherwise be taken for event 3,
        // both for its fuel and as a rival.
        if (tab == ENTRYPAGE_STANDINGS) continue;
        form.State<EntryListState>().qlist2_[page] = ListFuelNeeds(form.qlist1_[page]);
        UpdateRivals(form.qlist1_[page]);
        if (tab == ENTRYPAGE_MATCH && form.arg1_ == ARG_SHOW_MATCHES) form.page_ = page;
    }
    form.list1_ = form.qlist1_[form.page_];
    if (!app::CheckAlreadyEvent(EVENT_ENTRY_EXPL)) app::ExecEvent(EVENT_ENTRY_EXPL);
}

// ---- Input ----

int GetEntryWindowType(const SubForm& list, int row) {
    // Opponent codes are negative and must be sorted out before the row is used as an index into
    // entryData_.
    if (IsOpponentCode(row)) return TYPE_RIVALRACE_ENTRY;
    const EntryData& entry = *App().entryData_[row];
    if (entry.IsGrandPrix()) return TYPE_ENTRY_GRANDPRIX;
    if (entry.type_ == EntryData::TYPE_RIVAL) return TYPE_RIVALRACE_ENTRY;
    return list.type_ == TYPE_LVUP_RACE_LIST ? TYPE_LVUP_RACE : TYPE_ENTRY_RACE;
}

void SelectRaceOf(SubForm& form, const SubForm& entryWindow) {
    // The player may have paged on in the entry window, so the list moves its selection to the
    // race last shown there. If that row is no longer in the list, the selection stays.
    const int row = Util::Search(form.list1_, entryWindow.list1_[entryWindow.page_]);
    if (row != -1) form.select_ = row;
    form.ScrollUpdate(form.list1_.Length(), GetRowsShown(form.tabs_[form.page_]));
}

void TurnPage(SubForm& form) {
    form.page_ = StepLeftRight(form.page_, form.tabs_.Length());
    form.list1_ = form.qlist1_[form.page_];
    // Stores the new page and compares it with the old in one step; selection and scrolling are
    // reset on a real change of page alone.
    if (std::exchange(form.oldPage_, form.page_) == form.page_) return;

    form.select_ = 0;
    form.scrollValue_ = 0;
    // Guards against an unasked fee: a search that found nobody is a result too, for a search started again on
    // turning to the page would be a later one, charged even where the money is below the fee.
    if (form.tabs_[form.page_] == ENTRYPAGE_MATCH && !form.matchRaceCircuits_) {
        form.ThreadStart(SubForm::THMODE_MATCHRACE_SEARCH);
        app::ClearTouchGuide(TGUIDE_MATCHRACE);
    }
}

void Search(SubForm& form) {
    // Without matchRaceCircuits_ there has been no result yet, and that first search starts
    // without a look at the money. Later ones are refused when the fee cannot be paid.
    if (form.matchRaceCircuits_ && !app::CheckMoney(MATCH_SEARCH_FEE)) {
        form.Push(LT("お金が足りません"), ItemData::ID_MONEY, MATCH_SEARCH_FEE);
    } else {
        form.ThreadStart(SubForm::THMODE_MATCHRACE_SEARCH);
    }
}

void StopSearch(SubForm& form) {
    if (IsSearchingOpponents(form)) form.ThreadInterrupt();
}

void ConfirmRow(SubForm& form) {
    const int row = form.list1_[form.select_];
    // While a search runs, the opponents on show are about to be replaced, and a second search
    // must not start. Rival races on the same page can still be opened.
    if (IsSearchingOpponents(form) && (row == ENTRYROW_SEARCH || IsOpponentCode(row))) return;
    if (row == ENTRYROW_SEARCH) {
        Search(form);
        return;
    }
    form.dialog_ = row == ENTRYROW_LICENSE ? Make<SubForm>(TYPE_LICENSE) : MakeEntryWindow(form);
    // This window takes over the list's opponents, so a search still running is ended before it
    // opens. The other windows leave the search alone.
    if (form.dialog_->type_ == TYPE_RIVALRACE_ENTRY) StopSearch(form);
    form.Push(form.dialog_);
}

bool TYPE_ENTRY_LIST_Update(SubForm& form) {
    // Taking the child out of dialog_ makes sure that its answer is handled once. An entry made
    // there closes this list too, with the same result.
    if (const Ref<SubForm> child = std::exchange(form.dialog_, nullptr)) {
        if (child->result_ == RESULT_ENTERED) return form.Pop(RESULT_ENTERED);
        if (child->type_ != TYPE_LICENSE) SelectRaceOf(form, *child);
    }
    TurnPage(form);
    const int tab = form.tabs_[form.page_];
    if (tab == ENTRYPAGE_MATCH) app::ClearTouchGuide(TGUIDE_MATCHRACE);
    if (tab != ENTRYPAGE_STANDINGS) form.ScrollControl(form.list1_.Length(), GetRowsShown(tab));

    if (IsDecidePressed()) {
        if (tab == ENTRYPAGE_STANDINGS) {
            App().frmGame_->ProgramMode();
        } else if (form.list1_.Length() > 0) {
            // Reached with at least one row, since ConfirmRow indexes list1_ without a test of its
            // own.
            ConfirmRow(form);
        }
    } else if (IsBackPressed()) {
        StopSearch(form);
        return form.Pop();
    }
    return true;
}

// ---- The notice of a new race ----

void TYPE_NEW_ENTRY_Init(SubForm& form) {
    form.circuit_ = form.entry_->GetCircuit(EntryData::NEXT_ROUND);
    form.imgCircuits_ = MakeGrid<Ref<Image>>(1, 1);
    form.imgCircuits_[0][0] = form.circuit_->GetChart(false);
    form.resEvents_ = Array<Ref<ResourceManager>>(SubForm::EVENT_END);
    form.eventIds_ = {SubForm::EVENT_SPECIAL};
    form.SetEvent(0);
    form.jingle_ = RESSOUND_SUCCESS;
    GetDefaultCarDriver(form.car_, form.chara_);
}

/// The match page keeps its races, and gets the new opponents in place of the old, and then the search button.
Array<int> MakeMatchPage(const Array<int>& oldRows, int opponents) {
    std::vector<int> rows;
    // Drops the old opponents and the search row, both negative. Rows 12, 30, one opponent and
    // search become, with two new opponents, 12, 30, FIRST_OPPONENT_CODE, FIRST_OPPONENT_CODE - 1
    // and search.
    std::ranges::copy_if(oldRows, std::back_inserter(rows), [](int row) { return row >= 0; });
    for (int i = 0; i < opponents; i++) {
        rows.push_back(FIRST_OPPONENT_CODE - i);
    }
    rows.push_back(ENTRYROW_SEARCH);
    return Array<int>::From(rows);
}

bool OnOpponentsFoundForList(SubForm& form) {
    TakeOpponents(form);
    const auto tab = std::ranges::find(form.tabs_, ENTRYPAGE_MATCH);
    if (tab == form.tabs_.end()) return SubForm::GO_ON;

    const auto page = tab - form.tabs_.begin();
    // The fuel in qlist2_ is not rebuilt and no longer matches these rows, which does no harm as
    // long as row colours consult it on the races page alone.
    form.qlist1_[page] = MakeMatchPage(form.qlist1_[page], form.matchRaceTeams_.Size());
    if (page == form.page_) {
        form.list1_ = form.qlist1_[page];
        // The new page may be shorter than the old. It holds the search row at least, so the
        // selection cannot fall below 0.
        form.select_ = std::min(form.select_, form.list1_.Length() - 1);
        form.ScrollUpdate(form.list1_.Length(), GetRowsShown(ENTRYPAGE_MATCH), form.select_);
    }
    return SubForm::GO_ON;
}

}  // namespace

bool IsSearchingOpponents(const SubForm& form) {
    return form.thState_ == SubForm::THSTATE_RUN && form.thMode_ == SubForm::THMODE_MATCHRACE_SEARCH;
}

// Call this with a series entered: a saved value of -1 is no index.
EntryData& GetEnteredSeries() {
    return *App().entryData_[SaveInt(SAVEI_ENTRY_GRANDPRIX)];
}

Ref<SubForm> MakeEntryWindow(const SubForm& list) {
    const int selected = list.list1_[list.select_];
    const auto window = Make<SubForm>(GetEntryWindowType(list, selected));
    // The entry window's own description holds: its pages are the list's entry ids (and, for a match, its team
    // rows), not the page's whole list with the licence and search rows that the list's table hands over.
    std::vector<int> pages;
    std::ranges::copy_if(list.list1_, std::back_inserter(pages),
                         [](int row) { return row >= 0 || IsOpponentCode(row); });
    window->list1_ = Array<int>::From(pages);
    window->page_ = Util::Search(window->list1_, selected);
    // Races and series need nothing but the pages. A match also needs the found teams with their
    // circuits, prizes and monies, which belong together by index and so are handed over as a set.
    if (window->type_ != TYPE_RIVALRACE_ENTRY) return window;

    if (selected >= 0) window->entry_ = App().entryData_[selected];
    window->matchRaceTeams_ = list.matchRaceTeams_;
    window->matchRaceCircuits_ = list.matchRaceCircuits_;
    window->matchRacePrizes_ = list.matchRacePrizes_;
    window->matchRaceMonies_ = list.matchRaceMonies_;
    return window;
}

void RegisterEntryListWindows(WindowRegistry& windows) {
    windows.AddTraits({TYPE_NEW_ENTRY}, {.labels = {SOFT_NONE, SOFT_NONE}});
    windows.Add(TYPE_ENTRY_LIST,
                {.init = TYPE_ENTRY_LIST_Init, .draw = TYPE_ENTRY_LIST_Draw, .update = TYPE_ENTRY_LIST_Update});
    // Shares its functions with the ordinary list; they tell the two apart by the form's type_.
    windows.Add(TYPE_LVUP_RACE_LIST,
                {.init = TYPE_ENTRY_LIST_Init, .draw = TYPE_ENTRY_LIST_Draw, .update = TYPE_ENTRY_LIST_Update});
    windows.Add(TYPE_NEW_ENTRY,
                {.init = TYPE_NEW_ENTRY_Init, .draw = TYPE_GETITEM_Draw, .update = TYPE_GETITEM_Update});
    windows.AddJobResult(SubForm::THMODE_MATCHRACE_SEARCH, OnOpponentsFoundForList);
}

}  // namespace game
