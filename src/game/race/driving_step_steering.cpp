#include "framework/base/fast_math.h"
#include "framework/base/quorvel_math.h"
#include "game/core/numbers.h"
#include "game/core/util_geometry.h"
#include "game/race/driving_step.h"
#include "game/race/race_car.h"

namespace game {
namespace {

using Node = RaceRouteNode;

/// So many pixels off its circle, a car plans anew.
constexpr float STRAYED = 4;
/// In degrees a frame; it lets a car at its corner speed correct its line.
constexpr float ARC_STEERING_RESERVE = 2;

}  // namespace

/// The point of the circle that the car should reach in this frame; none for a car on the circle's centre, which has
/// no bearing from it.
std::optional<Vec2> DrivingStep::GetAimOnCircle(const Node& arc) {
    constexpr float CIRCLE_PER_RADIUS = 6.2831855f;
    const Vec2 center = *arc.circleCenter_;
    // The bearing is taken from the offset in tens of pixels.
    const Vec2 outward = (GetPosition(car_) - center) / 10;
    float radius = 10 * outward.Length();
    if (!(radius > 0)) return std::nullopt;
    if (std::abs(radius - arc.circleRadius_) >= STRAYED) replan_ = true;

    const float bearing = QuorvelMath::VecToAngle(outward.x, -outward.y);
    radius = std::min(radius, arc.circleRadius_);
    const float circumference = CIRCLE_PER_RADIUS * radius;
    const float ahead = (circumference * bearing / 360 + car_.rapid_ * mul_ * static_cast<float>(arc.circleDirect_)) *
                        360 / circumference;
    return center +
           Vec2(app::RoundFloat(radius * FastMath::Sin(ahead)), app::RoundFloat(-radius * FastMath::Cos(ahead)));
}

/// The direction in which the car wants to go, of unit length.
Vec2 DrivingStep::GetAim() {
    if (steerNode_ && !steerNode_->Check(Node::FLAG_LINEMOVE)) {
        const std::optional<Vec2> point =
            steerNode_->Check(Node::FLAG_CIRCLE) ? GetAimOnCircle(*steerNode_) : Vec2(steerNode_->pos_);
        const Vec2 way = point ? *point - GetPosition(car_) : Vec2();
        if (std::isnormal(way.LengthSq())) return way.Unit();
    }
    return Heading(CourseRing::IsCorner(section_) ? ring_.Corner(section_).inAngle_ : ring_.Straight(section_).rotate_);
}

void DrivingStep::Steer() {
    Reach(DrivingPhase::Aim);
    const Vec2 aim = GetAim();
    const bool toHeading = steerNode_ && steerNode_->Check(Node::FLAG_ROTATE);
    const float target = toHeading ? steerNode_->targetRot_ : DirectionToAngle(aim);
    Reach(DrivingPhase::Turning);
    const bool onArc = steerNode_ && steerNode_->Check(Node::FLAG_CIRCLE);
    const float wanted = NearestAngle(target, car_.rotate_);
    const float lock = car_.GetSteeringAngle() + (onArc ? ARC_STEERING_RESERVE : 0);
    car_.rotate_ = Util::AdjustAngle(car_.rotate_ + std::clamp(wanted - car_.rotate_, -lock, lock) * mul_);

    const Vec2 facing = AngleToDirection(car_.rotate_);
    car_.nvx_ = facing.x;
    car_.nvy_ = facing.y;
    Reach(DrivingPhase::Velocity);
    car_.vx_ = facing.x * car_.rapid_;
    car_.vy_ = facing.y * car_.rapid_;
}

}  // namespace game
