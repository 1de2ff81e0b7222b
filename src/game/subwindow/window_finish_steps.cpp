// What particular windows undo, release or settle when they close.

#include "framework/app/sound_player.h"
#include "framework/base/log.h"
#include "framework/render/resource_manager.h"
#include "game/base/building.h"
#include "game/base/chip_model.h"
#include "game/base/rooms.h"
#include "game/cars/car.h"
#include "game/cars/data_pack.h"
#include "game/cars/garage.h"
#include "game/cars/garage_window.h"
#include "game/core/app_data.h"
#include "game/core/resources/sound.h"
#include "game/core/sounds.h"
#include "game/mainscreen/game_form.h"
#include "game/online/battle_log.h"
#include "game/online/lineup_data.h"
#include "game/race/human.h"
#include "game/screen/shop_panel.h"
#include "game/shop/limited_lottery_data.h"
#include "game/shop/lottery_manager.h"
#include "game/staff/character.h"
#include "game/staff/group.h"
#include "game/staff/skill_data.h"
#include "game/staff/staff.h"
#include "game/subwindow/sub_form.h"
#include "game/subwindow/window_families.h"
#include "game/subwindow/window_registry.h"

namespace game {
namespace {

// The building and its model are both checked, since either may be null. Opening and closing ask
// this same question, so a window on any other building neither starts nor stops the sound.
bool ShowsStatue(const SubForm& form) {
    if (!form.building_ || !form.building_->model_) return false;
    const int id = form.building_->model_->id_;
    return id == ChipModel::ID_QUORVEL_STATUE || id == ChipModel::ID_TOLLEN_STATUE || id == ChipModel::ID_MARVIK_STATUE;
}

void StartStatueSound(SubForm& form) {
    if (ShowsStatue(form)) app::PlaySe(RESSOUND_STATUE);
}

void StopStatueSound(SubForm& form) {
    if (ShowsStatue(form)) SoundPlayer::GetInstance().Stop(App().resSound_->sound[RESSOUND_STATUE]);
}

void UnloadLineupImage(SubForm& form) {
    // The image is unloaded through the lineup, so this must come before the window lets go of its
    // reference.
    if (form.lineup_) form.lineup_->UnloadImage();
    form.lineup_ = nullptr;
}

void EndEquipPreviews(SubForm& /*form*/) {
    // Goes through the whole garage, because nothing here tells which cars had parts tried on
    // them.
    for (const Ref<Car>& car : App().garage_) {
        car->EndEquip();
    }
}

void CloseShopPanel(SubForm& /*form*/) {
    App().frmGame_->shopPanel_->Close(false);
}

/// Unloads a package that only this window uses.
template <Ref<ResourceManager> AppData::*PACKAGE>
void ReleasePackage(SubForm& /*form*/) {
    // The exchange empties the field in AppData before Dispose runs, while the local reference
    // keeps the package alive until it is done. A second call finds null and does nothing, which
    // lets two window types share one package.
    if (const Ref<ResourceManager> package = std::exchange(App().*PACKAGE, nullptr)) package->Dispose();
}

/// A failed job may have left the package half loaded.
void ReleaseSharePackage(SubForm& form) {
    // The error is logged and goes no further, so the remaining closing steps still run. By then
    // the field is already null, because it is emptied before Dispose is called.
    try {
        ReleasePackage<&AppData::resShare_>(form);
    } catch (const Exception& error) {
        Log::Info(error);
    }
}

void ReleaseLotteryManager(SubForm& form) {
    form.lotMan_ = nullptr;
}

void ClearReadLotteryMarks(SubForm& /*form*/) {
    for (const Ref<LimitedLotteryData>& lottery : App().limitedLotData_) {
        // Entries may be null here. A lottery that has not been read keeps its mark for the next
        // visit.
        if (lottery && lottery->read_) lottery->new_ = false;
    }
}

void ClearReadLogMarks(SubForm& /*form*/) {
    for (const Vector<Ref<BattleLog>>& logs : App().matchLog_) {
        for (const Ref<BattleLog>& log : logs) {
            if (log->read_) log->new_ = false;
        }
    }
}

/// The training window keeps in `value4_` the energy that its person came with.
void OfferHealingAfterTraining(SubForm& form) {
    // Healing is offered only after a real loss: someone who came with 40 and leaves with 25 gets
    // the offer, while one who leaves with 40 or more does not.
    if (form.chara_->energy_ >= form.value4_) return;
    app::SetPutSkillTrigger(App().groups_[form.chara_->GetGroup()], Array<int>{SkillData::ID_HEAL});
}

/// Whether the crew's work leaves it free to swap its car.
bool WorksWithoutCar(const Group& group) {
    switch (group.mecWork_) {
        case Group::MECWORK_NOTHING:
        case Group::MECWORK_RESEARCH:
        case Group::MECWORK_TUNECAR:
            return true;
        case Group::MECWORK_EVOLUTION:
            // Evolution leaves the car free only when its data is of the parts type. Missing data
            // counts as needing the car.
            return group.mecData_ && group.mecData_->type_ == DataPack::TYPE_PARTS;
        default:
            return false;
    }
}

/// The last crew without a car, else the last that can do without its own; null when there is neither.
Ref<Group> FindCrewForCar() {
    Ref<Group> withoutCar;
    Ref<Group> free;
    // The loop does not stop at a match, so later crews replace earlier ones. If crews 0 and 1
    // have no car and crew 2 could spare its own, crew 1 is returned.
    for (const Ref<Group>& group : App().groups_) {
        if (!group->car_) withoutCar = group;
        if (WorksWithoutCar(*group)) free = group;
    }
    return withoutCar ? withoutCar : free;
}

/// The car that the player looked at last is the one to be seen on the base.
void HandShownCarToCrew(SubForm& form) {
    // A window that was opened on a building changes nothing.
    if (form.building_) return;
    const Ref<Car> car = GetShownCar(form);
    // A group of -1 marks a car that no crew holds; a car that has a crew stays where it is.
    if (!car || app::GetCarGroup(car) != -1) return;
    const Ref<Group> crew = FindCrewForCar();
    // Only the one crew found is asked. If CheckWorkCar holds it back, no other crew is tried.
    if (!crew || crew->CheckWorkCar()) return;
    crew->SetCar(car);
    // Comes after SetCar, so that the room is reset with the new car already in the crew's hands.
    app::ResetRoomObjects(crew->id_);
}

void RefreshActorResources(SubForm& form) {
    if (form.humanList_) app::UpdateResource(Vector<Ref<Object>>::From(form.humanList_.List()));
}

}  // namespace

// Steps of one type run in the order of these lines, and all of them use the default stage, so
// they run before the header picture is released. A garage therefore ends its equipment previews
// before it hands the shown car to a crew, and a lottery window lets go of its manager before the
// package is disposed.
void RegisterWindowFinishSteps(WindowRegistry& windows) {
    windows.AddInit({TYPE_BUILD_INFO}, StartStatueSound);
    windows.AddFinish({TYPE_BUILD_INFO}, StopStatueSound);
    windows.AddFinish({TYPE_BUILD_INFO}, UnloadLineupImage);
    windows.AddFinish({TYPE_RACE_MACHINE, TYPE_GARAGE, TYPE_PARKING_SELECT, TYPE_FAME_CAR_SELECT}, EndEquipPreviews);
    windows.AddFinish({TYPE_GARAGE}, HandShownCarToCrew);
    windows.AddFinish({TYPE_MAIN_MENU}, CloseShopPanel);
    windows.AddFinish({TYPE_TRAINING}, OfferHealingAfterTraining);
    windows.AddFinish({TYPE_MANUAL}, RefreshActorResources);

    windows.AddFinish({TYPE_LOTTERY}, ReleaseLotteryManager);
    windows.AddFinish({TYPE_LOTTERY, TYPE_ENTRY_RACE}, ReleasePackage<&AppData::resLottery_>);
    windows.AddFinish({TYPE_LICENSE_ACQUIRE}, ReleasePackage<&AppData::resSociety_>);
    windows.AddFinish({TYPE_CAREER_CHANGE}, ReleasePackage<&AppData::resTitle_>);
    windows.AddFinish({TYPE_SHARE}, ReleaseSharePackage);

    windows.AddFinish({TYPE_LOTTERY, TYPE_LOGIN_NEWS}, ClearReadLotteryMarks);
    windows.AddFinish({TYPE_MATCHRACE_LOG}, ClearReadLogMarks);
}

}  // namespace game
