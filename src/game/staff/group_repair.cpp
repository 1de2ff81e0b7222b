// How long a crew takes over a repair, and which car an idle crew turns to.
#include <cmath>

#include "game/cars/garage.h"
#include "game/core/app_data.h"
#include "game/core/car.h"
#include "game/staff/group.h"
#include "game/subwindow/base_calls.h"

namespace game {

namespace {

constexpr int NO_AURA = -1;

/// A crew of this repair speed takes half the time.
constexpr float HALVING_SPEED = 500.0f;

bool IsIdle(const Group& crew) {
    return crew.GetMemberNum() > 0 && crew.mecWork_ == Group::MECWORK_NOTHING;
}

bool NeedsRepair(const Ref<Car>& car) {
    return car && car->state_ == Car::STATE_NORMAL && car->durability_ < car->GetDurabilityMax();
}

/// A repair under way passes only to a faster crew, and never when the player ordered it.
bool MayTakeOver(const Group& crew, const Ref<Car>& car) {
    const int holder = app::GetCarGroup(car);
    if (holder == -1) return true;
    const Group& other = *App().groups_[holder];
    if (other.mecWork_ != Group::MECWORK_REPAIR) return true;
    return other.repair_ != car && other.GetRepairSpeed(NO_AURA) < crew.GetRepairSpeed(NO_AURA);
}

int GetHealthPercent(const Car& car) {
    return Div(car.durability_ * 100, car.GetDurabilityMax());
}

}  // namespace

int64_t Group::GetRepairTime(const Car& car, float durability) const {
    const auto speed = static_cast<float>(std::max(GetRepairSpeed(NO_AURA), 1));
    const auto levels = static_cast<float>(car.level_ - 1);
    const auto ease = static_cast<float>(car.GetSpeck(CarData::SPECK_REPAIR, true, true));
    const float minutes = static_cast<float>(15 * car.GetValue() + 45) + levels + 0.01f * (levels * levels);
    const int64_t fullTime = ToLong(minutes * 100.0f / ease * 60.0f * 1000.0f / (1.0f + speed / HALVING_SPEED));
    if (std::isnan(durability)) return fullTime;
    return ToLong(static_cast<float>(fullTime) * durability / static_cast<float>(car.GetDurabilityMax()));
}

float Group::GetRepairProgress(const Car& car, int64_t ms) const {
    return static_cast<float>(ms) * static_cast<float>(car.GetDurabilityMax()) / static_cast<float>(GetRepairTime(car));
}

float Group::GetRepairSpeed(const Car& car) const {
    return GetRepairProgress(car, 1000);
}

Ref<Car> Group::AutoRepair(bool wait) {
    if (!IsIdle(*this)) return nullptr;
    if (wait && ++repairWait_ < REPAIR_INTERVAL) return nullptr;
    repairWait_ = 0;

    const Ref<Car> car = GetAutoRepaitCar();
    if (!car) return nullptr;
    if (car_ && car_ != car) {
        // The crew first clears its floor; a later call brings the other car in.
        SetCar(nullptr);
        app::ResetRoomObjects(id_);
    } else {
        SetCar(car);
        SetMechanicWork(MECWORK_REPAIR, 0, true);
    }
    return car;
}

Ref<Car> Group::GetAutoRepaitCar() const {
    if (!IsIdle(*this)) return nullptr;
    if (NeedsRepair(car_)) return car_;
    Ref<Car> worst;
    for (const Ref<Car>& car : App().garage_) {
        if (!NeedsRepair(car) || !MayTakeOver(*this, car)) continue;
        if (!worst || GetHealthPercent(*car) < GetHealthPercent(*worst)) worst = car;
    }
    return worst;
}

}  // namespace game
