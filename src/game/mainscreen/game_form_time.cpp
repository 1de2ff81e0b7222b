// The game's internal time, and the bookkeeping and the hints that go by it.
#include <algorithm>

#include "game/base/hen_param.h"
#include "game/calendar/entries.h"
#include "game/cars/garage.h"
#include "game/core/app_data.h"
#include "game/core/building.h"
#include "game/core/car.h"
#include "game/core/chip_ids.h"
#include "game/core/event_ids.h"
#include "game/core/game_flags.h"
#include "game/core/game_services.h"
#include "game/core/map.h"
#include "game/core/owner.h"
#include "game/core/records/entry_data.h"
#include "game/core/records/item_data.h"
#include "game/core/records/license_data.h"
#include "game/core/store.h"
#include "game/mainscreen/crew_steps.h"
#include "game/mainscreen/scripts.h"
#include "game/mainscreen/tick_steps.h"
#include "game/online/my_friend.h"
#include "game/screen/form_text.h"
#include "game/screen/game_form.h"
#include "game/screen/popup_messages.h"
#include "game/screen/time_text.h"
#include "game/staff/group.h"
#include "game/staff/staff.h"
#include "game/staff/touch_guides.h"

namespace game {
namespace {

// A team that has less than this for that many ticks in a row is helped out, once.
constexpr int POVERTY_LINE = 1000;
// Five seconds at twenty ticks a second.
constexpr int POVERTY_TICKS = 100;
constexpr int RESCUE_MONEY = 3000;

// In percent.
constexpr int MUCH_STRONGER = 160;
// The first whole percentage that is still enough. Durability is cut down to whole percent, so 51
// of 200 counts as 25 and brings the warning, while 52 of 200 counts as 26 and does not.
constexpr int LOW_DURABILITY = 26;

// Closed races come back by the clock, in milliseconds, and not by the game's ticks. If the clock
// is set back, the difference shrinks and a race stays closed for longer.
void ReopenRaces() {
    const int64_t now = app::GetTimeMillis();
    for (const Ref<EntryData>& race : App().entryData_) {
        // A race whose length is 0 or less has no return of this kind.
        if (!race || race->state_ != EntryData::STATE_CLOSE || race->reAppearTimeLength_ <= 0) continue;
        // A race that the team has entered keeps its state, even if its time has come.
        if (race->id_ == SaveInt(SAVEI_ENTRY_GRANDPRIX) || race->id_ == SaveInt(SAVEI_ENTRY_GRASSRACE)) continue;
        if (now - race->lastRaceTime_ >= race->reAppearTimeLength_) race->ChangeState(EntryData::STATE_FINDED);
    }
}

void RescueFromPoverty(GameForm& form) {
    if (app::CheckAlreadyEvent(EVENT_MONEY_RESCUE)) return;
    // One tick with 1000 or more starts the count again, so a team that is short of money only for
    // moments is not helped.
    form.rackMoneyCount_ = SaveLong(SAVEL_MONEY) < POVERTY_LINE ? form.rackMoneyCount_ + 1 : 0;
    if (form.rackMoneyCount_ < POVERTY_TICKS) return;
    // The event and the notice take the same constant, so the two figures agree.
    app::ExecEvent(EVENT_MONEY_RESCUE, nullptr, {RESCUE_MONEY});
    app::AddPopupMessage(POPUP_CHARA, LT("臨時収入 <co=000080><0></co>を入手しました", YEN(RESCUE_MONEY)));
}

/// Once a crew could build the first car much better than it was.
void SuggestRebuild() {
    const int firstPower = SaveInt(SAVEI_FIRST_DEVCAR_TECH);
    // -1 means that no first car has been noted yet.
    if (firstPower == -1 || app::CheckAlreadyEvent(EVENT_TEAM_STRONGER)) return;
    for (const Ref<Group>& crew : App().groups_) {
        // In whole numbers: a first power of 33 gives 33 * 160 / 100 = 52, so a crew with 52 is
        // enough.
        if (crew->GetDevelopmentPower(nullptr, -1) < firstPower * MUCH_STRONGER / 100) continue;
        app::ExecEvent(EVENT_TEAM_STRONGER, App().carData_[SaveInt(SAVEI_FIRST_DEVCAR)]->name_);
        // The first crew that is strong enough ends the search, so one call starts no more than
        // one event.
        return;
    }
}

/// The guide to a car that is worth analysing ends when that car is gone.
void EndAnalysisGuide() {
    if (!app::SearchGarage(SaveInt(SAVEI_LEAD_SCRAP_CAR))) app::ClearTouchGuide(TGUIDE_ANALYZE);
}

ItemData& GetRaceLevelItem() {
    return *App().itemData_[ItemData::ID_RACE_LVUP];
}

bool HasRaceLevelItem() {
    return Store::GetInstance().GetStock(GetRaceLevelItem()) > 0;
}

void ExplainRaceLevelItem() {
    if (!app::CheckAlreadyEvent(EVENT_RACE_LEVELUP_ITEM) && HasRaceLevelItem()) {
        app::ExecEvent(EVENT_RACE_LEVELUP_ITEM, GetRaceLevelItem().name_);
    }
}

void WarnOfWornCar() {
    if (app::CheckAlreadyEvent(EVENT_LOW_DURABILITY)) return;
    for (const Ref<Group>& crew : App().groups_) {
        const Ref<Car> car = crew->car_;
        // Only a car in its normal state is looked at.
        if (!car || car->state_ != Car::STATE_NORMAL) continue;
        const int max = car->GetDurabilityMax();
        // The test for 0 guards the division. A car with a maximum of 0 goes on to the warning.
        if (max != 0 && car->durability_ * 100 / max >= LOW_DURABILITY) continue;
        app::ExecEvent(EVENT_LOW_DURABILITY, car->name_);
        return;
    }
}

// The offer belongs to the room that the team is in now. So the second one cannot come before the
// first move has been made, whatever the flags say.
void OfferRelocation(int room, int flag, int event) {
    if (SaveInt(SAVEI_ROOM) == room && app::Check(flag) && !app::CheckAlreadyEvent(event)) app::ExecEvent(event);
}

void WarnOfOverflow() {
    const Store& store = Store::GetInstance();
    // A store that is exactly full does not count as overflowing.
    if (!app::CheckAlreadyEvent(EVENT_STORE_OVERFLOW) && store.GetTotal() > store.GetMax()) {
        app::ExecEvent(EVENT_STORE_OVERFLOW, app::GetTimeText(store.GetCollectTime()));
    }
}

// Runs in every tick. What can wait has a remainder of `frame_`: 20 ticks are a second, 40 are
// two. The count of the poor ticks must not be thinned out like that, as `POVERTY_TICKS` would
// then stand for a longer time.
void GiveHints(GameForm& form) {
    RescueFromPoverty(form);
    if (form.frame_ % 20 == 15) SuggestRebuild();
    if (app::IsTouchGuide(TGUIDE_ANALYZE)) EndAnalysisGuide();
    if (form.frame_ % 20 == 15) ExplainRaceLevelItem();
    WarnOfWornCar();
    if (form.frame_ % 40 == 5 && SaveInt(SAVEI_EVOLUTION_GUIDE_CHECK) == 1) app::UpdateEvolutionTouchGuide();
    OfferRelocation(0, app::FLAG_MOVING1, EVENT_MOVING1_OFFER);
    OfferRelocation(1, app::FLAG_MOVING2, EVENT_MOVING2_OFFER);
}

// Also true while laid eggs have yet to be picked up. Meant for henhouses alone, as `hen_` is used
// without a check.
bool IsLaying(const Ref<Building>& house) {
    return house->hen_->state_ == HenParam::State::Spawn || !house->hen_->layEggs_.IsEmpty();
}

/// The eggs are reported together, once the last has been picked up.
void ReportEggs(GameForm& form) {
    if (form.popEggs_.IsEmpty()) return;
    // One henhouse that is not done holds back the report for all of them.
    if (std::ranges::any_of(App().mapFactory_->modelBuildings_[app::CHIP_HENHOUSE].List(), IsLaying)) return;
    // One notice for each kind, in the order of the egg table: a collection of A, B, A gives two
    // of A and one of B.
    for (const Ref<ItemData>& egg : App().eggItemData_) {
        const int64_t count = std::ranges::count(form.popEggs_.List(), egg);
        if (count == 0) continue;
        // The tab parts the name from the count, which fill the two places in the text.
        app::AddPopupMessage(POPUP_CHARA, LT("<co=60,100,200><0></co>を<co=60,100,200><1>個</co>採卵しました",
                                             Concat(egg->name_, "\t", count)));
    }
    // Without this the same eggs would be reported again in the next tick.
    form.popEggs_.Clear();
}

void EndPointlessGuides() {
    if (app::IsTouchGuideVisible(TGUIDE_ANALYZE)) EndAnalysisGuide();
    if (app::IsTouchGuideVisible(TGUIDE_RACE_LVUP) && !HasRaceLevelItem()) {
        app::ClearTouchGuide(TGUIDE_RACE_LVUP);
    }
}

/// One at a time, so that each has its notice.
void FindGymTraining() {
    int gymLevel = 0;
    for (const Ref<Building>& gym : App().mapFactory_->modelBuildings_[app::CHIP_GYM]) {
        // A gym that is being built or upgraded does not count, so its training waits until the
        // work is done. With no usable gym the level stays 0.
        if (!gym->isConstruct_ && !gym->isUpgrade_) gymLevel = std::max(gymLevel, gym->level_);
    }
    for (const Ref<ItemData>& training : App().trainingItemData_) {
        // The return is what keeps it to one: the next training has to wait for another call.
        if (training->state_ == ItemData::STATE_UNFINDED && training->gymLevel_ <= gymLevel)
            return training->Find(true);
    }
}

}  // namespace

// Called once for each tick of the world. `add` moves only the saved time; the slower jobs go by
// `frame_` and are spread over different remainders so that they do not all fall in one tick.
void GameForm::ProgressTime(int add, int /*frameCount*/) {
    MyFriend::GetInstance().UpdatePlayTime();
    ReopenRaces();
    SaveInt(SAVEI_TIME) += add;
    RearmConditionScans();
    GiveHints(*this);
    UpdateCrewEnergy();
    if (frame_ % 20 == 10) WarnOfOverflow();
    if (frame_ % 40 == 30) App().owner_->UpdateSkillGague();

    const bool wholeSecond = frame_ % 20 == 0;
    if (wholeSecond) app::UpdateExpirationEntries();
    // Called in every tick, unlike its neighbour above, and told whether a whole second has come
    // round.
    app::UpdateSpecialEntry(wholeSecond, true);
    app::UpdateOfferList(0);
    ReportEggs(*this);
    if (wholeSecond) {
        UpdateContracts();
        EndPointlessGuides();
    }

    CallDueRace(*this);
    if (frame_ % 20 == 5) app::UpdateLicense();
    // A training found here brings a notice of its own, so the next one is looked for only when no
    // message or script is waiting.
    if (App().popupMessages_.IsEmpty() && App().popupScriptBuffer_.IsEmpty()) FindGymTraining();
}

}  // namespace game
