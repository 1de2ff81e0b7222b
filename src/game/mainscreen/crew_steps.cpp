// The crews' small steps, and the repairs that they catch up on after a gap.
#include "game/mainscreen/crew_steps.h"

#include <algorithm>
#include <vector>

#include "game/base/rooms.h"
#include "game/cars/garage.h"
#include "game/core/app_data.h"
#include "game/core/car.h"
#include "game/core/game_services.h"
#include "game/core/records/character.h"
#include "game/screen/game_form.h"
#include "game/staff/group.h"

namespace game {
namespace {

using Cars = std::vector<Ref<Car>>;

// A car with 80 of 100 points has a damage of 20.
int GetDamage(const Car& car) {
    return car.GetDurabilityMax() - car.durability_;
}

// Compares with <= so that a car above its maximum also counts as whole. The car must not be null.
bool IsWhole(const Ref<Car>& car) {
    return GetDamage(*car) <= 0;
}

// Does not release the car from another crew: TakeRepairOrders does that beforehand, and
// HandOverTo picks only cars that are free or already with this crew.
void StartRepair(Group& crew, const Ref<Car>& car) {
    crew.SetCar(car);
    crew.SetMechanicWork(Group::MECWORK_REPAIR, 0, true);
    app::ResetRoomObjects(crew.id_);
}

// The holder's repair is reset while it still has the car, and only then is the car taken away. A
// car without a crew needs nothing.
void TakeFromItsCrew(const Ref<Car>& car) {
    const int holder = app::GetCarGroup(car);
    if (holder == -1) return;
    Group& crew = *App().groups_[holder];
    if (crew.mecWork_ == Group::MECWORK_REPAIR) crew.ResetWork(true);
    crew.SetCar(nullptr);
    app::ResetRoomObjects(holder);
}

/// A wreck only when there is nothing else; null when every car has a crew.
Ref<Car> FindSpareCar() {
    // The first wreck is kept while the search goes on. With a free wreck A, a held car B and a
    // free intact car C, the result is C; without C it is A.
    Ref<Car> wreck;
    for (const Ref<Car>& car : App().garage_) {
        if (app::GetCarGroup(car) != -1) continue;
        if (car->state_ != Car::STATE_DESTROY) return car;
        if (!wreck) wreck = car;
    }
    return wreck;
}

/// Shares the damaged cars out among the crews whose work ended during a gap.
class SpareTimeRepairs {
public:
    // The list is a snapshot in garage order. A car that is repaired after it was taken stays
    // listed, which is why Spend checks again whether each one is whole.
    SpareTimeRepairs() {
        for (const Ref<Car>& car : App().garage_) {
            const bool available = car->state_ == Car::STATE_NORMAL || car->state_ == Car::STATE_EVOLUTION;
            if (available && !IsWhole(car)) damaged_.push_back(car);
        }
    }

    // Belongs before the first Spend: next_ counts positions in this list, and removing a car
    // later would shift them.
    void Exclude(const Ref<Car>& car) { std::erase(damaged_, car); }

    /// The next crew goes on where this one stops.
    void Spend(const Group& crew, int64_t millis) {
        // With no damaged cars the loop never runs, so the modulo below cannot divide by zero.
        for (size_t step = 0; step < damaged_.size(); step++) {
            // Goes once around the list from next_: with 5 cars and next_ = 3, the order is 3, 4,
            // 0, 1, 2.
            const Ref<Car>& car = damaged_[(next_ + step) % damaged_.size()];
            // A begun car is left for HandOverRest, so no second crew adds a partial repair to it.
            if (IsWhole(car) || std::ranges::count(begun_, car) > 0) continue;

            const int damage = GetDamage(*car);
            const int64_t needed = crew.GetRepairTime(*car, damage);
            if (needed > millis) {
                // The share of the time gives the share of the damage: with 2,000 ms left of the
                // 8,000 that 40 points need, 2,000 * 40 / 8,000 = 10 points are repaired.
                car->Repair(millis * damage / needed, false);
                begun_.push_back(car);
                // May grow past the end of the list, as it is only used modulo the size.
                next_ += step;
                return;
            }
            car->durability_ += damage;
            millis -= needed;
        }
    }

    /// What was begun and not finished becomes an ordinary job.
    void HandOverRest() {
        std::erase_if(begun_, IsWhole);
        for (const Ref<Group>& crew : App().groups_) {
            if (begun_.empty()) return;
            // A crew whose car has become whole is freed first, so that it can take over a begun
            // car in the same pass.
            if (crew->mecWork_ == Group::MECWORK_REPAIR && crew->car_ && IsWhole(crew->car_)) {
                crew->ResetWork(true);
                crew->repair_ = nullptr;
            }
            if (crew->mecWork_ == Group::MECWORK_NOTHING) HandOverTo(*crew);
        }
    }

private:
    // Cars held by other crews are passed over; if no others are left, the crew gets nothing and
    // the list stays as it is.
    void HandOverTo(Group& crew) {
        const auto car = std::ranges::find_if(
            begun_, [&](const Ref<Car>& each) { return each->GetGroup() == -1 || each->GetGroup() == crew.id_; });
        if (car == begun_.end()) return;
        StartRepair(crew, *car);
        // Erased only after the start, because the iterator points into this list.
        begun_.erase(car);
    }

    Cars damaged_;
    // Cars that got part of their repair from a crew whose time ran out.
    Cars begun_;
    size_t next_ = 0;
};

// These kinds of work keep a crew on its car, so RepairInGap withholds that car from the other
// crews while the work is unfinished.
bool NeedsItsCar(const Group& crew) {
    return crew.mecWork_ == Group::MECWORK_DEVCAR || crew.mecWork_ == Group::MECWORK_REPAIR ||
           crew.mecWork_ == Group::MECWORK_EVOLUTION;
}

// Works in three steps: progress each crew's own work, spend what time is left over on damaged
// cars, then turn the unfinished repairs into jobs.
void RepairInGap(GameForm& form, int64_t gap) {
    SpareTimeRepairs repairs;
    const Array<Ref<Group>> crews = App().groups_;
    const Array<int64_t> spare(crews.Length());
    for (int index = 0; index < crews.Length(); index++) {
        const Ref<Group>& crew = crews[index];
        if (crew->GetMemberNum() == 0) continue;
        // Read before the work is progressed, as the spare time is counted from it: a gap of
        // 60,000 ms with 45,000 remaining leaves 15,000.
        const int64_t remaining = crew->GetMecWorkRemainTime();
        if (form.ProgressGroupWork(crew, false)) {
            spare[index] = gap - remaining;
        } else if (NeedsItsCar(*crew)) {
            repairs.Exclude(crew->car_);
        }
    }
    // A pass of its own, because all cars still being worked on must be excluded first. Otherwise
    // an early crew could repair the car of a later one.
    for (int index = 0; index < crews.Length(); index++) {
        if (spare[index] > 0) repairs.Spend(*crews[index], spare[index]);
    }
    repairs.HandOverRest();
}

/// Repairs one car after another, from the moment up to which the crew's work was counted.
void RepairUntil(Group& crew, int64_t now) {
    // The time is a local count; the caller moves mecLastTime_ forward afterwards.
    for (int64_t time = crew.mecLastTime_; time < now;) {
        // Asks again until some work is set, and gives up as soon as there is nothing to take.
        while (crew.mecWork_ == Group::MECWORK_NOTHING) {
            if (!crew.AutoRepair(true)) return;
        }
        if (crew.mecWork_ != Group::MECWORK_REPAIR) return;
        const Ref<Car> car = crew.car_;

        // The fraction of a point already done is credited. If 3 points need 3,000 ms, one point
        // 1,000, and repair_ is 0.4, then 2,600 ms remain.
        const int64_t needed =
            crew.GetRepairTime(*car, GetDamage(*car)) - ToLong(car->repair_ * crew.GetRepairTime(*car, 1));
        // The time left does not finish the car, so it is turned into partial progress and the
        // crew is done.
        if (now - time < needed) return car->Repair(crew.GetRepairProgress(*car, now - time), false);

        car->durability_ = car->GetDurabilityMax();
        car->repair_ = 0;
        // With its work cleared, the crew looks for another car in the next pass, using the time
        // that this one left over.
        crew.SetMechanicWork(Group::MECWORK_NOTHING, 0, true);
        if (crew.repair_ == car) crew.repair_ = nullptr;
        time += needed;
    }
}

}  // namespace

// A driver_ of -1 stands for no driver.
bool HasDriver() {
    return std::ranges::any_of(App().groups_, [](const Ref<Group>& crew) { return crew->driver_ != -1; });
}

void UpdateCrewEnergy() {
    for (const Ref<Group>& crew : App().groups_) {
        for (const Ref<Character>& member : crew->GetMembers()) {
            member->UpdateEnergy();
        }
    }
}

void TakeRepairOrders() {
    for (const Ref<Group>& crew : App().groups_) {
        const Ref<Car> car = crew->repair_;
        // The order is kept while the crew is busy and looked at again on the next call.
        if (!car || crew->CheckWorkOccupy() || crew->CheckWorkCar()) continue;
        // An order lapses when the car is no longer in the garage, the crew has no members or
        // there is nothing to repair. If none of this holds but the car is in another state or
        // already the crew's own, the order simply stays.
        if (app::SearchGarage(car) == -1 || crew->GetMemberNum() == 0 || IsWhole(car)) {
            crew->repair_ = nullptr;
        } else if (car->state_ == Car::STATE_NORMAL && car != crew->car_) {
            TakeFromItsCrew(car);
            StartRepair(*crew, car);
        }
    }
}

void StartAutoRepairs() {
    const Array<Ref<Group>> crews = App().groups_;
    const auto skill = [](const Ref<Group>& crew) {
        return crew->GetStatus(Character::STATUS_TEC, -1, nullptr, false);
    };
    // Only the starting point depends on skill; from there the crews follow in their usual order.
    // With 4 crews and the best at index 2, they are asked as 2, 3, 0, 1.
    const int64_t best = std::ranges::max_element(crews, {}, skill) - crews.begin();
    for (int step = 0; step < crews.Length(); step++) {
        crews[(best + step) % crews.Length()]->AutoRepair(true);
    }
}

void HandOutCars() {
    for (const Ref<Group>& crew : App().groups_) {
        // A crew that has a car to repair is passed over too, leaving the spare cars to the
        // others.
        if (crew->car_ || crew->CheckWorkCar() || crew->GetAutoRepaitCar()) continue;
        // Searched anew for each crew, so that a car just handed out counts as held.
        if (const Ref<Car> car = FindSpareCar()) {
            crew->SetCar(car);
            app::ResetRoomObjects(crew->id_);
        }
    }
}

void GameForm::BackgroundRepair() {
    const int64_t last = SaveLong(SAVEL_LAST_WORK_TIME);
    const int64_t now = app::GetTimeMillis();
    // Without a saved time, or with a clock that was set back, there is no gap to catch up on. The
    // time is saved in either case, so the next gap starts from now.
    if (last > 0 && now > last) RepairInGap(*this, now - last);
    SaveLong(SAVEL_LAST_WORK_TIME) = now;
}

void GameForm::ProgressRepair(int64_t nowTime) {
    // Wrecks do not count: a garage with nothing but wrecks and whole cars ends the method here.
    const auto needsRepair = [](const Ref<Car>& car) { return car->state_ != Car::STATE_DESTROY && !IsWhole(car); };
    if (std::ranges::none_of(App().garage_.List(), needsRepair)) return;

    std::vector<Ref<Group>> crews;
    for (const Ref<Group>& crew : App().groups_) {
        if (crew->GetMemberNum() > 0 && !crew->CheckWorkOccupy()) crews.push_back(crew);
    }
    // The fastest crews choose first, and the stable sort keeps equally fast ones in their usual
    // order.
    std::ranges::stable_sort(crews, std::greater(), [](const Ref<Group>& crew) { return crew->GetRepairSpeed(-1); });
    for (const Ref<Group>& crew : crews) {
        RepairUntil(*crew, nowTime);
        // Set however far the crew got, so that the same span is not counted twice.
        crew->mecLastTime_ = nowTime;
    }
}

}  // namespace game
