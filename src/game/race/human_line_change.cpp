// Changing a race car's line across the road, where other cars leave room for it.
#include <algorithm>

#include "game/race/race_car.h"

namespace game {
namespace {

/// The lines between two cars that pass each other.
constexpr int PASSING_ROOM = 40;
constexpr int TACKLE_INTERVAL = 20;

/// Whether `other` would be level with the car before the car has crossed its line.
bool IsInTheWay(const Human& car, const Human& other, float margin) {
    const float faster = car.rapid_ - other.rapid_;
    // At one speed this is 0 / 0: NaN, which no comparison below holds, so a car at the same speed is never in the way.
    const float closing = faster * faster / car.AdjustLineMoveSpeed(faster);
    const float radii = car.GetHitRadius() + other.GetHitRadius();
    const float ahead = car.GetDistDifference(other);
    return ahead < 0 ? ahead >= 5 * closing - radii - margin : ahead <= margin + radii - 5 * closing;
}

}  // namespace

bool Human::CheckLineChange(int line) const {
    const bool offRoad = CheckDart(true);
    if (tackleCar_ || (offRoad && (movingLine_ < 10 || movingLine_ > 90))) return true;

    const float low = line < movingLine_ ? line - PASSING_ROOM : movingLine_;
    const float high = line < movingLine_ ? movingLine_ : line + PASSING_ROOM;
    return std::ranges::none_of(RaceCars(), [&](const Ref<Human>& other) {
        const float its = other->movingLine_;
        return !other->destroy_ && its >= low && its <= high && std::abs(its - movingLine_) > 20 &&
               IsInTheWay(*this, *other, offRoad ? 0 : 25);
    });
}

bool Human::ChangeLine(int line) {
    return ChangeLine(line, nullptr, nullptr);
}

bool Human::ChangeLine(int line, Ref<Human> pass, Ref<Human> tackle) {
    tackleCar_ = tackle;
    if (tackle) tackleWait_ = TACKLE_INTERVAL;
    if (line != NO_LINE && !CheckLineChange(line)) return false;
    changeLine_ = line;
    changeLineTime_ = 0;
    passCar_ = pass;
    return true;
}

bool Human::SwerveAround(Human& target) {
    const int farSide = movingLine_ > target.movingLine_ ? -PASSING_ROOM : PASSING_ROOM;
    for (const int offset : {farSide, -farSide}) {
        const int line = ToInt(target.movingLine_ + offset);
        if (line < 14 || line > 86 || !CheckLineChange(line)) continue;
        ChangeLine(line, RefOf(target), nullptr);
        return true;
    }
    return false;
}

bool Human::Avoid(Human& target) {
    return !IsTackling(*this, target) && !IsTackling(target, *this) && SwerveAround(target);
}

float Human::AdjustLineMoveSpeed(float speed) const {
    if (CheckAura() || tackleCar_) return speed * 4;
    if (CheckDart(true)) return speed * 2;
    if (rapid_ < 4) return speed * 0.25f;
    if (rapid_ < 6) return speed / 3;
    return rapid_ < 8 ? speed * 0.5f : speed;
}

int Human::GetLineWidth(float /*pixel*/) const {
    return 30;
}

}  // namespace game
