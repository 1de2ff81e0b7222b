// A race car's way from section to section: the lines that it aims at, its drifts and its last spurt.
#include "framework/base/config.h"
#include "framework/base/graph.h"
#include "game/core/records/character.h"
#include "game/core/records/skill_data.h"
#include "game/core/util.h"
#include "game/race/bend.h"
#include "game/race/race_car.h"
#include "game/race/race_route_node.h"

namespace game {
namespace {

constexpr int DRIFT_RECOVERY_FRAMES = 8;
constexpr int CIRCLE_RADIUS = 2;

/// In a chicane the first arc is over as soon as the car is round its apex and near the second.
bool HasLeftChicaneEntry(const Human& car) {
    if (!CourseRing::IsCorner(car.GetThisSection())) return false;
    const Bend bend(CourseRing(), car.GetThisSection());
    return bend.TurnsBack() && bend.IsPastApex(GetPosition(car)) &&
           (GetApex(bend.next) - GetPosition(car)).Length() < Bend::CHICANE_LENGTH;
}

void EndPassedDrift(Human& car, int sectionBefore, const CourseRing& ring) {
    for (int left = sectionBefore; left != car.GetThisSection(); left = ring.Wrap(left + 1)) {
        if (left == car.driftSection_) car.driftSection_ = NO_SECTION;
    }
    if (CourseRing::IsCorner(car.targetSection_) && std::exchange(car.drift_, false) && IsGrounded(car)) {
        car.driftDelay_ = DRIFT_RECOVERY_FRAMES;
    }
}

/// No two cars take quite the same line.
void DrawTargetLines(Human& car, const CornerNode& corner) {
    const int spread = Config::DEBUG ? 1 : 10;
    car.targetSectionInLine_ = std::clamp(corner.inLine_ - Util::Random(spread), 10, 85);
    car.targetSectionClipLine_ = std::clamp(corner.clipLine_ + Util::Random(spread), 10, 85);
    car.targetSectionOutLine_ = std::clamp(corner.outLine_ - Util::Random(spread), 10, 85);

    const int clearOfEdges = std::clamp(car.targetSectionInLine_, 20, 80);
    if (car.targetSection_ == 1) car.targetSectionOutLine_ = clearOfEdges;
    if (car.targetSection_ == 0) car.targetSectionInLine_ = clearOfEdges;

    car.targetSectionInLineBase_ = car.targetSectionInLine_;
    car.targetSectionClipLineBase_ = car.targetSectionClipLine_;
    car.targetSectionOutLineBase_ = car.targetSectionOutLine_;
}

/// In percent; only tight corners invite a drift.
int GetDriftChance(const Human& car) {
    const float radius = car.thisCircle_[CIRCLE_RADIUS];
    if (car.CheckNitro()) return radius < 200 ? 100 : 0;
    const int skill = car.driver_ ? car.driver_->GetSkillValue(*App().skillData_[SkillData::ID_DRIFT], true) : 0;
    return Graph::Easing(skill, 0, 60, ToInt(radius) - 30, -80);
}

/// Each remake asks for the other kind of section than the one the car is in, so the plan that was just made stays:
/// the narrower lines count from the next one on.
void PlanDrift(Human& car) {
    NarrowTargetLines(car);
    const int section = car.GetThisSection();
    if (CourseRing::IsCorner(section)) {
        car.driftSection_ = section;
        car.drift_ = true;
        car.RemakeRouteInStraight();
    } else {
        car.driftSection_ = section + 1;
        car.RemakeRouteInCorner();
    }
}

int DrawLineChangeWait(const StraightNode& straight) {
    if (straight.length_ < 600) return 3 + Util::Random(4);
    return straight.length_ < 1000 ? 4 + Util::Random(10) : 6 + Util::Random(25);
}

void StartLastSpurt(Human& car) {
    car.lastSpurt_ = true;
    if (GetDriverSkill(car, SkillData::ID_LAST_SPURT) >= 1) AnnounceSkill(car, SkillData::ID_LAST_SPURT);
    car.showRankWait_ = Human::SHOW_RANK_FRAMES;
    car.AddAcquireExpValue(Human::AcquireExpType::LastSpurt);
}

}  // namespace

int Human::GetThisSection() const {
    return CourseRing().Wrap(targetSection_ - 1);
}

bool Human::CheckNode(const RaceRouteNode& node, float x, float y) const {
    const bool early = node.posture_ && movingLine_ >= 13 && movingLine_ <= 87;
    if (!early && node.Check(RaceRouteNode::FLAG_CIRCLE) && HasLeftChicaneEntry(*this)) return true;
    // The map's slant turns the line that the node lies on.
    const Vec2 facing(node.vec_[0] * 0.5f, node.vec_[1] * 2);
    return facing.Dot(Vec2(x, y) - (early ? *node.posture_ : node.pos_)) >= 0;
}

void Human::SetTargetSection(int section) {
    const CourseRing ring;
    const int sectionBefore = GetThisSection();
    const bool towardCorner = CourseRing::IsCorner(section);
    targetSection_ = section;
    EndPassedDrift(*this, sectionBefore, ring);
    if (!towardCorner) startStraight_ = false;

    DrawTargetLines(*this, ring.Corner(towardCorner ? section : section - 1));
    if (CheckDrift()) NarrowTargetLines(*this);
    MakeRoute();
    const int driftChance = GetDriftChance(*this);
    if (Util::Random(100) < driftChance) PlanDrift(*this);
    if (towardCorner) changeLineWait_ = DrawLineChangeWait(ring.Straight(section - 1));

    const bool entersHomeStraight = GetThisSection() == 0 && sectionBefore != 0 && movingTotalPosition_ > 0;
    if (entersHomeStraight && !lastSpurt_ && thisLap_ == lapTime_.Length() - 1) StartLastSpurt(*this);
}

bool Human::CheckLineReverse() const {
    return CourseRing()
        .Corner(CourseRing::IsCorner(targetSection_) ? targetSection_ : targetSection_ - 1)
        .CheckReverse();
}

}  // namespace game
