/*
 * Chooses the car's place across the road, and with it overtaking, making way and tackles.
 * Requests go through ChangeLine, and a line change under way holds back most of the others. The
 * plan's line and the road's edge are handled by separate steps; the racing step then looks at the
 * car ahead, lets go of a car already passed, overtakes, drifts back to the racing line and, on
 * straights alone, yields to sirens and tries a tackle.
 */
#include "framework/base/graph.h"
#include "game/core/car.h"
#include "game/core/records/skill_data.h"
#include "game/core/util.h"
#include "game/race/driving_step.h"
#include "game/race/race_car.h"

namespace game {
namespace {

// The lines next to the two edges.
constexpr int NEAR_LINE = 15;
constexpr int FAR_LINE = 85;
/// In pixels a frame; a car that gains less is not catching up.
constexpr float CLOSING_SPEED = 0.2f;
/// A tackle needs this much of the straight behind it and before it.
constexpr float TACKLE_ROOM = 50;

const CheckPoint& GetStretch(const Human& car) {
    return *RaceMap().checkPoints_[car.checkPoint_];
}

float GetContactDistance(const Human& car, const Human& other) {
    return car.GetHitRadius() + other.GetHitRadius();
}

Ref<Human> FindCarAhead(const Human& car) {
    Ref<Human> nearest;
    float nearestDistance = 0;
    for (const Ref<Human>& other : RaceCars()) {
        if (other == &car || other->destroy_ || other->IsSkyCollision() != car.IsSkyCollision()) continue;
        if (std::abs(other->movingLine_ - car.movingLine_) > 30) continue;
        const float distance = car.GetDistDifference(*other);
        // A car that slightly overlaps this one still counts as ahead: with radii of 12 each, it
        // does so from a distance above 14.
        if ((nearest && distance >= nearestDistance) || distance <= GetContactDistance(car, *other) - 10) continue;
        nearest = other;
        nearestDistance = distance;
    }
    return nearest;
}

bool SoundsSiren(const Human& car) {
    if (!car.nitroSwitch_ || GetStretch(car).IsCorner()) return false;
    const int boost = car.car_->GetData()->boostType_;
    return boost == CarData::BOOSTTYPE_PATLIGHT_SINGLE || boost == CarData::BOOSTTYPE_PATLIGHT_TRIPLE;
}

/// The foremost car of another team that is drawing level, and no slower than `speed`.
Ref<Human> FindTackleTarget(const Human& car, float speed) {
    Ref<Human> target;
    for (const Ref<Human>& other : RaceCars()) {
        if (other->team_ == car.team_ || GetStretch(*other).IsCorner() || other->rapid_ < std::max(speed, 1.0f))
            continue;
        const float across = std::abs(other->movingLine_ - car.movingLine_);
        const float ahead = car.GetDistDifference(*other);
        // The further apart sideways, the further back the target has to be: on the same line it
        // may be 10 ahead or behind, while 40 lines away it must lie between level and 20 behind.
        if (across > 50 || std::abs(ahead + across / 4) > 10) continue;
        if (!target || ahead > car.GetDistDifference(*target)) target = other;
    }
    return target;
}

}  // namespace

/// A plan measures from the bend's inner edge, a car from the inside course line.
int DrivingStep::ToOwnLine(int planLine) const {
    return car_.CheckLineReverse() ? 100 - planLine : planLine;
}

void DrivingStep::KeepOnPlan() {
    if (car_.changeLine_ == NO_LINE && steerNode_ && steerNode_->Check(RaceRouteNode::FLAG_LINEMOVE)) {
        car_.ChangeLine(ToOwnLine(ToInt(steerNode_->line_)));
    }
}

void DrivingStep::KeepOffEdge() {
    if (car_.changeLine_ != NO_LINE || (car_.movingLine_ >= 10 && car_.movingLine_ <= 90)) return;
    const bool nearStart = section_ <= 1 || section_ >= ring_.Size() - 2;
    // Both lines lie inside the band from 10 to 90, so a car that has arrived there does not set
    // this off again.
    if (nearStart || car_.CheckDart(true)) car_.ChangeLine(car_.movingLine_ < 10 ? NEAR_LINE : FAR_LINE);
}

void DrivingStep::RaceOthers(float speedBeforeBraking) {
    Reach(DrivingPhase::CarAhead);
    const Ref<Human> ahead = FindCarAhead(car_);
    Reach(DrivingPhase::PassTarget);
    // Runs before the overtaking, so that a car let go here leaves room for a new one in the same
    // frame.
    WatchPassedCar();
    if (ahead && !IsTackling(car_, *ahead)) Overtake(*ahead);
    Reach(DrivingPhase::RacingLine);
    ReturnToRacingLine();
    if (GetStretch(car_).IsCorner()) return;
    GiveWayToSirens();
    TryTackle(speedBeforeBraking);
}

void DrivingStep::WatchPassedCar() {
    // Holds its own reference, because `passCar_` may be cleared below.
    const Ref<Human> other = car_.passCar_;
    if (!other) return;
    const float ahead = car_.GetDistDifference(*other);
    const bool passed = ahead <= -GetContactDistance(car_, *other);
    const bool stalled = ahead <= car_.GetHitRadius() && car_.rapid_ - other->rapid_ < CLOSING_SPEED;
    // Ending the line change here lets the return to the racing line start in this same frame.
    if (passed) car_.changeLine_ = NO_LINE;
    if (passed || stalled || ahead > 200) car_.passCar_ = nullptr;
}

void DrivingStep::Overtake(Human& ahead) {
    const float closing = car_.rapid_ - ahead.rapid_;
    const float gap = std::max(car_.GetDistDifference(ahead) - GetContactDistance(car_, ahead), 0.0f);
    // Drops the car being passed when another one has come closer in front than contact distance
    // with the old one.
    if (const Ref<Human> other = car_.passCar_; other && other != &ahead && gap < GetContactDistance(car_, *other)) {
        car_.passCar_ = nullptr;
    }
    Reach(DrivingPhase::Overtake);

    const float frames = gap / closing;
    Reach(DrivingPhase::Swerve);
    // With a gap of 30, closing at 2 leaves 15 frames and the car swerves; closing at 1 leaves 30
    // and it waits. The closing test comes first, so a quotient from a zero or negative closing
    // speed has no effect.
    if (closing >= CLOSING_SPEED && frames >= 2 && (gap < 20 || frames < 20)) car_.SwerveAround(ahead);
    Reach(DrivingPhase::Watch);
    // The furthest gap grows with speed: 60 at a speed of 5, and 70 at most.
    if (!car_.passCar_ && closing > 0 && gap >= 10 && gap <= std::min(3 * car_.rapid_ + 5, 30.0f) + 40) {
        car_.passCar_ = RefOf(ahead);
    }
}

/// As far as the traffic allows: the whole way, half or a quarter.
void DrivingStep::ReturnToRacingLine() {
    const bool busy = car_.passCar_ || car_.tackleCar_ || car_.changeLine_ != NO_LINE;
    if (busy || car_.changeLineWait_ >= 1 || car_.tackleFinWait_ >= 1 || CourseRing::IsCorner(section_)) return;
    const float off = ToOwnLine(car_.targetSectionInLine_) - car_.movingLine_;
    if (std::abs(off) < 5) return;

    const int move = std::clamp(ToInt(off), -40, 40);
    // With 30 lines to go, it tries 30, then 15, then 7, and stops at the first that ChangeLine
    // accepts.
    for (const int divisor : {1, 2, 4}) {
        if (car_.ChangeLine(ToInt(car_.movingLine_) + move / divisor)) return;
    }
}

void DrivingStep::GiveWayToSirens() {
    // Hears sirens from 10 to 300 behind. Each nearer one replaces the choice made for the last,
    // so the nearest decides.
    float nearest = -300;
    for (const Ref<Human>& other : RaceCars()) {
        if (other == &car_ || !SoundsSiren(*other)) continue;
        const float ahead = car_.GetDistDifference(*other);
        if (ahead <= nearest || ahead >= -10) continue;
        nearest = ahead;
        const bool inward = other->movingLine_ > 30 && (other->movingLine_ >= 70 || car_.movingLine_ < 50);
        car_.ChangeLine(inward ? NEAR_LINE : FAR_LINE);
    }
}

void DrivingStep::TryTackle(float speed) {
    constexpr int WAIT_AFTER_MISS = 40;
    if (car_.tackleCar_ || car_.tackleWait_ >= 1 || car_.changeLine_ != NO_LINE) return;
    const int skill = GetDriverSkill(car_, SkillData::ID_TACKLE);
    const CheckPoint& stretch = GetStretch(car_);
    const float driven = car_.movingPosition_ - stretch.untilDist_;
    if (skill <= 0 || driven <= TACKLE_ROOM || driven >= stretch.dist_ - TACKLE_ROOM) return;

    // The chance shrinks with the tackles already made: a skill of 60 counts in full at first and
    // as 30 after four.
    if (Util::Random(100) >= skill * Graph::Easing(100, 50, 4, car_.tacklePutCount_, 0) / 100) {
        // Only a failed draw starts the wait. A draw that succeeds but finds no target may be
        // repeated in the next frame.
        car_.tackleWait_ = WAIT_AFTER_MISS;
    } else if (const Ref<Human> target = FindTackleTarget(car_, speed)) {
        car_.ChangeLine(ToInt(target->movingLine_), nullptr, target);
        AnnounceSkill(car_, SkillData::ID_TACKLE);
        car_.tacklePutCount_++;
    }
}

}  // namespace game
