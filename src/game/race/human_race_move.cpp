// One step of a race car's movement, and all that follows from where it ends up.
#include "framework/base/graph.h"
#include "game/base/isometric.h"
#include "game/base/particles.h"
#include "game/core/game_tables.h"
#include "game/core/map_chip.h"
#include "game/core/records/chip_model.h"
#include "game/core/util_geometry.h"
#include "game/race/bend.h"
#include "game/race/ground.h"
#include "game/race/race_car.h"
#include "game/race/race_route_node.h"

namespace game {
namespace {

constexpr int STEP_MILLIS = 50;
constexpr int GOAL_CAMERA_FRAMES = 20;
/// A crossing nearer than this to the last one is the same crossing again.
constexpr float SHORTEST_LAP = 500;
constexpr int DRIFT_ANGLE = 40;
constexpr int BODY_CENTER_HEIGHT = 6;

/// The camera follows a finished car a little way, and comes to rest.
void DriftGoalCamera(Human& car, Vec2 step) {
    if (++car.goalFrame_ >= GOAL_CAMERA_FRAMES) return;
    const int percent = Graph::Easing(50, 0, GOAL_CAMERA_FRAMES, car.goalFrame_, 80);
    car.goalCamX_ += step.x * percent / 100;
    car.goalCamY_ += step.y * percent / 100;
}

void RunOverBarrier(Human& car) {
    const ChipStack chips = RaceMap().GetMapChips(car.x_, car.y_);
    for (int layer = chips ? chips.Length() - 1 : -1; layer >= 0; layer--) {
        const Ref<MapChip> chip = chips[layer];
        if (!chip->Check(ChipModel::FLAG_EXPLOSION)) continue;
        if (GetChipLineSide(*chip, *app::TIRE_COLLISION[chip->GetFrame() % app::TIRE_COLLISION.size()],
                            GetPosition(car)) < 0)
            continue;

        car.exVX_ /= 2;
        car.exVY_ /= 2;
        if (car.rapid_ > 2) car.rapid_ = car.rapid_ * 70 / 100;
        RaceMap().Destruct(chip, true, true, false);
        RewardObjectHit(car);
        return;
    }
}

/// Asks for the drawn direction again for the puff itself, as each asking eases a fading drift on.
void AddDriftSmoke(Human& car) {
    const int direction = car.GetDirect();
    const bool endOn = direction == 3 || direction == 7;
    const Vec2 tail = GetPosition(car) - Heading(direction) * (endOn ? 10 : 18);
    if (!IsGrounded(car)) return;
    app::AddEffectDriftSmoke(ToInt(tail.x), ToInt(tail.y), 0, car.vx_, car.vy_, 0, car.GetDirect(),
                             car.driftFrame_ % 2);
}

void StirGround(Human& car) {
    const int ground = car.GetGeology(false);
    const bool splashes = ground != NO_GROUND && IsGrounded(car);
    if (splashes) car.AddGeologySplash(ground);
    car.geoFrame_ = splashes ? car.geoFrame_ + 1 : 0;

    const bool smokes = car.drift_ && GetGroundParam(ground, ChipModel::GEOLOGYPARAM_LIQUID) == 0;
    if (smokes) AddDriftSmoke(car);
    car.driftFrame_ = smokes ? car.driftFrame_ + 1 : 0;
}

bool HasPassed(const Human& car, const RaceRouteNode& node) {
    const bool turned = node.Check(RaceRouteNode::FLAG_ROTATE) &&
                        std::abs(NearestAngle(node.targetRot_, car.rotate_) - car.rotate_) <= 1;
    return turned || car.CheckNode(node, car.x_, car.y_);
}

void PassNodes(Human& car) {
    while (!car.route_.IsEmpty() && HasPassed(car, *car.route_[0])) {
        const Ref<RaceRouteNode> node = car.route_[0];
        if (node->Check(RaceRouteNode::FLAG_DRIFT)) car.drift_ = true;
        if (node->Check(RaceRouteNode::FLAG_SECTION)) car.SetTargetSection(CourseRing().Wrap(car.targetSection_ + 1));
        if (node->Check(RaceRouteNode::FLAG_CIRCLE)) CompleteCorner(car, *node);
        car.route_.RemoveElement(node);
    }
}

/// How far a point lies beyond the start line, seen from above.
int GetLeadOverLine(Vec2 point, const Map& map) {
    const app::Offset forward = At(app::DIRECT1, map.courseDirection_);
    const auto onAxis = [&](Vec2 p) {
        const Int2 top = app::TransormTopView(ToInt(p.x), ToInt(p.y));
        return forward[0] * top[0] + forward[1] * top[1];
    };
    return onAxis(point) - onAxis(map.startLinePoint_);
}

/// The milliseconds of this step that were driven beyond the start line; nothing when it was not crossed.
std::optional<int> GetTimeBeyondLine(const Human& car) {
    if (car.type_ != Human::TYPE_VEHICLE || car.GetThisSection() != 0) return std::nullopt;
    const int before = GetLeadOverLine({car.oldX_, car.oldY_}, RaceMap());
    const int after = GetLeadOverLine(GetPosition(car), RaceMap());
    if (before >= 0 || after < 0) return std::nullopt;
    return STEP_MILLIS * after / (after - before);
}

void ReserveGoal(Human& car) {
    car.goalReserve_ = true;
    car.goalTime_ = 0;
    for (const int64_t lap : car.lapTime_) {
        car.goalTime_ += static_cast<int>(lap);
    }
    car.goalCamX_ = car.goalX_ = car.x_;
    car.goalCamY_ = car.goalY_ = car.y_;
}

void TimeLap(Human& car) {
    const int laps = car.lapTime_.Length();
    int millis = STEP_MILLIS;
    const std::optional<int> beyond = GetTimeBeyondLine(car);
    if (beyond && !car.startLine_) {
        car.startLine_ = true;
        car.lapTotalMovePosition_ = car.movingTotalPosition_;
    } else if (beyond && std::abs(car.lapTotalMovePosition_ - car.movingTotalPosition_) > SHORTEST_LAP) {
        // Each counted crossing becomes the one to measure from, so that a car pushed back over the line and
        // across it again is not given a lap twice.
        car.lapTotalMovePosition_ = car.movingTotalPosition_;
        // The lap just finished takes the part of the step before the line and the new lap the part beyond it: the
        // other way round, of two cars that cross in one step the one that crossed first would be timed later.
        car.lapTime_[car.thisLap_] += STEP_MILLIS - *beyond;
        if (car.thisLap_ < laps) car.thisLap_++;
        millis = *beyond;
        car.showRankWait_ = Human::SHOW_RANK_FRAMES;
        if (car.thisLap_ == laps && car.goalTime_ == -1) ReserveGoal(car);
    }
    if (car.measureTime_ && car.thisLap_ < laps) car.lapTime_[car.thisLap_] += millis;
}

/// The angle at which a drifting car is drawn: across its path in the corner, then easing back.
std::optional<float> UpdateDriftAngle(Human& car) {
    const bool drifts = car.drift_ && IsGrounded(car);
    if (drifts && CourseRing::IsCorner(car.GetThisSection())) {
        const bool right = CourseRing().Corner(car.GetThisSection()).rotate_ >= 1;
        car.driftRotate_ = ToInt(car.rotate_) + (right ? DRIFT_ANGLE : -DRIFT_ANGLE);
    }
    if (car.driftDelay_ == 1 || car.driftDelay_ == 2) {
        if (std::abs(car.rotate_ - car.driftRotate_) >= 90) car.driftRotate_ = car.rotate_;
        car.driftRotate_ += (car.rotate_ - car.driftRotate_) / 10;
    }
    return car.driftDelay_ >= 1 || (drifts && !car.shooting_) ? std::optional(car.driftRotate_) : std::nullopt;
}

}  // namespace

bool Human::Move(float mul) {
    const Vec2 step = GetVelocity(*this) * mul;
    x_ += step.x;
    y_ += step.y;
    if (goal_) DriftGoalCamera(*this, step);
    RunOverBarrier(*this);
    StirGround(*this);
    DamageFrame();
    PassNodes(*this);
    if (!goal_) TimeLap(*this);
    UpdateMovingPosition();
    return true;
}

int Human::GetDirect() {
    const std::optional<float> angle = UpdateDriftAngle(*this);
    const int direction = angle ? ToInt(Util::AdjustAngle(*angle) + 22) / 45 % 8 : dir_;
    return blow_ >= 1 && blowSpin_ ? (direction + blow_) % 8 : direction;
}

float Human::GetBoundingCircleX() const {
    return x_;
}

float Human::GetBoundingCircleY() const {
    return y_ - BODY_CENTER_HEIGHT;
}

}  // namespace game
