// Contact between race cars: who hit whom, who is thrown off, and who gives way.
#include "framework/base/config.h"
#include "framework/base/log.h"
#include "game/base/particles.h"
#include "game/core/car.h"
#include "game/core/records/skill_data.h"
#include "game/core/resources/sound.h"
#include "game/race/race_car.h"
#include "game/race/race_route_node.h"

namespace game {
namespace {

// The answers of `GetImpact`.
constexpr int BY_THIS = 0;
constexpr int BY_OTHER = 1;
// Also the answer when the circles overlap from the start, or when the search ends undecided.
constexpr int BY_BOTH = -1;

/// From this height on a car passes over those on the ground.
constexpr float SKY_HEIGHT = 20;
/// No two cars further apart than this can touch.
constexpr float WIDEST_REACH = 30;
constexpr int FEATURE_ROCKET_HEAD = 78;
constexpr int CONTACTS_PER_TACKLE = 2;
constexpr int TACKLE_SLOW_FRAMES = 60;

Vec2 GetCenter(const Human& car) {
    return {car.GetBoundingCircleX(), car.GetBoundingCircleY()};
}

void Shove(Human& car, Vec2 change) {
    car.vx_ += change.x;
    car.vy_ += change.y;
    car.exVX_ += change.x;
    car.exVY_ += change.y;
}

// A null `car` means that nothing was found; the numbers are then 0 and say nothing.
struct Neighbour {
    Human* car = nullptr;
    float squared = 0;
    float distance = 0;
    float reach = 0;
};

/// The nearest car that `accept`s and whose circle, grown by `margin`, meets this car's at the places `predict`ed.
template <class Predict, class Accept>
Neighbour FindTouching(const Human& car, float margin, Predict predict, Accept accept) {
    Neighbour nearest;
    for (const Ref<Human>& other : RaceCars()) {
        const float squared = (predict(*other) - predict(car)).LengthSq();
        // The widest possible reach is 12.4 + 12.4 plus the margin of 4 that `Rejected` asks for,
        // 28.8 in all, so the limit of 30 drops no real contact. Raising a radius or a margin
        // means raising the limit too.
        if (!(squared < WIDEST_REACH * WIDEST_REACH) || other == &car || other->state_ == Human::STATE_ERASE) continue;
        if (other->IsSkyCollision() != car.IsSkyCollision() || !accept(*other)) continue;
        // Each circle is grown by half the margin.
        const float reach = car.GetHitRadius() + margin / 2 + other->GetHitRadius() + margin / 2;
        if (squared < reach * reach && (!nearest.car || squared < nearest.squared)) {
            nearest = {.car = &*other, .squared = squared, .reach = reach};
        }
    }
    // The root is taken once, for the winner; the search itself compares squares.
    nearest.distance = std::sqrt(nearest.squared);
    return nearest;
}

// The count rises only while `car` is tackling `hit`, and the second such contact drops the
// target.
void CountTackle(Human& car, const Human& hit) {
    if (IsTackling(car, hit) && ++car.tackleCount_ >= CONTACTS_PER_TACKLE) car.tackleCar_ = nullptr;
}

void LogImpact(const Human& car, const Human& hit, int impact) {
    if (!Config::PRINT || (!IsPlayers(car) && !IsPlayers(hit))) return;
    const bool byPlayer = IsPlayers(impact == BY_THIS ? car : hit);
    Log::Info(impact == BY_BOTH ? "衝撃:両方" : byPlayer ? "衝撃:自分から" : "衝撃:相手から");
}

/// The stronger car keeps its way and the other bounces off it; of equals, the one that caused the contact does.
void ExchangeVelocities(Human& car, Human& hit, int impact) {
    constexpr int RAMMING = 100;
    int advantage = car.GetSkillValue(SkillScript::Tackle) - hit.GetSkillValue(SkillScript::Tackle);
    if (IsTackling(car, hit) || car.IsRocketHeadButt()) {
        // Outweighs any skill deficit below 100. If both cars ram, only the first branch runs, so
        // `car` gets the advantage.
        advantage += RAMMING;
    } else if (IsTackling(hit, car) || hit.IsRocketHeadButt()) {
        advantage -= RAMMING;
    }
    // Equal cars with no single cause stay at 0 and swap velocities.
    if (advantage == 0 && impact != BY_BOTH) advantage = impact == BY_THIS ? 1 : -1;

    // The share of the closing velocity that `car` takes; `hit` takes the rest of 2, so the
    // relative velocity is reversed in each case. With `car` at 5 and `hit` at 3 on one axis, a
    // yield of 0 gives 5 and 7, 1 gives 3 and 5, and 2 gives 1 and 3.
    const float yield = advantage == 0 ? 1 : advantage < 0 ? 2 : 0;
    const Vec2 closing = GetVelocity(hit) - GetVelocity(car);
    Shove(car, closing * yield);
    Shove(hit, closing * (yield - 2));
}

void TakeDamage(Human& car, float speedDifference) {
    car.DamageCar(speedDifference);
    if (car.acquireExpHitCarWait_ < 1) car.AddAcquireExpValue(Human::AcquireExpType::HitCar);
}

// Setting `blow_` above 0 also keeps the thrown car out of `CollisionCar(float)`, both as the one
// that checks and as the one found.
void KnockAway(Human& rocket, Human& hit) {
    hit.blowTime_ = 8;
    hit.blowScale_ = 10;
    hit.blowSpin_ = false;
    hit.blow_ = 1;
    hit.rapid_ *= 0.3f;
    rocket.PlaySe(RESSOUND_EXPLOSION);
    const Vec2 between = (GetPosition(rocket) + GetPosition(hit)) / 2;
    app::AddEffectHit(between.x, between.y, 10, hit.vx_ * 0.3f, hit.vy_ * 0.3f);
}

/// What a contact with `other` does to the plans of `car`.
void Disturb(Human& car, Human& other) {
    if (IsPassing(car, other)) car.passCar_ = nullptr;
    if (!IsTackling(car, other)) car.changeLine_ = NO_LINE;
    if (IsTackling(other, car)) car.rapid_ *= 0.7f;
    // Positive when `other` is moving towards the side on which `car` lies. `CollisionCar` calls
    // this after the exchange, so it is the velocity after the bounce that counts.
    const bool inFront = GetVelocity(other).Dot(GetPosition(car) - GetPosition(other)) > 0;
    if (other.IsRocketHeadButt() && car.blow_ <= 0 && inFront) KnockAway(other, car);

    const Ref<RaceRouteNode> node = car.route_.FirstElement();
    // Brings the next planning of the route forward but never delays it: a wait of 0 stays 0.
    if (node && node->Check(RaceRouteNode::FLAG_CURVE)) node->remakeRouteWait_ = std::min(node->remakeRouteWait_, 1);
}

/// The car behind does; of two abreast, the one with more room beside it.
bool MustGiveWay(const Human& car, const Human& hit) {
    const float ahead = hit.movingPosition_ - car.movingPosition_;
    // With two radii of 10 the limit is 19: a gap of 25 is settled by who is behind, a gap of 12
    // by the lines.
    if (std::abs(ahead) >= car.GetHitRadius() + hit.GetHitRadius() - 1) return ahead >= 0;
    const float line = car.movingLine_;
    return !(line > std::max(hit.movingLine_, 50.0f) || line < std::min(hit.movingLine_, 50.0f));
}

void GiveWay(Human& car, Human& hit) {
    bool yields = MustGiveWay(car, hit);
    if (IsTackling(car, hit)) {
        hit.tackleSlowWait_ = TACKLE_SLOW_FRAMES;
        yields = false;
    }
    // Checked last, so if each car is tackling the other, `car` is the one that yields.
    if (IsTackling(hit, car)) {
        car.tackleSlowWait_ = TACKLE_SLOW_FRAMES;
        yields = true;
    }
    Human& first = yields ? car : hit;
    Human& second = yields ? hit : car;
    // The second car is asked only when the first finds no way to avoid it.
    if (!first.Avoid(second)) second.Avoid(first);
}

}  // namespace

float Human::GetHitRadius() const {
    const bool slim = GetThisSection() <= 1 || GetDriverSkill(*this, SkillData::ID_TACKLE) > 0;
    // An aura halves either size, to 5 or 6.2.
    const float radius = slim ? 10 : 12.4f;
    return CheckAura() ? radius / 2 : radius;
}

bool Human::IsSkyCollision() const {
    return GetH() >= SKY_HEIGHT;
}

bool Human::CheckHitCircle(const Float2& p1, float r1, const Float2& p2, float r2) {
    // Circles that merely touch do not count: radii of 10 and 10 at a distance of 20 compare 400
    // with 400.
    return (Vec2(p1) - p2).LengthSq() < (r1 + r2) * (r1 + r2);
}

bool Human::IsRocketHeadButt() const {
    return car_ &&
           (car_->GetData()->feature_ == FEATURE_ROCKET_HEAD || (car_->base_ == CarData::ID_SUMOU && CheckNitro()));
}

/// Narrows down the moment of contact until only one car's movement after it would bring the two together.
int Human::GetImpact(const Human& hit) const {
    constexpr int HALVINGS = 10;
    const float ownRadius = GetHitRadius();
    const float itsRadius = hit.GetHitRadius();
    // Places each car at its own fraction of this frame's movement, so one can be held still while
    // the other goes on.
    const auto overlap = [&](float own, float its) {
        return CheckHitCircle((GetCenter(*this) + GetVelocity(*this) * own).ToArray(), ownRadius,
                              (GetCenter(hit) + GetVelocity(hit) * its).ToArray(), itsRadius);
    };
    if (overlap(0, 0)) return BY_BOTH;

    float apart = 0;
    float together = 1;
    for (int i = 0; i < HALVINGS; i++) {
        const float time = apart + (together - apart) / 2;
        if (overlap(time, time)) {
            together = time;
            continue;
        }
        // From a moment when the cars are still apart, each in turn finishes its movement while
        // the other waits. With radii of 10, centres 30 apart and only this car moving, 20 towards
        // the other, half time leaves them 20 apart; finishing its own movement brings them to 10,
        // the other's changes nothing, so the answer is `BY_THIS`. If both tests agree, the search
        // goes on from a later moment.
        const bool byThis = overlap(1, time);
        if (byThis != overlap(time, 1)) return byThis ? BY_THIS : BY_OTHER;
        apart = time;
    }
    return BY_BOTH;
}

void Human::CollisionCar(float mul) {
    if (blow_ > 0) return;
    const Neighbour found = FindTouching(
        *this, 0, [mul](const Human& car) { return GetCenter(car) + GetVelocity(car) * mul; },
        [](const Human& other) { return !other.destroy_ && other.blow_ <= 0; });
    if (!found.car) return;
    Human& hit = *found.car;
    CountTackle(*this, hit);
    CountTackle(hit, *this);

    // Must come before `ExchangeVelocities`, since it replays the movement from the velocities
    // that led to the contact.
    const int impact = GetImpact(hit);
    const float speedDifference = (GetVelocity(hit) - GetVelocity(*this)).Length();
    LogImpact(*this, hit, impact);
    ExchangeVelocities(*this, hit, impact);
    TakeDamage(*this, speedDifference);
    TakeDamage(hit, speedDifference);
    Disturb(hit, *this);
    Disturb(*this, hit);
    if (IsTackling(*this, hit)) {
        PlaySe(RESSOUND_HIT);
        Vibrator(50);
    }
    // For a rocket the whole step is skipped, so the car it hit is not told to avoid it here
    // either.
    if (!IsRocketHeadButt()) GiveWay(*this, hit);
}

// Changes only the `exVX_` and `exVY_` pair of each car. If the other car caused the contact, half
// the closing velocity passes between them: at 4 against 8, this car gains 2 and the other loses
// 2. Otherwise this car at 10 against 4 loses 0.6, and the other gains 9.
void Human::CollisionCar(Human& hit) {
    const Vec2 closing = GetVelocity(hit) - GetVelocity(*this);
    const bool rammed = GetImpact(hit) == BY_OTHER;
    const Vec2 own = closing * (rammed ? 0.5f : 0.1f);
    const Vec2 its = rammed ? -own : GetVelocity(*this) * 0.9f;
    exVX_ += own.x;
    exVY_ += own.y;
    hit.exVX_ += its.x;
    hit.exVY_ += its.y;
}

void Human::Rejected() {
    constexpr float CLEARANCE = 4;
    constexpr float STRONGEST_PUSH = 3;
    if (movingLine_ <= 10 || movingLine_ >= 90 || CheckAura() || IsRocketHeadButt()) return;
    const Neighbour found = FindTouching(
        *this, CLEARANCE, [](const Human& car) { return GetCenter(car) + GetVelocity(car) + GetPush(car); },
        [this](const Human& other) {
            return !IsTackling(*this, other) && !IsTackling(other, *this) && !other.IsRocketHeadButt();
        });
    if (!found.car) return;

    const bool inward = (movingLine_ < found.car->movingLine_ && movingLine_ >= 15) || movingLine_ > 85;
    // Half of the missing distance, and at most 1.5 in a call; only this car is moved.
    const Vec2 push =
        Vec2(courseNormal_) * std::min(found.reach - found.distance, STRONGEST_PUSH) * (inward ? -0.5f : 0.5f);
    const Vec2 side(nvy_, -nvx_);
    // With a unit heading, this doubles the part of the push that points across it.
    Shove(*this, push + side * side.Dot(push));
}

}  // namespace game
