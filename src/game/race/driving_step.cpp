/*
 * Advances one car by one frame. A step object finds the car's section and the route nodes for
 * steering, speed and braking, then runs its decisions in a fixed order, handing figures on
 * through the target speed, the drive and the gearing. Limits, tow and boosts settle the first
 * two, the gearing then says how much of the drive arrives, and braking may lower the speed or set
 * the gearing to zero before the speed changes. Steering turns the speed into a velocity, to which
 * Control adds sideways movement and pushes.
 */
#include "game/race/driving_step.h"

#include <algorithm>

#include "framework/base/graph.h"
#include "game/base/particles.h"
#include "game/core/car.h"
#include "game/core/game_save.h"
#include "game/core/records/character.h"
#include "game/core/records/chip_model.h"
#include "game/core/records/skill_data.h"
#include "game/core/records/team_data.h"
#include "game/race/race_car.h"
#include "game/screen/race_form.h"

namespace game {
namespace {

using Graph::Easing;
using Node = RaceRouteNode;

using Phase = DrivingPhase;

constexpr float LIMP_SPEED = 7;
constexpr float PARADE_SPEED = 8;
constexpr int PARADE_AFTER_FRAMES = 20;
/// A straight shorter than this, between opposite bends, is part of them.
constexpr int SHORT_STRAIGHT = 400;

// Takes the first match in route order and returns null when no node has the flag, so each use of
// a result has to test it.
Ref<Node> FindNode(const Human& car, int flag) {
    const auto found =
        std::ranges::find_if(car.route_.List(), [flag](const Ref<Node>& node) { return node->Check(flag); });
    return found == car.route_.List().end() ? nullptr : *found;
}

/// An ordinary rival keeps out of slipstreams until late in the race; sooner when it has somebody to catch.
bool IsHoldingBack(const Human& car) {
    // A driver with the slipstream skill, a car with `dataRank_` 0 and a car in its last spurt
    // never hold back.
    if (GetDriverSkill(car, SkillData::ID_SLIPSTREAM) >= 1 || car.dataRank_ == 0 || car.lastSpurt_) return false;
    const bool chases = car.dataRank_ == 1 || std::ranges::any_of(RaceCars(), [&](const Ref<Human>& other) {
                            return IsPlayers(*other) && car.rank_ == other->rank_ + 1;
                        });
    // In a race of 10000 in all, a car that chases holds back until 4000, any other until 8000.
    return car.movingTotalPosition_ < car.GetTotalLapsDistance() * (chases ? 0.4f : 0.8f);
}

/// Rivals do not upset the order that their entry lists them in.
bool MayChase(const Human& rival, const Human& other) {
    // A car with `dataRank_` -1 has no listed place, so the present ranks decide: a rival ranked 4
    // may chase one ranked 3, a rival ranked 5 may not. Otherwise a rival listed 2 may chase those
    // listed 2 or later, but not 0 or 1.
    return other.dataRank_ == -1 ? rival.rank_ < other.rank_ + 2 : other.dataRank_ >= rival.dataRank_;
}

bool GivesSlipstream(const Human& other, const Human& car) {
    if (&other == &car || other.destroy_ || other.IsSkyCollision() != car.IsSkyCollision()) return false;
    if (std::abs(other.movingLine_ - car.movingLine_) >= 20) return false;
    // The reach grows with the speed of the car in front: none up to 4, 100 at 8. Beyond 140 only
    // half counts, so 10 gives 145 rather than 150, and 13 or more gives 182.5.
    float reach = std::clamp(other.rapid_ - 4, 0.0f, 9.0f) * 25;
    if (reach > 140) reach = 140 + (reach - 140) / 2;
    const float ahead = car.GetDistDifference(other);
    return ahead >= 10 && ahead < std::min(reach, 200.0f);
}

bool FindsSlipstream(const Human& car) {
    // A player's car counts as a created team, so its own team is not looked up. Cars of normal
    // teams are held to the two rules for rivals; teams of any further type find no slipstream at
    // all.
    const int team = IsPlayers(car) ? TeamData::TYPE_CREATE : App().teamData_[car.team_]->type_;
    const bool restricted = team == TeamData::TYPE_NORMAL;
    if (restricted ? IsHoldingBack(car) : team != TeamData::TYPE_CREATE) return false;
    return std::ranges::any_of(RaceCars(), [&](const Ref<Human>& other) {
        return GivesSlipstream(*other, car) && (!restricted || MayChase(car, *other));
    });
}

void Accelerate(Human& car, float gain, float limit) {
    // Spends the gain gear by gear. With the car at 5, a gain of 2 and a gear change at 6, the
    // first 1 is used in this gear; the other 1 is rescaled by the ratio of the two gears' factors
    // before the next gear uses it. A NaN change speed means that there is no higher gear to wait
    // for: the whole gain is spent and the loop ends.
    for (int gear = car.GetGear(); gain > 0; gear++) {
        const float shift = Human::GetGearChangeRapid(gear);
        const float inGear = std::isnan(shift) ? gain : std::clamp(shift - car.rapid_, 0.0f, gain);
        car.rapid_ = std::min(car.rapid_ + inGear, limit);
        gain -= inGear;
        if (gain > 0) gain = gain / Human::GetGearRevise(gear) * Human::GetGearRevise(gear + 1);
    }
}

void SpinWheels(Human& car) {
    const Vec2 heading = Heading(car.GetDirect());
    const Vec2 tail = GetPosition(car) - heading * 8;
    app::AddEffectSmoke(ToInt(tail.x), ToInt(tail.y), 2, -2 * heading.x, -2 * heading.y, 0);
    car.checkBrake_ = true;
}

/// The further it has to go, the faster it crosses.
void MoveSideways(Human& car) {
    const float remaining = car.changeLine_ - car.movingLine_;
    if (remaining == 0) return;
    const float apart = std::abs(remaining);
    const float pace = apart > 30 ? 2.0f : apart > 20 ? 1.5f : apart > 10 ? 1.0f : 0.5f;
    // The step lies along the course normal, but only its part at right angles to the car's facing
    // is kept, so changing lines neither speeds the car up nor slows it down along its heading.
    const Vec2 side(car.nvy_, -car.nvx_);
    const Vec2 shift =
        side * side.Dot(Vec2(car.courseNormal_) * std::copysign(car.AdjustLineMoveSpeed(pace), remaining));
    car.vx_ += shift.x;
    car.vy_ += shift.y;
}

/// A push lasts longer on ice.
void DampPush(Human& car, float mul) {
    if (car.exVX_ == 0 && car.exVY_ == 0) return;
    // At a `mul` of 1, a push of 4 falls to 3 on most ground and to 3.6 on ice. A remainder
    // shorter than 0.1 is set to zero, since a shrinking share alone would leave a trace for many
    // frames.
    Vec2 push = GetPush(car) - GetPush(car) * (car.GetRoadType() == ChipModel::ROADTYPE_FLOZEN ? 0.1f : 0.25f) * mul;
    if (push.LengthSq() < 0.01f) push = {};
    car.exVX_ = push.x;
    car.exVY_ = push.y;
}

}  // namespace

void Reach(DrivingPhase phase) {
    // One static value serves all cars, so it tells which step was begun last, but not for which
    // car.
    RaceForm::errLine_ = static_cast<int>(phase);
}

void Human::Control(int /*index*/, float mul) {
    if (!script_.IsEmpty()) return;
    const bool racing = App().mapRace_ != nullptr;
    if (!racing) {
        ControlOnBase();
    } else if (type_ == TYPE_VEHICLE) {
        // Leaves before the push is added or damped, so the push stays as it is for as long as
        // this lasts.
        if (blow_ > 0) return;
        DrivingStep(*this, mul).Run();
    }

    Reach(Phase::FrameEnd);
    // Keeps the velocity as it was before the sideways movement and the push are added below.
    frameVecX_ = vx_;
    frameVecY_ = vy_;
    if (racing && changeLine_ != NO_LINE) {
        Reach(Phase::LineMove);
        MoveSideways(*this);
    }
    // In a race, Steer sets a vehicle's velocity afresh each frame, so these additions do not pile
    // up there. The push is damped only after it has been added, so its first frame has full
    // strength.
    vx_ += exVX_;
    vy_ += exVY_;
    if (racing) DampPush(*this, mul);
}

// The searches are independent, so one node may fill several of the three roles, and a change made
// through one of them then shows in the others.
DrivingStep::DrivingStep(Human& car, float mul)
    : car_(car),
      mul_(mul),
      section_(car.GetThisSection()),
      steerNode_(FindNode(car, Node::FLAG_MOVE)),
      speedNode_(FindNode(car, Node::FLAG_SPEED)),
      brakeNode_(FindNode(car, Node::FLAG_BRAKE)) {}

void DrivingStep::Run() {
    Reach(Phase::Limits);
    car_.changeLineWait_--;
    LimitTargetSpeed();
    Reach(Phase::Heading);
    drive_ = car_.userBrake_ ? 0 : car_.GetAccel();

    RefreshPlan();
    EndArcEarly();

    Reach(Phase::Boosts);
    RideSlipstream();
    // The cap comes after the slipstream, so that a tow cannot lift the car above the speed
    // planned for the node, and before the charging, which does nothing once the target is
    // reached.
    if (speedNode_) targetSpeed_ = std::min(targetSpeed_, speedNode_->speed_);
    Supercharge();
    DashFromStart();
    Reach(Phase::Aura);
    SpendAura();

    Reach(Phase::Lines);
    KeepOnPlan();
    KeepOffEdge();

    // The brakes below lower `rapid_` itself; tackling compares other cars with the speed from
    // before that.
    const float speedBeforeBraking = car_.rapid_;
    Reach(Phase::Gearing);
    // Must come before the braking steps: they predict the coming speed from the gearing and set
    // it to zero to lift off.
    ChooseGearing();
    ApplyUserBrake();
    Reach(Phase::BrakeNode);
    BrakeForTurnIn();
    Reach(Phase::NextBend);
    BrakeForNextBend();
    Reach(Phase::CornerSpeed);
    HoldCornerSpeed();
    if (speedNode_ && speedNode_->Check(Node::FLAG_CIRCLE) && speedNode_->speed_ < car_.rapid_) gearing_ = 0;

    RaceOthers(speedBeforeBraking);

    if (!charged_ || gearing_ <= 0) car_.turboFrame_ = 0;
    Reach(Phase::Speed);
    ChangeSpeed();

    Steer();
    // Comes last because steering may still ask for a new plan, and because the steps above work
    // with the nodes of the present one.
    if (replan_) car_.RemakeRouteInCorner();
}

/// A worn car of the player's limps, and any car takes its time after the finish.
void DrivingStep::LimitTargetSpeed() {
    targetSpeed_ = car_.GetMaxRapid();
    Reach(Phase::Wear);
    if (IsPlayers(car_) && !car_.CheckAura() && !car_.CheckAdrenerigicBoost()) {
        const int full = car_.car_->GetDurabilityMax();
        const int percent = full == 0 ? 0 : car_.car_->durability_ * 100 / full;
        worn_ = percent < Human::BSMOKE_RATIO;
        if (worn_) {
            // From at most 7 at no durability, the limit climbs back to the full target at 30
            // percent. The inner minimum keeps a car whose target is already below 7 from being
            // raised.
            targetSpeed_ =
                Easing(std::min(LIMP_SPEED, targetSpeed_), targetSpeed_, 30.0f, static_cast<float>(percent), -80.0f);
        }
    }
    if (car_.goal_ && car_.goalFrame_ > PARADE_AFTER_FRAMES) targetSpeed_ = std::min(targetSpeed_, PARADE_SPEED);
}

/// Boosts and the ground change the car's grip after the plan was made.
void DrivingStep::RefreshPlan() {
    // A node without a corner section keeps the speed that it was planned with.
    if (speedNode_ && speedNode_->cornerSection_ != NO_SECTION) {
        speedNode_->cornerSteering_ = car_.GetSteering();
        speedNode_->speed_ = std::min(Human::CalcSpeed(speedNode_->cornerRadius_, speedNode_->cornerSteering_),
                                      car_.GetCornerNodeMaxSpeed(speedNode_->cornerSection_));
    }
    if (brakeNode_ && brakeNode_->cornerSection_ != NO_SECTION) {
        brakeNode_->cornerSteering_ = car_.GetSteering();
        brakeNode_->speed_ = car_.GetCornerNodeMaxSpeed(brakeNode_->cornerSection_);
    }
    Reach(Phase::Plan);
    // Asks for a new plan only in the frame in which the wait runs out: a wait of 1 does so now, a
    // wait of 3 in the third frame, and a wait of 0 never.
    if (steerNode_ && steerNode_->remakeRouteWait_ > 0) replan_ = --steerNode_->remakeRouteWait_ == 0;
}

void DrivingStep::EndArcEarly() {
    if (!steerNode_ || !steerNode_->Check(Node::FLAG_CIRCLE) || !CourseRing::IsCorner(section_)) return;
    const Bend bend(ring_, section_);
    Reach(Phase::ArcCorner);
    // Only an S-bend qualifies, where the two corners turn opposite ways, and only with less than
    // 400 of straight between them. Past the apex the car then leaves its arc early.
    const bool opposite = (bend.corner.rotate_ < 0) != (bend.next.rotate_ < 0);
    if (!opposite || bend.after.length_ >= SHORT_STRAIGHT) return;
    Reach(Phase::ArcApex);
    if (!bend.IsPastApex(GetPosition(car_))) return;
    Reach(Phase::ArcTurn);
    car_.StraightenOut(*steerNode_);
    Reach(Phase::ArcDone);
    CompleteCorner(car_, *steerNode_);
}

float GetSlipstreamTow(int skill, float buildUp) {
    // The division drops the remainder: a skill of 99 gives a top tow of 1, a skill of 250 gives
    // 3.
    return Easing(0.0f, static_cast<float>(skill / 100 + 1), 60.0f, buildUp, 0.0f);
}

void DrivingStep::RideSlipstream() {
    // Builds up by 1 a frame and fades by 2, so what 60 frames gathered is gone after 30. A worn
    // car still gathers it, but gets no tow.
    car_.exSlipstream_ = std::clamp(car_.exSlipstream_ + (FindsSlipstream(car_) ? 1 : -2), 0.0f, 100.0f);
    if (car_.exSlipstream_ <= 0 || worn_) return;
    const int skill = GetDriverSkill(car_, SkillData::ID_SLIPSTREAM);
    const float tow = GetSlipstreamTow(skill, car_.exSlipstream_);
    targetSpeed_ += tow;
    drive_ += tow;
    if (skill > 0) car_.isWind_ = true;
}

/// A turbo comes in near the top speed; a supercharger fades out towards it.
void DrivingStep::Supercharge() {
    constexpr float WEAKEST = 50;
    if (car_.rapid_ == 0 || targetSpeed_ <= car_.rapid_) return;
    // With a top of 10 the turbo works from 7 up and the supercharger up to 8. Between the two
    // both add drive, and `turboRatio_` is left as the supercharger set it.
    const float top = std::min(car_.baseMaxRapid_, 16.0f);
    const int turbo = car_.partsPerformances_[PartsData::PERID_TURBO];
    const int supercharger = car_.partsPerformances_[PartsData::PERID_SCHARGER];
    if (turbo > 0 && car_.rapid_ >= 0.7f * top) Charge(0.7f * top, top, WEAKEST, turbo, 0);
    if (supercharger > 0 && car_.rapid_ <= 0.8f * top) Charge(0, 0.8f * top, supercharger, WEAKEST, -50);
}

void DrivingStep::Charge(float low, float high, float from, float to, float edging) {
    // A top speed of 0 would make the range empty and the division below one by zero.
    if (high == low) return;
    const float percent = std::clamp((car_.rapid_ - low) * 100 / (high - low), 0.0f, 100.0f);
    // The strengths are hundredths of speed: 50 adds 0.5 to the drive.
    drive_ += Easing(from, to, 100.0f, percent, edging) / 100;
    car_.turboRatio_ = from < to ? ToInt(percent) : 100 - ToInt(percent);
    CountFrame(car_.turboFrame_);
    charged_ = true;
}

void DrivingStep::DashFromStart() {
    const int frame = car_.startDashFrame_;
    if (frame >= Human::STARTDASH_LENGTH) {
        car_.rocketFrame_ = 0;
        car_.rocketRatio_ = 0;
        return;
    }
    const int speck = car_.speck_[CarData::SPECK_STARTDASH];
    // Above 100 the surplus counts double: a value of 80 starts at 80 percent, 150 at 200. Either
    // way it eases to 100 by the end of the dash.
    int percent = Easing(speck <= 100 ? speck : 2 * speck - 100, 100, Human::STARTDASH_LENGTH, frame, -80);
    if (car_.GetSkillValue(SkillScript::RocketStart) >= 1) {
        car_.rocketFrame_++;
        car_.rocketRatio_ = Easing(100, 0, Human::STARTDASH_LENGTH, frame, -80);
        // In the first frame the ratio is 100, so a percentage of 100 becomes 100 + 100 + 5000 =
        // 5200, or 52 times the drive. The extra fades as the ratio falls.
        percent += percent * car_.rocketRatio_ / 100 + car_.rocketRatio_ * 50;
    }
    if (frame == 0 && GetDriverSkill(car_, SkillData::ID_STARTDASH) >= 1) AnnounceSkill(car_, SkillData::ID_STARTDASH);
    car_.startDashFrame_++;
    drive_ = drive_ * percent / 100;
}

void DrivingStep::SpendAura() {
    // The frame counter moves only while an aura is active; the first frame beyond the aura's time
    // ends it.
    if (!car_.CheckAura() || ++car_.auraFrame_ <= car_.GetAuraTime()) return;
    car_.driver_->useAuraType_ = -1;
    app::AutoSave();
}

/// The tyres bring only so much to the road: of what exceeds each further notch, half is lost.
void DrivingStep::ChooseGearing() {
    constexpr float NOTCH = 0.05f;
    int notches = car_.partsPerformances_[PartsData::PERID_SCHARGER] >= 1 ? 3 : 1;
    if (car_.CheckAura() || car_.CheckAdrenerigicBoost()) notches = 15;

    float gain = drive_ * car_.GetGearRevise();
    // A gain of 0.2 from one notch becomes 0.05 + 0.075 = 0.125, then 0.1 + 0.0125 = 0.1125, which
    // is under the third notch. Starting from three notches it loses less and ends at 0.175; with
    // fifteen, anything up to 0.75 arrives whole.
    for (; gain > notches * NOTCH; notches++) {
        gain = notches * NOTCH + (gain - notches * NOTCH) * 0.5f;
    }
    // Stored as a share, so that drive times gearing gives the reduced gain again. With no drive,
    // as under the user's brake, the plain gear factor avoids a division by zero.
    gearing_ = drive_ > 0 ? gain / drive_ : car_.GetGearRevise();
    if (steerNode_ && steerNode_->Check(Node::FLAG_ROTATE)) gearing_ = 0;
}

void DrivingStep::ChangeSpeed() {
    if (targetSpeed_ <= car_.rapid_) {
        // A car above its target sheds a tenth of the excess each frame instead of dropping at
        // once: from 12 towards 10 it goes to 11.8 at a `mul` of 1.
        car_.rapid_ += (targetSpeed_ - car_.rapid_) / 10 * mul_;
        return;
    }
    const float gain = drive_ * gearing_ * mul_;
    if (gain > 0 && car_.rapid_ == 0 && IsGrounded(car_)) SpinWheels(car_);
    Accelerate(car_, gain, targetSpeed_);
}

}  // namespace game
