/*
 * Carries out the small effects that the race simulation asks for on a car: balloons, research
 * points, smoke, experience and shifts of the target lines. Balloons go through one helper, and
 * sounds and vibration are handed to the race form together with the car they belong to.
 */
#include "game/race/race_car.h"

#include "game/base/particles.h"
#include "game/core/records/skill_data.h"
#include "game/race/race_route_node.h"
#include "game/screen/fukidashi.h"
#include "game/screen/race_form.h"
#include "game/staff/economy.h"

namespace game {
namespace {

void Announce(Human& car, int balloon, int frames, int argument) {
    // The delay is cleared only when the car accepts the balloon.
    if (car.SetFukidashi(balloon, frames, false, argument)) car.fukidashiDelay_ = 0;
}

}  // namespace

int GetDriverSkill(const Human& car, int skillId) {
    return car.driver_ ? car.GetSkillValue(*App().skillData_[skillId]) : 0;
}

void AnnounceSkill(Human& car, int skillId) {
    Announce(car, app::FUKIDASHI_SKILL, 20, skillId);
}

void EarnResearch(Human& car, int points) {
    Announce(car, app::FUKIDASHI_RESEARCH_DATA, 60, points);
    // The points count even if the balloon was refused.
    app::AddResearch(points);
}

void PuffSmoke(const Human& car) {
    app::AddEffectSmoke(ToInt(car.x_), ToInt(car.y_), 0, car.vx_, car.vy_, 0);
}

void CompleteCorner(Human& car, const RaceRouteNode& arc) {
    car.AddAcquireExpValue(Human::AcquireExpType::Cornering, {ToInt(arc.cornerRadius_)});
    car.corneringRevision_ = Human::CORNERINGREVISION_NONE;
    car.startCornering_ = false;
    car.startStriaght_ = false;
}

void RewardObjectHit(Human& car) {
    if (car.acquireExpHitObjWait_ < 1) car.AddAcquireExpValue(Human::AcquireExpType::HitObject);
}

void NarrowTargetLines(Human& car) {
    // A base of 20 shifts the line by 30 * 100 / 150 = 20, and one of 80 by -20. The base stays as
    // it is, so a second call would add the same shift again.
    car.targetSectionInLine_ += (50 - car.targetSectionInLineBase_) * 100 / 150;
    car.targetSectionOutLine_ += (50 - car.targetSectionOutLineBase_) * 100 / 150;
}

void Human::PlaySe(int se) {
    App().frmRace_->PlaySe(se, Self(this));
}

void Human::Vibrator(int64_t ms) {
    App().frmRace_->Vibrator(ms, Self(this));
}

}  // namespace game
