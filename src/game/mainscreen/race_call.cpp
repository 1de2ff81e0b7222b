// The call to a round of a race that the team has entered.
#include <algorithm>

#include "game/cars/garage.h"
#include "game/core/app_data.h"
#include "game/core/car.h"
#include "game/core/event_ids.h"
#include "game/core/game_services.h"
#include "game/core/records/circuit_data.h"
#include "game/core/records/entry_data.h"
#include "game/mainscreen/crew_steps.h"
#include "game/mainscreen/scripts.h"
#include "game/mainscreen/tick_steps.h"
#include "game/screen/form_text.h"
#include "game/screen/game_form.h"
#include "game/subwindow/sub_form.h"

namespace game {
namespace {

// Looks at the grand prix slot and then the grass race slot for an entered race whose next round
// has come due, and calls the first one found. The call writes the race's id to the save data and
// checks for a driver, a finished car and, where the race asks for it, the fame car. If one is
// lacking, it runs an event and retires the entry; otherwise it opens the ready window with the
// entry attached. One pass calls at most one race, so a second due race waits for a later pass.
constexpr int OPEN_AT_ONCE = -1;

// A wait of 5000 with the last race at 10000 ms comes due at 15000 ms; 0 is due as soon as it is
// asked, and a negative value other than OPEN_AT_ONCE keeps the round shut.
bool IsDue(const EntryData& race) {
    const int wait = race.circuits_[race.nextCircuit_][EntryData::CIRCUIT_OPEN_TIME];
    return wait == OPEN_AT_ONCE || (wait >= 0 && app::GetTimeMillis() - race.lastRaceTime_ >= wait);
}

/// A single race goes by its own name, and any other round by its circuit's.
String GetRoundName(const EntryData& race) {
    switch (race.type_) {
        case EntryData::TYPE_FREE:
        case EntryData::TYPE_SPECIAL:
        case EntryData::TYPE_WEEK:
        case EntryData::TYPE_COLLABO_RACE:
            return LT(race.GetName());
        default:
            return LT(race.GetCircuit(EntryData::NEXT_ROUND)->name_);
    }
}

String GetRoundLabel(const EntryData& race) {
    if (!race.IsGrandPrix()) return LT(race.GetName());
    const int round = race.nextCircuit_ + 1;
    // `nextCircuit_` counts from 0, so in a series of five, index 4 becomes round 5 and takes the
    // final's label, while index 3 reads as round 4.
    if (round == race.circuits_.Length()) return LT("最終戦 <0>", GetRoundName(race));
    return LT("第<0>戦 <1>", Concat(round, "\t", GetRoundName(race)));
}

bool HasFinishedCar() {
    return std::ranges::any_of(App().garage_.List(), [](const Ref<Car>& car) { return !car->IsDevelop(); });
}

void Call(GameForm& form, const Ref<EntryData>& race) {
    SaveInt(SAVEI_OPEN_RACE) = race->id_;
    if (!HasDriver() || !HasFinishedCar()) {
        app::ExecEvent(HasDriver() ? EVENT_RACE_NO_CAR : EVENT_RACE_NO_DRIVER, GetRoundName(*race));
        race->Retire();
    } else if (race->Check(EntryData::FLAG_FAME) && app::SearchGarage(race->fameCar_) == -1) {
        app::ExecEvent(EVENT_RACE_NO_FAME_CAR);
        race->Retire();
        SaveInt(SAVEI_ALL_RETIRE) = 1;
    } else {
        app::ExecEvent(EVENT_RACE_READY, GetRoundLabel(*race));
        form.dialog_ = Make<SubForm>(TYPE_RACE_READY);
        form.dialog_->entry_ = race;
        form.dialog_->dialogId_ = GameForm::DLGID_RACE_READY;
        form.Push(form.dialog_);
    }
}

}  // namespace

void CallDueRace(GameForm& form) {
    for (const int slot : {SAVEI_ENTRY_GRANDPRIX, SAVEI_ENTRY_GRASSRACE}) {
        if (SaveInt(slot) == -1) continue;
        const Ref<EntryData> race = App().entryData_[SaveInt(slot)];
        if (IsDue(*race)) return Call(form, race);
    }
}

}  // namespace game
