/*
 * Runs the window in which the player pairs crews with cars and sends them to a race, both when
 * entering an event and before its next round or a retry. The pairs live in `qlist1_`, one row per
 * racer, and the cursor walks over their cells and then the start button. Choices and questions
 * open as child windows, whose results the next update takes from `dialog_`. Starting passes
 * through warnings to DecideRaceEntry, which writes the racers to the save; if the server must be
 * told first, the window stays open and the job's handler finishes the entry.
 */
#include "game/calendar/race_ready_window.h"

#include <algorithm>
#include <vector>

#include "game/calendar/preparation.h"
#include "game/calendar/racer_choice.h"
#include "game/cars/garage.h"
#include "game/core/app_data.h"
#include "game/core/car.h"
#include "game/core/event_ids.h"
#include "game/core/game_save.h"
#include "game/core/game_tables.h"
#include "game/core/records/circuit_data.h"
#include "game/core/records/entry_data.h"
#include "game/core/records/item_data.h"
#include "game/core/save_slots.h"
#include "game/core/soft_labels.h"
#include "game/core/util.h"
#include "game/online/server_data.h"
#include "game/screen/form_text.h"
#include "game/staff/economy.h"
#include "game/staff/group.h"
#include "game/subwindow/script_runner.h"
#include "game/subwindow/sub_form.h"
#include "game/subwindow/window_families.h"
#include "game/subwindow/window_input.h"
#include "game/subwindow/window_registry.h"

namespace game {
namespace {

// Left in `result_` when the racers have been written to the save, so an opener can tell this from
// a window that was merely closed.
constexpr int RESULT_DECIDED = 1;
constexpr int RESULT_RETRY_ABANDONED = 0;
/// The result of the car choice that empties the row.
constexpr int RESULT_CAR_TAKEN_OUT = -99;

// An entry window comes with its event already set and shows the first round; the others load the
// open race from the save and show the next round. The cursor is set last because the start
// position depends on the number of rows.
void TYPE_RACE_READY_Init(SubForm& form) {
    const bool entering = form.type_ == TYPE_ENTRY_MACHINE;
    if (!entering) form.entry_ = App().entryData_[SaveInt(SAVEI_OPEN_RACE)];
    form.qlist1_ = GetAutoEntryRacers(form.entry_);
    form.circuit_ = form.entry_->GetCircuit(entering ? 0 : EntryData::NEXT_ROUND);
    form.list1_ = {0, GetStartPosition(form)};
}

// ---- Choosing crews and cars ----

bool IsInOtherRow(const SubForm& form, int row, int column, int value) {
    // With a single row there is no other one, so nothing is taken; with two, `1 - row` turns 0
    // into 1 and 1 into 0.
    return form.qlist1_.Length() == 2 && form.qlist1_[1 - row][column] == value;
}

/// Opens on `current` if that is among the candidates.
void OpenChoice(SubForm& form, int type, int row, const std::vector<int>& candidates, int current) {
    const auto choice = Make<SubForm>(type);
    choice->list1_ = Array<int>::From(candidates);
    choice->page_ = std::max(Util::Search(choice->list1_, current), 0);
    // The row travels with the child, as TakeChildResult needs it to know where the answer
    // belongs.
    choice->arg1_ = row;
    choice->entry_ = form.entry_;
    choice->team_ = form.team_;
    choice->car_ = GetRacerCar(form.qlist1_[row]);
    if (type == TYPE_RACE_MACHINE) {
        choice->circuit_ = form.circuit_;
        choice->group_ = GetRacerCrew(form.qlist1_[row]);
    }
    form.dialog_ = choice;
    form.Push(choice);
}

void ChooseCrew(SubForm& form, int row) {
    std::vector<int> crews;
    for (const Ref<Group>& crew : App().groups_) {
        // A crew without a driver cannot race, and one crew cannot fill both rows.
        if (crew->driver_ != -1 && !IsInOtherRow(form, row, RACERROW_CREW, crew->id_)) crews.push_back(crew->id_);
    }
    if (crews.empty()) {
        form.Push(LT("ドライバーがいません"));
    } else {
        OpenChoice(form, TYPE_RACE_GROUP, row, crews, form.qlist1_[row][RACERROW_CREW]);
    }
}

bool IsCarOffered(const SubForm& form, int row, const Ref<Car>& car) {
    // A hall of fame race offers its own car and no other, even when that car cannot enter;
    // TryToStart stops it later.
    if (form.entry_->Check(EntryData::FLAG_FAME)) return car == form.entry_->fameCar_;
    if (form.type_ == TYPE_RACE_READY_RETRY && car->state_ == Car::STATE_ANALYSIS) return false;
    return !IsInOtherRow(form, row, RACERROW_CAR, car->id_) && car->CanEntry(nullptr);
}

void ChooseCar(SubForm& form, int row) {
    const Vector<Ref<Car>>& garage = App().garage_;
    std::vector<int> places;
    for (int place = 0; place < garage.Size(); place++) {
        if (IsCarOffered(form, row, garage[place])) places.push_back(place);
    }
    if (places.empty()) {
        form.Push(LT("出走可能なマシンがありません"));
    } else {
        // Candidates are places in the garage, not car ids, so the current car is turned into its
        // place too.
        OpenChoice(form, TYPE_RACE_MACHINE, row, places, garage.IndexOf(GetRacerCar(form.qlist1_[row])));
    }
}

// `result` is a place in the garage, while the row stores the car's id. The saved flag records per
// row whether the player emptied it on purpose, and choosing a car clears it.
void TakeChosenCar(SubForm& form, int row, int result) {
    const bool takenOut = result == RESULT_CAR_TAKEN_OUT;
    form.qlist1_[row][RACERROW_CAR] = takenOut ? RACERROW_EMPTY : App().garage_[result]->id_;
    SaveInt(At(CAR_TAKEN_OUT_SLOTS, row)) = takenOut ? 1 : 0;
}

// Rows hold ids, which may outlive their cars. Clearing them on each update, before input is
// handled, keeps later steps from working with a car that is gone.
void DropLostCars(SubForm& form) {
    for (const Array<int>& row : form.qlist1_) {
        if (!GetRacerCar(row)) row[RACERROW_CAR] = RACERROW_EMPTY;
    }
}

// ---- Starting ----

std::vector<Array<int>> GetReadyRacers(const SubForm& form) {
    // Half-filled rows are skipped and order is kept, so the result may be shorter than `qlist1_`,
    // or empty, and its first element need not be row 0.
    std::vector<Array<int>> racers;
    for (const Array<int>& row : form.qlist1_) {
        if (IsCompleteRacer(row) && GetRacerCar(row)) racers.push_back(row);
    }
    return racers;
}

const char* DescribeWhatIsMissing(const SubForm& form) {
    const auto anyHas = [&](int column) {
        return std::ranges::any_of(form.qlist1_, [&](const Array<int>& row) { return row[column] != RACERROW_EMPTY; });
    };
    // Equal answers mean that both kinds are absent or that both exist but in different rows: a
    // crew alone in row 0 and a car alone in row 1 also lead to the general message.
    if (anyHas(RACERROW_CREW) == anyHas(RACERROW_CAR)) return "出場するﾏｼﾝとﾚｰｻｰを\n設定してください";
    return anyHas(RACERROW_CREW) ? "出場するマシンが\n設定されていません" : "出場するレーサーが\n設定されていません";
}

/// Once in a game; true when it has warned.
bool WarnOfRoad(const EntryData& entry, const Car& car) {
    const int road = entry.GetRoad(EntryData::NEXT_ROUND);
    // A grip of 100 passes, 99 warns. The warning uses up this attempt, so the player has to press
    // start again.
    if (app::CheckAlreadyEvent(EVENT_BAD_ROAD_GRIP) || GetRoadGrip(car, road) >= 100) return false;
    app::ExecEvent(EVENT_BAD_ROAD_GRIP, Concat(entry.GetCircuit(EntryData::NEXT_ROUND)->name_, "\t",
                                               At(app::ROADNAMES, road), "\t", car.name_));
    return true;
}

/// True when the fuel does not last, and the player has been asked what to do.
bool WarnOfFuel(SubForm& form) {
    constexpr int BUTTON_BACK = 1;
    const int need = GetEntryFuelCost(form);
    const int stock = app::GetFuel();
    if (stock >= need) return false;

    // With a need of 30, a stock of 20 asks whether to go anyway, and a yes reaches Depart through
    // the dialog's id. A stock of 0 gives a plain message without that id, so it offers no way to
    // start.
    if (stock < 1) {
        form.Push(LT("燃料がありません"), ItemData::ID_FUEL, need);
    } else {
        form.Push(LT("燃料不足の影響で、\n最高速度が下がります"), "出走する\t戻る", BUTTON_BACK);
        form.dialog_->dialogId_ = DLGID_LACK_FUEL_RACE;
    }
    return true;
}

/// True when the window has closed for the race.
bool Depart(SubForm& form) {
    // False means that a server job is running; the window must stay open for the handler that
    // completes the entry.
    if (!DecideRaceEntry(form, false)) return false;
    form.Pop();
    return true;
}

// The checks run in order and the first that speaks ends the attempt, so the road and fuel
// warnings do not appear together. Road grip and the broken fame car are judged by the first ready
// car alone, fuel by all ready cars.
void TryToStart(SubForm& form) {
    const std::vector<Array<int>> racers = GetReadyRacers(form);
    if (racers.empty()) {
        form.Push(LT(DescribeWhatIsMissing(form)));
        return;
    }
    const Ref<Car> lead = GetRacerCar(racers.front());
    if (form.entry_->Check(EntryData::FLAG_FAME) && !lead->CanEntry(nullptr)) {
        form.Push(LT("<0>は壊れてます\n修理しましょう", lead->name_));
    } else if (!WarnOfRoad(*form.entry_, *lead) && !WarnOfFuel(form)) {
        Depart(form);
    }
}

/// True when the server has to be told first.
bool StartServerJob(SubForm& form) {
    // A match goes to the server even from a retry window, hence this test comes before the one
    // that exempts retries.
    if (form.entry_->type_ == EntryData::TYPE_MATCH) {
        form.ThreadStart(SubForm::THMODE_MATCHRACE_START);
        return true;
    }
    if (form.type_ == TYPE_RACE_READY_RETRY || !ServerData::GetInstance().IsSendRequired()) return false;
    form.ThreadStart(SubForm::THMODE_SERVER_UPDATE);
    return true;
}

// ---- The other commands ----

void OfferFuel(SubForm& form) {
    const bool dry = app::GetFuel() < 1;
    if (form.type_ == TYPE_ENTRY_MACHINE) {
        app::ExecEvent(dry ? EVENT_ZERO_FUEL_ENTRY : EVENT_LACK_FUEL_ENTRY);
    } else {
        app::ExecEvent(dry ? EVENT_ZERO_FUEL_RACE : EVENT_LACK_FUEL_RACE);
    }
    // A full tank gets the explanation but no question about buying.
    if (app::GetFuel() >= app::GetFuelMax()) return;
    Ask(form, LT("燃料を購入しに行きますか？"));
    form.dialog_->dialogId_ = DLGID_ITEMSHOP;
}

void OpenFuelShop(SubForm& form) {
    const auto shop = Make<SubForm>(TYPE_ITEM_SHOP);
    shop->arg1_ = 1;
    form.Push(shop);
}

void ShowCircuit(SubForm& form) {
    const auto info = Make<SubForm>(TYPE_CIRCUIT_INFO);
    info->entry_ = form.entry_;
    info->circuit_ = form.circuit_;
    form.Push(info);
}

// The question gets no `dialogId_`: TakeChildResult treats a yes without a known id as consent to
// retire.
void AskToRetire(SubForm& form) {
    const String question = form.entry_->IsGrandPrix()
                                ? LT("<0>の途中ですが、\n参加を中止しますか？", form.entry_->GetName())
                                : LT("<0>への出場\nを棄権しますか？", form.circuit_->name_);
    Ask(form, question, ANSWER_NO);
}

void Retire(SubForm& form) {
    // Abandoning a retry just reports back to the opener; the event itself is not retired.
    if (form.type_ == TYPE_RACE_READY_RETRY) {
        form.Pop(RESULT_RETRY_ABANDONED);
        return;
    }
    app::ExecEvent(form.entry_->IsGrandPrix() ? EVENT_RETIRE_GPEND : EVENT_RETIRE_END, LT(form.entry_->GetName()));
    form.entry_->Retire();
    SaveInt(SAVEI_ALL_RETIRE) = 1;
    form.Pop();
}

/// True when the lesson has begun.
bool TeachSecondCar() {
    if (app::CheckAlreadyEvent(EVENT_FIRST_2ND_CAR)) return false;
    const int cars = app::GetCars().Size();
    if (cars > 1) app::ExecEvent(EVENT_FIRST_2ND_CAR, String::Of(cars));
    return cars > 1;
}

/// True when an answer has closed the window.
bool TakeChildResult(SubForm& form) {
    // Clearing `dialog_` while reading it makes sure that an answer is acted on once.
    const Ref<SubForm> child = std::exchange(form.dialog_, nullptr);
    if (!child || child->result_ == SubForm::NO_RESULT) return false;
    if (child->type_ == TYPE_RACE_MACHINE) {
        TakeChosenCar(form, child->arg1_, child->result_);
        return false;
    }
    if (child->type_ == TYPE_RACE_GROUP) {
        form.qlist1_[child->arg1_][RACERROW_CREW] = child->result_;
        return false;
    }
    if (child->result_ != ANSWER_YES) return false;

    if (child->dialogId_ == DLGID_ITEMSHOP) {
        OpenFuelShop(form);
        return false;
    }
    if (child->dialogId_ == DLGID_LACK_FUEL_RACE) return Depart(form);
    Retire(form);
    return true;
}

void Confirm(SubForm& form) {
    const int cursor = GetReadyCursor(form);
    // This test must come first: the start position is a multiple of RACERROW_END, so the division
    // below would read it as a cell of a row that does not exist.
    if (cursor == GetStartPosition(form)) {
        TryToStart(form);
    } else if (cursor % RACERROW_END == RACERROW_CREW) {
        ChooseCrew(form, cursor / RACERROW_END);
    } else {
        ChooseCar(form, cursor / RACERROW_END);
    }
}

bool TYPE_RACE_READY_Update(SubForm& form) {
    // While the lesson begins, a child's result stays in `dialog_` for the next update. Once an
    // answer has closed the window, no input may be handled.
    if (TeachSecondCar() || TakeChildResult(form)) return true;
    DropLostCars(form);
    // The extra position is the start button, which follows the last cell.
    GetReadyCursor(form) = StepUpDown(GetReadyCursor(form), GetStartPosition(form) + 1);

    if (IsDecidePressed()) {
        Confirm(form);
    } else if (IsKeyPressed(Canvas::KEY_USER1)) {
        OfferFuel(form);
    } else if (IsKeyPressed(Canvas::KEY_USER2)) {
        ChooseCar(form, form.select2_);
    } else if (app::IsPushSoftLabel(SOFT_CIRCUIT)) {
        ShowCircuit(form);
    } else if (app::IsPushSoftLabel(SOFT_RETIRE)) {
        AskToRetire(form);
    } else if (IsBackPressed()) {
        return form.Pop();
    }
    return true;
}

// Forcing skips StartServerJob, which would otherwise start the finished job again.
bool EnterRace(SubForm& form) {
    DecideRaceEntry(form, true);
    form.Pop();
    return SubForm::END_UPDATE;
}

/// The match counts as lost until it has been run, so that quitting does not avoid a defeat.
bool OnMatchStarted(SubForm& form) {
    SaveInt(SAVEI_DURING_RACE) = 1;
    // The number of entries in `racers_` stands for the defeat: one opponent stores 1.
    SaveInt(SAVEI_RACE_RESULT) = form.entry_->racers_.Length();
    return EnterRace(form);
}

bool OnServerUpdated(SubForm& form) {
    // The save comes before EnterRace fills the race slots.
    app::AutoSave();
    return EnterRace(form);
}

}  // namespace

// Returns a reference because the update moves the cursor through it.
int& GetReadyCursor(SubForm& form) {
    return form.list1_[1];
}

int GetStartPosition(const SubForm& form) {
    return RACERROW_END * form.qlist1_.Length();
}

// Counts complete rows alone, so a car without a crew adds nothing and no ready racer means 0.
int GetEntryFuelCost(const SubForm& form) {
    int need = 0;
    for (const Array<int>& racer : GetReadyRacers(form)) {
        need += form.entry_->GetFuelCost(EntryData::NEXT_ROUND, *GetRacerCar(racer));
    }
    return need;
}

bool DecideRaceEntry(SubForm& form, bool force) {
    if (!force && StartServerJob(form)) return false;

    const std::vector<Array<int>> racers = GetReadyRacers(form);
    // Ready racers move up and unused slots are emptied, so nothing remains from an earlier race:
    // if just row 1 is ready, it goes to slot 0 and slot 1 is cleared.
    for (size_t slot = 0; slot < RACE_SLOTS.size(); slot++) {
        for (const int column : {RACERROW_CREW, RACERROW_CAR}) {
            SaveInt(RACE_SLOTS[slot][column]) = slot < racers.size() ? racers[slot][column] : RACERROW_EMPTY;
        }
    }
    // One of the ready racers, picked at random, comments. Entry and retry windows skip this, and
    // the check for an empty list protects the pick.
    if (form.type_ == TYPE_RACE_READY && !racers.empty()) {
        const Array<int>& speaker = At(racers, Util::Random(static_cast<int>(racers.size())));
        app::ExecRaceEstimationEvent(*form.entry_, *form.circuit_, *GetRacerCar(speaker), *GetRacerCrew(speaker));
    }
    form.result_ = RESULT_DECIDED;
    return true;
}

// Three window types share the same handlers and differ in their soft labels: the entry window has
// a back label where the others can retire. Job results are registered by job, not by window type.
void RegisterRaceReadyWindows(WindowRegistry& windows) {
    windows.AddTraits({TYPE_RACE_READY, TYPE_RACE_READY_RETRY},
                      {.labels = {SOFT_CIRCUIT, SOFT_RETIRE}, .pairedFirstRow = true});
    windows.AddTraits({TYPE_ENTRY_MACHINE}, {.labels = {SOFT_CIRCUIT, SOFT_MODORU}, .pairedFirstRow = true});
    windows.Add({TYPE_RACE_READY, TYPE_ENTRY_MACHINE, TYPE_RACE_READY_RETRY},
                {.init = TYPE_RACE_READY_Init, .draw = TYPE_RACE_READY_Draw, .update = TYPE_RACE_READY_Update});
    windows.AddJobResult(SubForm::THMODE_MATCHRACE_START, OnMatchStarted);
    windows.AddJobResult(SubForm::THMODE_SERVER_UPDATE, OnServerUpdated);
}

}  // namespace game
