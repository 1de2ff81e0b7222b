// Sample cars, the price of a development, and its start.
#include "framework/text/language.h"
#include "game/cars/garage.h"
#include "game/core/app_data.h"
#include "game/core/building.h"
#include "game/core/car.h"
#include "game/core/car_kit.h"
#include "game/core/chip_ids.h"
#include "game/core/data_pack.h"
#include "game/core/game_tables.h"
#include "game/core/map.h"
#include "game/core/records/drive_data.h"
#include "game/core/records/team_data.h"
#include "game/core/util.h"
#include "game/staff/group.h"
#include "game/subwindow/base_calls.h"
#include "game/subwindow/script_runner.h"

namespace game::app {

namespace {

// Each of these facilities adds a phase to a development, and stretches it to this percentage.
constexpr int WIND_TUNNEL_TIME = 150;
constexpr int TEST_COURSE_TIME = 120;

/// The seconds of a body's development time that pass in one tick.
constexpr int SECONDS_PER_TICK = 432;

/// The development that is remarked upon.
constexpr int NOTED_DEVELOPMENT = 3;

// Buildings still under construction or being upgraded do not count, and without a map factory the
// answer is false.
bool HasWorkingFacility(int chip) {
    const auto working = [](const Ref<Building>& building) { return !building->isConstruct_ && !building->isUpgrade_; };
    return App().mapFactory_ && std::ranges::any_of(App().mapFactory_->modelBuildings_[chip].List(), working);
}

// The two facilities compound, and each division truncates. A body of 43200 seconds takes 100
// ticks with neither, and with both it goes to 64800, then 77760, which is 180 ticks.
int GetDevelopTicks(const CarData& body, int drive) {
    int seconds = body.GetDevelopTime(drive);
    if (HasWorkingFacility(CHIP_WIND_TUNNEL)) seconds = seconds * WIND_TUNNEL_TIME / 100;
    if (HasWorkingFacility(CHIP_TEST_COURSE)) seconds = seconds * TEST_COURSE_TIME / 100;
    return seconds / SECONDS_PER_TICK;
}

/// A car rebuilt from its own kit keeps its name; any other takes the body's next serial number.
void NameCar(Car& car) {
    const String drive = App().driveData_[car.drive_]->name_;
    if (car.devKit_ && !car.devKit_->realName_.IsNull()) {
        car.name_ = Car::ChangeDriveName(car.devKit_->realName_, drive);
        return;
    }
    // The count goes up before it is used, so the new car's number includes itself. A car that
    // kept its kit's name has returned above and leaves the count alone.
    CarData& body = *car.GetData();
    body.devcnt_++;
    car.name_ = Concat(body.GetOmitName(0), Language::Japanese() ? "" : " ", drive, body.devcnt_);
}

// `kit` may be null: the colour then comes from the first team, and durability starts at the full
// maximum. The kit's level, grade and experience are set before the specs are reset and the
// maximum is read, and `devKit_` before `NameCar`, which looks at it.
Ref<Car> MakeUndevelopedCar(const CarData& body, int drive, const Ref<CarKit>& kit) {
    const Ref<Car> car = Make<Car>(0, SaveInt(SAVEI_DEVCAR_COUNT), body.id_, drive);
    car->color_ = kit ? kit->color_ : App().teamData_[0]->color_;
    car->developTime_ = GetDevelopTicks(body, drive);
    car->devKit_ = kit;
    if (kit) {
        car->level_ = kit->level_;
        car->grade_ = kit->grade_;
        car->exp_ = kit->exp_;
    }
    car->ResetSpeck(false);
    // The kit's ratio is a percentage of the new maximum: 50 of a maximum of 80 starts the car at
    // 40.
    car->durability_ = car->GetDurabilityMax() * (kit ? kit->duraRatio_ : 100) / 100;
    NameCar(*car);
    car->ChangeState(Car::STATE_DEVELOP);
    return car;
}

// Sums the serial counts of the bodies, so cars that took over a kit's name are not in it. Empty
// places in the table are skipped.
int CountDevelopments() {
    int count = 0;
    for (const Ref<CarData>& body : App().carData_) {
        if (body) count += body->devcnt_;
    }
    return count;
}

// Runs after `NameCar` has raised the body's count, so the development just started is included in
// the total.
void NoteMilestones(const Group& crew, const CarData& body) {
    if (!CheckAlreadyEvent(EVENT_FIRST_DEVELOP_3RD) && CountDevelopments() >= NOTED_DEVELOPMENT) {
        ExecEvent(EVENT_FIRST_DEVELOP_3RD);
    }
    // -1 in the save means not recorded yet. Once a value is in, later developments leave it as it
    // is.
    if (SaveInt(SAVEI_FIRST_DEVCAR_TECH) == -1)
        SaveInt(SAVEI_FIRST_DEVCAR_TECH) = crew.GetDevelopmentPower(nullptr, -1);
    if (SaveInt(SAVEI_FIRST_DEVCAR) == -1) SaveInt(SAVEI_FIRST_DEVCAR) = body.id_;
}

}  // namespace

// With a kit, the body is the kit's own and `data` is not read. A null drive is passed on as -1.
// The car gets id 0 and is not counted as a development.
Ref<Car> MakeSampleCar(const Ref<CarData>& data, const Ref<CarKit>& kit, const Ref<DriveData>& drive) {
    const Ref<Car> car = Make<Car>(0, 0, (kit ? kit->car_ : data)->id_, drive ? drive->id_ : -1);
    if (kit) {
        car->level_ = kit->level_;
        car->grade_ = kit->grade_;
    }
    car->ChangeState(Car::STATE_SAMPLE);
    car->ResetSpeck(true);
    return car;
}

Ref<Car> MakeSampleCar(const DataPack& data, const Ref<DriveData>& drive) {
    return MakeSampleCar(data.Get<CarData>(), data.Get<CarKit>(), drive);
}

int64_t GetDevelopCarCost(const DataPack& data, int driveId) {
    const Ref<DriveData> drive = driveId == -1 ? nullptr : App().driveData_[driveId];
    int64_t cost = MakeSampleCar(data, drive)->GetPrice();
    // The halving comes before the drive is added, so a kit saves nothing on the drive: a price of
    // 1000 with a drive of 300 gives 500 + 300 = 800 before rounding.
    if (data.type_ == DataPack::TYPE_CARKIT) cost /= 2;
    if (drive) cost += drive->price_;
    return Util::GetRoundValue(cost);
}

// The three numbers index their tables directly, so each must name an existing entry, the drive
// included. The car is complete, with its time and grade, before the crew receives it and the work
// is set to its `developTime_`.
Ref<Car> StartDevelopCar(int group, int carBody, int drive, Ref<CarKit> kit) {
    Group& crew = *App().groups_[group];
    CarData& body = *App().carData_[carBody];
    body.OpenTuning();
    const Ref<Car> car = MakeUndevelopedCar(body, drive, kit);
    body.UpdateAcquireDate(car->grade_);

    crew.SetCar(car);
    crew.SetMechanicWork(Group::MECWORK_DEVCAR, car->developTime_, true);
    ResetRoomObjects(crew.id_, true);
    crew.CreateCarDevelopTask(kit);

    // The next car's id. It wraps to 0 after the id one below the largest int, so the addition
    // cannot overflow.
    SaveInt(SAVEI_DEVCAR_COUNT) = (car->id_ + 1) % std::numeric_limits<int>::max();
    App().garage_.Add(car);
    NoteMilestones(crew, body);
    return car;
}

int GetSpeedFromDevelopRank(int rank) {
    return At(DEVELOPRANK_SPEED, rank);
}

}  // namespace game::app
