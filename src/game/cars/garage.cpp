/*
 * Answers questions about the cars in `App().garage_` and the crews in `App().groups_`: how many
 * cars fit, which ones match a test, and which crew holds or works on one. Most lookups pass a
 * small test to one of three shared helpers, which walk the garage, the crews or the vehicles on
 * the base. Nothing is cached here, so each answer reflects the shared game state at the time of
 * the call. Removing a car and raising the record levels are the operations that change that
 * state; removal frees the crew before the car leaves the garage.
 */
#include "game/cars/garage.h"

#include "game/core/app_data.h"
#include "game/core/building.h"
#include "game/core/car.h"
#include "game/core/car_kit.h"
#include "game/core/chip_ids.h"
#include "game/core/data_pack.h"
#include "game/core/human.h"
#include "game/core/map.h"
#include "game/core/parts.h"
#include "game/core/records/body_style_data.h"
#include "game/core/records/parts_type_data.h"
#include "game/core/store.h"
#include "game/staff/group.h"
#include "game/subwindow/base_calls.h"

namespace game::app {

namespace {

constexpr int BASE_CAPACITY = 2;

/// The index of the first crew that passes the test, or -1.
template <class Test>
int FindGroup(Test test) {
    const Array<Ref<Group>>& groups = App().groups_;
    for (int index = 0; index < groups.Length(); index++) {
        if (groups[index] && test(*groups[index])) return index;
    }
    return -1;
}

// Builds a fresh list on each call, so a caller may remove entries from it without touching the
// garage. `const` fixes the variable only: `Add` and `RemoveElement` still change the contents.
template <class Test>
Vector<Ref<Car>> SelectCars(Test test) {
    const Vector<Ref<Car>> cars;
    for (const Ref<Car>& car : App().garage_) {
        if (car && test(car)) cars.Add(car);
    }
    return cars;
}

/// The first vehicle on the base whose car passes the test, or null.
template <class Test>
Ref<Human> FindVehicle(Test test) {
    for (const Ref<Human>& vehicle : App().humans_[Human::TYPE_VEHICLE]) {
        if (vehicle->car_ && test(vehicle->car_)) return vehicle;
    }
    return nullptr;
}

// An evolving car is found through the crew's `mecData_`, not through `crew.car_`, so both the
// work type and the pack have to match.
bool IsEvolving(const Group& crew, const Car& car) {
    return crew.mecWork_ == Group::MECWORK_EVOLUTION && crew.mecData_ && crew.mecData_->Holds(car);
}

/// Whether the work of the crew that holds `car` cannot go on without it.
bool NeedsCar(const Group& crew, const Car& car) {
    return crew.mecWork_ == Group::MECWORK_DEVCAR || crew.mecWork_ == Group::MECWORK_REPAIR ||
           crew.mecWork_ == Group::MECWORK_ANALYSIS || IsEvolving(crew, car);
}

// Null stands for an empty slot or a pack without a part, and is skipped. A record only rises: 5
// becomes 7 for a level 7 part and stays 5 for a level 3 one.
void NoteLevel(const Ref<Parts>& parts) {
    if (!parts) return;
    int& record = parts->GetPartsType()->levelHigh_;
    record = std::max(record, parts->level_);
}

}  // namespace

int GetCarTotal() {
    return App().garage_.Size();
}

int GetCarMax() {
    // Two finished, linked garages worth 2 and 3 places give 2 + 5 = 7. Without a factory map the
    // buildings add nothing and the base's 2 remain.
    return BASE_CAPACITY + GetFacilityCapacity(CHIP_GARAGE);
}

int GetFacilityCapacity(int chip) {
    if (!App().mapFactory_) return 0;
    int capacity = 0;
    for (const Ref<Building>& building : App().mapFactory_->modelBuildings_[chip]) {
        if (!building->isConstruct_ && building->linkedGate_) capacity += building->GetValue(true, -1);
    }
    return capacity;
}

Vector<Ref<Car>> GetCars() {
    return SelectCars([](const Ref<Car>& car) { return !car->IsDevelop(); });
}

int GetRepairCars() {
    const auto damaged = [](const Ref<Car>& car) {
        // The state test leaves out cars that are being developed, analysed or evolved, however
        // worn they are.
        return car->state_ == Car::STATE_NORMAL && car->durability_ < car->GetDurabilityMax();
    };
    return SelectCars(damaged).Size();
}

int SearchGarage(const Ref<Car>& car) {
    return car ? App().garage_.IndexOf(car) : -1;
}

Ref<Car> SearchGarage(int carId) {
    if (carId == -1) return nullptr;
    return SelectCars([carId](const Ref<Car>& car) { return car->id_ == carId; }).FirstElement();
}

Ref<Human> SearchCar(const Ref<Car>& car) {
    return FindVehicle([&car](const Ref<Car>& driven) { return driven == car; });
}

bool ExistFactoryCar(int id) {
    return FindVehicle([id](const Ref<Car>& driven) { return driven->id_ == id; }) != nullptr;
}

Vector<Ref<Car>> GetParkingCarList(const Ref<Building>& parking) {
    const Vector<Ref<Car>> cars = SelectCars([](const Ref<Car>& car) { return car->state_ != Car::STATE_DEVELOP; });
    for (const Ref<Building>& other : App().mapFactory_->modelBuildings_[CHIP_PARKING]) {
        // The car parked at `parking` itself stays in the list, so that it can still be chosen
        // there.
        if (other != parking) cars.RemoveElement(other->car_);
    }
    return cars;
}

// `car` is taken by value because the overload below passes a garage slot, and `RemoveElement`
// changes those slots while the car is still in use.
void RemoveGarageCar(Ref<Car> car) {
    if (!car || car->state_ == Car::STATE_DEVELOP) return;
    const int holder = GetCarGroup(car);
    if (holder != -1) {
        Group& crew = *App().groups_[holder];
        // The work is reset while the crew still holds the car; work that can go on without it,
        // such as tuning, is left running.
        if (NeedsCar(crew, *car)) crew.ResetWork(true);
        crew.SetCar(nullptr);
        if (!App().mapRace_) ResetRoomObjects(crew.id_, true);
    }
    App().garage_.RemoveElement(car);
}

void RemoveGarageCar(int car) {
    RemoveGarageCar(App().garage_[car]);
}

void UpdateLevelHigh() {
    for (const Ref<Car>& car : App().garage_) {
        if (!car) continue;
        int& record = car->GetBodyStyle()->levelHigh_;
        record = std::max(record, car->level_);
        std::ranges::for_each(car->parts_, NoteLevel);
    }
    // A kit in the stock list raises its body style's mark too; the stock holds kits only while an old save loads,
    // and the kits in the kit list do not count.
    for (const Ref<DataPack>& pack : Store::GetInstance().stock_) {
        NoteLevel(pack->Get<Parts>());
        if (const Ref<CarKit> kit = pack->Get<CarKit>()) {
            int& record = kit->GetBodyStyle()->levelHigh_;
            record = std::max(record, kit->level_);
        }
    }
}

std::array<int, 2> GetBoostPosition(const CarData& car, int rot) {
    // A body has offsets for five views, from the front round to the rear; the other three are their mirror images.
    constexpr int DIRECTIONS = Car::NITROBOOST.size();
    const auto& base = At(Car::NITROBOOST, rot);
    // With eight directions, `rot` 6 gives view 7, which is past 4, so the offset of view 1 is
    // used with its x negated. `rot` 7 wraps to view 0, and `rot` 3 gives view 4, the last that is
    // not mirrored.
    const int view = (rot + 1) % DIRECTIONS;
    const bool mirrored = view > DIRECTIONS / 2;
    const Array<int>& offset = car.boostOffset_[mirrored ? DIRECTIONS - view : view];
    return {base[0] + (mirrored ? -offset[0] : offset[0]), base[1] + offset[1]};
}

int GetCarGroup(const Ref<Car>& car) {
    return car ? car->GetGroup() : -1;
}

// The car's state decides which work to look for, so `car` must not be null here, unlike in
// `GetCarGroup`. A car under repair has no state of its own and is found under `STATE_NORMAL`.
int GetWorkCarGroup(const Ref<Car>& car) {
    const auto findDoing = [&car](int work) {
        return FindGroup([&](const Group& crew) { return crew.mecWork_ == work && crew.car_ == car; });
    };
    switch (car->state_) {
        case Car::STATE_EVOLUTION:
            return FindGroup([&car](const Group& crew) { return IsEvolving(crew, *car); });
        case Car::STATE_NORMAL:
            return findDoing(Group::MECWORK_REPAIR);
        case Car::STATE_DEVELOP:
            return findDoing(Group::MECWORK_DEVCAR);
        case Car::STATE_ANALYSIS:
            return findDoing(Group::MECWORK_ANALYSIS);
        default:
            return -1;
    }
}

// Tuning is matched by model id, so no particular car of the garage is involved.
int GetTuneCarGroup(int car) {
    return FindGroup(
        [car](const Group& crew) { return crew.mecWork_ == Group::MECWORK_TUNECAR && crew.mecCar_ == car; });
}

int GetTunePartsGroup(int parts) {
    return FindGroup(
        [parts](const Group& crew) { return crew.mecWork_ == Group::MECWORK_TUNEPARTS && crew.mecParts_ == parts; });
}

}  // namespace game::app
