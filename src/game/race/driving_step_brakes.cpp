/*
 * Slows the car for the user's brake, for the plan's brake node, for the bend after the present
 * one and for the speed of the corner itself. Planned braking waits until the remaining frames are
 * only just enough, first lifts off the throttle by zeroing the gearing, and then lowers the speed
 * directly, never below the speed wanted.
 */
#include "framework/base/graph.h"
#include "game/race/driving_step.h"
#include "game/race/race_car.h"

namespace game {
namespace {

// Shares of the car's brake.
constexpr float PLANNED_BRAKING = 0.75f;
constexpr float CORNER_BRAKING = 1.2f;
/// Nearer to the point than this, the car brakes fully.
constexpr float LATE_FRAMES = 10;

float GetDistance(const Human& car, Vec2 point) {
    return (point - GetPosition(car)).Length();
}

}  // namespace

void DrivingStep::ApplyUserBrake() {
    if (!car_.userBrake_) {
        car_.breakFrame_ = 0;
        return;
    }
    car_.rapid_ = std::max(car_.rapid_ - car_.GetBrake() * mul_, 0.0f);
    car_.checkBrake_ = true;
    // Smoke comes more often at speed: every 10 frames near standstill, every 3 at a speed of 10.
    if (++car_.breakFrame_ % Graph::Easing(10, 3, 10, ToInt(car_.rapid_), 0) == 0) PuffSmoke(car_);
}

float DrivingStep::GetComingSpeed() const {
    return drive_ * gearing_ + car_.rapid_;
}

bool DrivingStep::BrakeTo(float speed, float frames) {
    const float excess = GetComingSpeed() - speed;
    if (excess <= 0) return false;
    const float brake = car_.GetBrake();
    // With a brake of 0.4 and 20 frames left, 0.3 * 20 = 6 can still be shed, so an excess of 5
    // waits and one of 7 acts now.
    if (PLANNED_BRAKING * brake * frames >= excess) return false;

    gearing_ = 0;
    // Here only the throttle would have made the car too fast, so lifting off is enough.
    if (speed >= car_.rapid_) return false;
    car_.rapid_ = std::max(car_.rapid_ - (frames < LATE_FRAMES ? brake : PLANNED_BRAKING * brake) * mul_, speed);
    return true;
}

void DrivingStep::BrakeForTurnIn() {
    // The test for a positive speed also guards the division that turns distance into frames.
    const bool braked =
        brakeNode_ && car_.rapid_ > 0 && BrakeTo(brakeNode_->speed_, GetDistance(car_, brakeNode_->pos_) / car_.rapid_);
    if (!braked || !car_.useKers_ || car_.CheckAura() || car_.CheckNitro() || IsAloft(car_)) {
        car_.kersBrake_ = 0;
        return;
    }
    if (car_.kersBrake_++ % 5 == 0) PuffSmoke(car_);
    car_.checkBrake_ = true;
}

void DrivingStep::BrakeForNextBend() {
    if (!CourseRing::IsCorner(section_) || GetComingSpeed() <= 0) return;
    // Corners and straights alternate, so the next corner is two sections on, wrapped at the end
    // of the lap.
    const int next = ring_.Wrap(section_ + 2);
    const Vec2 turnIn = GetBestCircleEdge(ring_.Corner(next), ring_.Straight(section_ + 1).normal_);
    BrakeTo(car_.GetCornerNodeMaxSpeed(next), GetDistance(car_, turnIn) / GetComingSpeed());
}

void DrivingStep::HoldCornerSpeed() {
    if (!speedNode_ || !(car_.rapid_ > speedNode_->speed_) || car_.rapid_ <= 0) return;
    const float brake = car_.GetBrake();
    const bool onArc = speedNode_->Check(RaceRouteNode::FLAG_CIRCLE);
    const float frames = GetDistance(car_, speedNode_->pos_) / car_.rapid_;
    // Before the arc the car waits while the harder corner braking can still manage; on the arc it
    // slows at once.
    if (!onArc && CORNER_BRAKING * brake * frames >= car_.rapid_ - speedNode_->speed_) return;

    const float before = car_.rapid_;
    car_.rapid_ = std::max(before - CORNER_BRAKING * brake * mul_, speedNode_->speed_);
    gearing_ = 0;
    if (!onArc && before - car_.rapid_ > brake && IsGrounded(car_)) {
        PuffSmoke(car_);
        car_.checkBrake_ = true;
    }
}

}  // namespace game
