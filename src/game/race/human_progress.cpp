// Where a race car is on the course: how far along, how far across, and whether it is stuck.
#include <algorithm>

#include "game/core/util_geometry.h"
#include "game/race/bend.h"
#include "game/race/race_car.h"

namespace game {
namespace {

/// A checkpoint further behind the car's target than this many nodes is taken as passed.
constexpr int CHECKPOINT_LAG = 4;
constexpr int LINE_TOLERANCE = 4;
constexpr int LINE_CHANGE_FRAMES = 60;
constexpr int REST_AFTER_TACKLE = 20;

constexpr int STUCK_FRAMES = 60;
constexpr int STUCK_SAMPLE_STEP = 10;
constexpr float STUCK_RADIUS = 10;

bool HasPassedCheckPoint(const Human& car, const Map& map) {
    const CheckPoint& point = *map.checkPoints_[car.checkPoint_];
    if (point.IsCorner() && map.checkPoints_[(car.checkPoint_ + 1) % map.checkPoints_.Length()]->dist_ <= 0)
        return true;
    return Util::GetCircularDifference(car.targetSection_, point.section_, map.course_.Length()) < -CHECKPOINT_LAG ||
           (GetPosition(car) - point.targetPos_).Dot(point.targetVec_) >= 0;
}

void AdvanceCheckPoint(Human& car, const Map& map) {
    const int count = map.checkPoints_.Length();
    // One lap at most in one move: off the road, a car can stand ahead of every checkpoint that its target does not
    // leave far behind, and would pass them all for ever.
    for (int passed = 0; passed < count && HasPassedCheckPoint(car, map); passed++) {
        car.checkPoint_ = (car.checkPoint_ + 1) % count;
        if (car.checkPoint_ == 0) car.checkPointLoop_++;
    }
}

/// In a corner, that is the straight on the car's side of the apex.
const StraightNode& GetNearestStraight(const Human& car, const CourseRing& ring) {
    const int section = car.GetThisSection();
    if (!CourseRing::IsCorner(section)) return ring.Straight(section);

    const Bend bend(ring, section);
    const Vec2 across = bend.farPoint - bend.apex;
    const Vec2 forward = bend.corner.rotate_ >= 0 ? Vec2(-across.y, across.x) : Vec2(across.y, -across.x);
    return forward.Dot(GetPosition(car) - bend.apex) >= 0 ? bend.after : bend.before;
}

void MeasureAcross(Human& car, const StraightNode& straight) {
    const Vec2 normal = straight.normal_;
    const Vec2 edge = straight.outside_[0];
    const Vec2 offset = GetPosition(car) - edge;
    car.movingLine_ = 100 + normal.Dot(offset) * 100 / straight.width_;

    const Vec2 along = (Vec2(straight.outside_[1]) - edge).Unit();
    const float foot = along.Dot(offset);
    const float half = 0.5f * straight.width_;
    car.centerLinePosition_ = {edge.x + foot * along.x - half * normal.x, edge.y + foot * along.y - half * normal.y};
}

/// Angles run the arc's way round, so that progress grows along it whichever way it turns.
void MeasureAlongArc(Human& car, const CheckPoint& arc) {
    const Vec2 outward = GetPosition(car) - *arc.arcPos_;
    // A car right on the arc's centre has no direction from it, and a unit vector of none would carry not-a-number
    // into the progress: it counts as at the arc's start.
    float turned = outward.LengthSq() > 0 ? GetSignedAngle(arc.arcVec1_, outward.Unit()) : 0;
    float angle = arc.arcAngle_;
    if (angle < 0) {
        turned = -turned;
        angle = -angle;
    }
    car.movingPosition_ = car.attentionPosition_ =
        arc.untilDist_ + std::clamp(turned * arc.dist_ / angle, 0.0f, arc.dist_);
    const float percent = std::clamp(turned * 100 / angle, 0.0f, 100.0f);
    car.courseNormal_ = Vec2(arc.arcNormal1_ * (100 - percent) + arc.arcNormal2_ * percent).Unit();
}

/// The map is seen at a slant, so a line across the road is not at a right angle to it on the screen.
void MeasureAlongStraight(Human& car, const CheckPoint& previous, const CheckPoint& stretch) {
    const Vec2 start = previous.targetPos_;
    const Vec2 forward = previous.targetVec_;
    const Vec2 position = GetPosition(car);
    const auto measure = [&](Vec2 across) {
        const Vec2 abeam = Line{start, start + forward}.Cross({position, position + across});
        return stretch.untilDist_ + std::clamp(forward.Dot(abeam - start), 0.0f, stretch.dist_);
    };
    car.movingPosition_ = measure({-2 * forward.y, 0.5f * forward.x});
    car.attentionPosition_ = measure({-forward.y, 0.5f * forward.x});
}

void FollowLineChange(Human& car, float lineBefore) {
    const bool arrived = lineBefore <= car.changeLine_ ? car.movingLine_ + LINE_TOLERANCE >= car.changeLine_
                                                       : car.movingLine_ - LINE_TOLERANCE <= car.changeLine_;
    if (!arrived && ++car.changeLineTime_ < LINE_CHANGE_FRAMES) return;
    car.changeLine_ = NO_LINE;
    car.changeLineTime_ = 0;
    if (car.tackleCar_) car.tackleFinWait_ = REST_AFTER_TACKLE;
    car.tackleCar_ = nullptr;
}

}  // namespace

void Human::UpdateMovingPosition() {
    if (!App().mapRace_) return;
    const Map& map = RaceMap();
    const float lineBefore = movingLine_;
    AdvanceCheckPoint(*this, map);

    const CourseRing ring(map);
    const StraightNode& straight = GetNearestStraight(*this, ring);
    MeasureAcross(*this, straight);

    const CheckPoint& stretch = *map.checkPoints_[checkPoint_];
    if (stretch.IsCorner()) {
        MeasureAlongArc(*this, stretch);
    } else {
        MeasureAlongStraight(*this, *map.checkPoints_[ring.Wrap(checkPoint_ - 1)], stretch);
        courseNormal_ = straight.normal_;
    }
    movingTotalPosition_ = movingPosition_ + map.totalDistance_ * checkPointLoop_ - map.startLineDist_;
    if (changeLine_ != NO_LINE) FollowLineChange(*this, lineBefore);
}

float Human::GetDistDifference(const Human& car) const {
    const float lap = RaceMap().totalDistance_;
    const float ahead = car.movingPosition_ - movingPosition_;
    if (ahead > lap / 2) return ahead - lap;
    return ahead < -lap / 2 ? ahead + lap : ahead;
}

void Human::RecordPosition() {
    positionList_[positionIndex_] = {x_, y_};
    positionIndex_ = (positionIndex_ + 1) % positionList_.Length();
    positionListNum_ = std::min(positionListNum_ + 1, positionList_.Length());
    drawX_ = ToInt(x_);
    drawY_ = ToInt(y_);
}

void Human::ResetCheckPosition() {
    positionCheckIndex_ = 0;
    positionCheckListNum_ = 0;
}

void Human::AddCheckPosition() {
    if (!positionCheckList_) {
        positionCheckList_ = Array<Float2>(STUCK_FRAMES);
        ResetCheckPosition();
    }
    positionCheckList_[positionCheckIndex_] = {x_, y_};
    positionCheckIndex_ = (positionCheckIndex_ + 1) % STUCK_FRAMES;
    positionCheckListNum_ = std::min(positionCheckListNum_ + 1, STUCK_FRAMES);
}

/// A car that creeps steadily, or stands quite still, is not stuck; one that jitters on the spot is.
bool Human::CheckIrregularPosition() {
    if (!positionCheckList_ || positionCheckListNum_ < STUCK_FRAMES || goal_ || destroy_) return false;
    const auto distanceSq = [&](const Float2& past) { return (GetPosition(*this) - past).LengthSq(); };
    if (std::ranges::any_of(positionCheckList_,
                            [&](const Float2& past) { return distanceSq(past) > STUCK_RADIUS * STUCK_RADIUS; })) {
        return false;
    }

    const float oldest = distanceSq(positionCheckList_[positionCheckIndex_]);
    for (int age = STUCK_SAMPLE_STEP; age < STUCK_FRAMES; age += STUCK_SAMPLE_STEP) {
        if (distanceSq(positionCheckList_[(positionCheckIndex_ + age) % STUCK_FRAMES]) > oldest) return true;
    }
    return false;
}

}  // namespace game
