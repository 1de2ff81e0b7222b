/*
 * Simulates a development phase pass by pass, with `Update()` as the single driver. A step draws a
 * level and from it a yield of bubbles; the bubbles rise, fall and start a hop in `gains_`, and
 * the hop counts the point. Power and skill set the odds and the size of the yields, and the
 * outcome of a step decides whether it is the last. After the last step the play finishes once no
 * bubble is in the air and no icon hops.
 */
#include "game/cars/development_phase.h"

#include <algorithm>

#include "framework/base/graph.h"
#include "game/core/util.h"
#include "game/staff/group.h"
#include "game/subwindow/window_tables.h"

namespace game {
namespace {

// The first step starts in the very pass in which this wait ends, as `stepWait_` is still 0 then.
constexpr int WAITING_PASSES = 10;
// The step that a skilled member gets as an extra; `ChooseOutcome` counts the steps after it one
// lower.
constexpr int SKILL_STEP = 3;

/// The comment goes this many passes before the next step.
constexpr int COMMENT_GAP = 10;

constexpr int BUBBLE_SPEED = 3;
// At 3 a pass a bubble turns at -57 on its 19th move, is back at 0 on the 38th and lands on the
// 39th.
constexpr int BUBBLE_PEAK = -56;

/// The frame of a hop in which its point is counted.
constexpr int COUNTING_FRAME = 4;

constexpr int TIRE_MARK_LIFE = 10;
constexpr int LANE_OFFSET = 7;

bool OneIn(int chances) {
    return Util::Random(chances) == 0;
}

// Five draws in seven go to the phase's main spec in an experiment or a test. In the other phases,
// draws 0 to 2 give the first design spec, 3 to 5 the second and 6 the third.
int ChooseSpeck(int phase) {
    const int draw = Util::Random(7);
    if (phase == Group::PHASE_EXPERIMENT) return draw < 5 ? CarData::SPECK_CURVE : CarData::SPECK_SPEED;
    if (phase == Group::PHASE_TEST) return draw < 5 ? CarData::SPECK_ACCEL : CarData::SPECK_CURVE;
    return At(CarData::DESIGNSPECKS, draw / 3);
}

/// How many bubbles a step brings, and the passes between them.
struct Yield {
    int interval;
    int count;
};

// Plain is 3 or 4 bubbles, 6 passes apart. Above power 50, one draw in three gives 4 or 5, 5
// passes apart.
Yield DrawModestYield(int power) {
    const bool isPlain = power <= 50 || Util::Random(3) <= 1;
    return {isPlain ? 6 : 5, (isPlain ? 3 : 4) + Util::Random(2)};
}

Yield DrawGoodYield(int power) {
    if (power <= 100 || Util::Random(3) <= 1) return {4, 5 + Util::Random(3)};
    if (power > 150) return {4, 6 + Util::Random(4)};
    return {3, 8 + Util::Random(8)};
}

// The least count is 9 below power 150, 16 at 150, 22 at 230 and 24 at 300, where 1750 / 600
// truncates to 2. Up to 5 more are added.
Yield DrawGreatYield(int power) {
    int least = 9;
    if (power >= 230) {
        least = (25 * power - 5750) / 600 + 22;
    } else if (power >= 150) {
        least = power / 25 + 10;
    }
    return {3, least + Util::Random(6)};
}

}  // namespace

DevelopmentPhase::DevelopmentPhase(int phase, int power, int skill, bool brief)
    : phase_(phase), power_(power), skill_(skill), brief_(brief) {}

// The order matters. The pose comes first, so that a step can start in the pass that returns it to
// Working; a step's first bubble leaves in the pass that plans it; and the finish is tested before
// the hops advance, so it comes a pass after the last hop has ended.
void DevelopmentPhase::Update() {
    const bool burstEnded = UpdatePose();
    if (phase_ == Group::PHASE_TEST) UpdateRoad(burstEnded);
    CountDownStep();
    if (bubblesLeft_ > 0 && --bubbleWait_ <= 0) EmitBubble();
    MoveBubbles();
    FinishIfSettled();
    Bounce();
}

void DevelopmentPhase::SetPose(Pose pose) {
    pose_ = pose;
    poseFrame_ = 0;
}

// A burst lasts half the gap between bubbles, such as 3 passes of 6, so the pose is back at
// Working when the next bubble can start a new burst.
bool DevelopmentPhase::UpdatePose() {
    poseFrame_++;
    const bool burstEnded = pose_ == Pose::Burst && poseFrame_ >= bubbleInterval_ / 2;
    if (burstEnded || (pose_ == Pose::Waiting && poseFrame_ >= WAITING_PASSES)) SetPose(Pose::Working);
    return burstEnded;
}

void DevelopmentPhase::UpdateRoad(bool burstEnded) {
    constexpr int STARTING_SPEED = 5;
    if (IsFinished()) {
        // The truncation brings the car to a full stop: a speed of 1 becomes 0.
        road_.speed = road_.speed * 95 / 100;
    } else {
        // Top speed rises with the steps: 6 at step 1 and 8 at step 3. From step 4 on, 3 is added
        // after the limit, so that step holds 9 + 3 = 12.
        const int cruise = std::max(step_ - 1, 0) + 6;
        road_.speed = std::min((road_.speed == 0 ? STARTING_SPEED : road_.speed) + 1, cruise) + (step_ > 3 ? 3 : 0);
    }
    road_.scroll -= road_.speed;
    if (road_.changeFrame > 0 && ++road_.changeFrame > road_.changeLength) road_.changeFrame = 0;

    for (TireMark& mark : road_.marks) {
        mark.speed = mark.speed * 30 / 100;
        mark.x -= mark.speed;
        mark.age++;
    }
    std::erase_if(road_.marks, [](const TireMark& mark) { return mark.age >= TIRE_MARK_LIFE; });

    // A burst that ends in the middle of a swerve starts no second one.
    if (burstEnded && road_.changeFrame == 0) StartLaneChange();
    if (road_.changeFrame == 0) return;
    road_.lane =
        Graph::Easing(road_.changeFrom, road_.changeFrom + road_.changeBy, road_.changeLength, road_.changeFrame, 40);
}

/// The car swerves to the other side, and the quicker the further the test has gone.
void DevelopmentPhase::StartLaneChange() {
    // The target is 7 to one side, so the move is 7 from the middle and 14 from a side, and from
    // the middle it takes half the time. At step 2 that is 4 passes against 8. Steps stop at 6, so
    // the length stays above 0.
    const int from = road_.lane;
    road_.changeFrame = 1;
    road_.changeFrom = from;
    road_.changeBy = (from > 0 ? -LANE_OFFSET : LANE_OFFSET) - from;
    road_.changeLength = (10 - step_) / (from == 0 ? 2 : 1);
    road_.marks.push_back({road_.scroll - 10, from + (from < 0 ? 2 : -2), road_.speed, 0});
    std::ranges::stable_sort(road_.marks, {}, &TireMark::y);
}

void DevelopmentPhase::CountDownStep() {
    // The comment of a last step stays up, until the closing comment or the skill step replaces
    // it.
    if (stepWait_ > 0 && --stepWait_ == COMMENT_GAP && !lastStep_) comment_ = NO_COMMENT;
    if (stepWait_ == 0 && pose_ == Pose::Working) StartStep();
}

/// A member who has the phase's skill puts in one more step, whose yield depends on the skill alone.
void DevelopmentPhase::StartStep() {
    // Tested before `lastStep_`, so a play whose second step was its last, a brief one too, still
    // gets the skill step. Skill 1 stands at the start of both ranges: level 1 and power 40.
    if (step_ + 1 == SKILL_STEP && skill_ > 0) {
        step_++;
        const Level level = Graph::Easing(1, 3, 7, skill_ - 1, 0);
        PlanBubbles(Say(PHASESTR_SKILL_S + level - 1, level), Graph::Easing(40, 300, 8, skill_ - 1, 0));
    } else if (!lastStep_) {
        step_++;
        PlanBubbles(ChooseOutcome(), power_);
    }
}

DevelopmentPhase::Level DevelopmentPhase::Say(int comment, Level level) {
    comment_ = comment;
    return level;
}

// The better comment must directly follow the given one in the strings, and `level` may be 2 at
// most, as `PlanBubbles` has a yield for levels 1 to 3.
DevelopmentPhase::Level DevelopmentPhase::Toss(int comment, Level level) {
    const int better = Util::Random(2);
    return Say(comment + better, level + better);
}

/// The more power, the likelier it is that the work goes on for another step.
DevelopmentPhase::Level DevelopmentPhase::ChooseOutcome() {
    // After a skill step the numbering shifts back, so step 4 is judged as the third ordinary
    // step.
    switch (step_ > SKILL_STEP && skill_ > 0 ? step_ - 1 : step_) {
        case 1:
            return Say(PHASESTR_1_S, 1);
        case 2:
            lastStep_ = (power_ <= 50 && OneIn(2)) || brief_;
            return Toss(lastStep_ ? PHASESTR_2_S1 : PHASESTR_2_S2, 1);
        case 3:
            // At power 100 or less this ends the work in 19 cases of 27: two in three at once, and
            // one in nine of the rest.
            lastStep_ = (power_ <= 100 && Util::Random(3) != 2) || OneIn(9);
            return lastStep_ ? Toss(PHASESTR_3_S_E, 1) : Toss(PHASESTR_3_M, 2);
        case 4:
            lastStep_ = power_ <= 150 || OneIn(12);
            return lastStep_ ? Say(PHASESTR_4_M, 2) : Toss(PHASESTR_4_M, 2);
        default:
            lastStep_ = true;
            return Toss(PHASESTR_5_M, 2);
    }
}

void DevelopmentPhase::PlanBubbles(Level level, int power) {
    constexpr std::array YIELDS{DrawModestYield, DrawGoodYield, DrawGreatYield};
    const Yield yield = At(YIELDS, level - 1)(power);
    bubblesLeft_ = yield.count;
    bubbleInterval_ = yield.interval;
    // Short enough that after step 2 the skill step starts before `FinishIfSettled` can end the
    // play. With 3 bubbles 6 passes apart the wait is 10 + 18 + 20 = 48 passes, while the last
    // bubble leaves at pass 12 and lands at 50.
    stepWait_ = step_ * 5 + yield.count * yield.interval + 20;
}

void DevelopmentPhase::EmitBubble() {
    bubbles_.push_back({.speck = ChooseSpeck(phase_)});
    bubblesLeft_--;
    bubbleWait_ = bubblesLeft_ > 0 ? bubbleInterval_ : 0;
    if (pose_ == Pose::Working) SetPose(Pose::Burst);
}

void DevelopmentPhase::MoveBubbles() {
    for (Bubble& bubble : bubbles_) {
        bubble.y += bubble.rising ? -BUBBLE_SPEED : BUBBLE_SPEED;
        if (bubble.y <= BUBBLE_PEAK) bubble.rising = false;
        if (bubble.y < 1) continue;
        // The hop starts again, so a point that it has not counted yet is counted now.
        Gain& gain = gains_[bubble.speck];
        // This also covers two bubbles of one spec landing in the same pass: the second finds the
        // hop at frame 1 and counts the first one's point.
        if (gain.bounce > 0 && gain.bounce < COUNTING_FRAME) gain.points++;
        gain.bounce = 1;
    }
    std::erase_if(bubbles_, [](const Bubble& bubble) { return bubble.y >= 1; });
}

// Waiting for the hops lets each landed bubble's point be counted first. `IsFinished()` keeps
// later passes from drawing the closing comment again.
void DevelopmentPhase::FinishIfSettled() {
    const bool isBouncing = std::ranges::any_of(gains_, [](const Gain& gain) { return gain.bounce != 0; });
    if (!lastStep_ || IsFinished() || !bubbles_.empty() || isBouncing) return;
    if (step_ > 4) {
        comment_ = PHASESTR_5_END;
    } else {
        comment_ = (step_ == 4 ? PHASESTR_4_END1 : PHASESTR_1_2_3_END1) + Util::Random(2);
    }
    SetPose(Pose::Finished);
}

void DevelopmentPhase::Bounce() {
    for (Gain& gain : gains_) {
        if (gain.bounce == 0) continue;
        gain.bounce++;
        if (gain.bounce == COUNTING_FRAME) gain.points++;
        if (gain.bounce > std::ssize(DESIGN_PARAM_ANIM)) gain.bounce = 0;
    }
}

}  // namespace game
