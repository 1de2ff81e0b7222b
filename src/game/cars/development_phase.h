// DevelopmentPhase: one member's turn at a new car. Ideas rise from them as bubbles, and each that lands adds a point.
#pragma once

#include <array>
#include <vector>

#include "game/core/records/car_data.h"

namespace game {

/// The phase play's state, kept in the window as `form.State<DevelopmentPhase>()` in place of the window's fields:
/// `list1_`, the phase state, is `step_` (0), `lastStep_` (1), `power_` (2), `stepWait_` (3), the level that
/// `PlanBubbles` is given (4), `bubblesLeft_` (5), `bubbleInterval_` (6), `bubbleWait_` (7), the `road_` fields
/// `scroll`, `lane`, `speed`, `changeFrame`, `changeFrom`, `changeBy` and `changeLength` (10 to 16) and `skill_`
/// (17); `list2_`, the animation state and its counter, is `pose_` and `poseFrame_`; `qlist1_`, the gain and bounce
/// frame per spec, is `gains_`; `ary1_`, the bubbles, is `bubbles_`; `ary2_`, the tyre marks, is `road_.marks`;
/// `switch1_`, the phase finished, is `IsFinished()`; and `text_`, the comment line, is `comment_`, a `PHASESTR_`
/// that is drawn translated.
class DevelopmentPhase {
public:
    enum class Pose { Waiting, Working, Burst, Finished };

    struct Bubble {
        int speck = 0;
        int y = 0;  ///< Negative above where it started.
        bool rising = true;
    };

    struct Gain {
        int points = 0;
        int bounce = 0;  ///< The frame of its icon's hop from 1, or 0.
    };

    struct TireMark {
        int x = 0;
        int y = 0;
        int speed = 0;
        int age = 0;
    };

    /// The road of a test run.
    struct Road {
        int scroll = 0;
        int lane = 0;  ///< The car's offset from the middle.
        int speed = 0;
        int changeFrame = 0;  ///< Of the change of lane; 0 for none.
        int changeFrom = 0;
        int changeBy = 0;
        int changeLength = 0;
        std::vector<TireMark> marks;

        /// The tyres' animation step at `loopCounter`, faster with speed; the wheels still turn once the car stands.
        int GetTireRotation(int loopCounter) const { return (speed / 8 + 1) * loopCounter; }
    };

    static constexpr int NO_COMMENT = -1;

    DevelopmentPhase() = default;
    /// `phase` is a `Group::PHASE_`, and `skill` the member's value for it. With `brief`, it ends after two steps.
    DevelopmentPhase(int phase, int power, int skill, bool brief);

    /// One pass of the play.
    void Update();
    bool IsFinished() const { return pose_ == Pose::Finished; }

    int step_ = 0;
    int comment_ = NO_COMMENT;  ///< A `PHASESTR_`.
    Pose pose_ = Pose::Waiting;
    std::vector<Bubble> bubbles_;
    std::array<Gain, CarData::SPECK_END> gains_{};
    Road road_;

private:
    /// How well a step goes: 1 to 3.
    using Level = int;

    /// True when a burst has just ended.
    bool UpdatePose();
    void SetPose(Pose pose);
    void UpdateRoad(bool burstEnded);
    void StartLaneChange();
    void CountDownStep();
    void StartStep();
    Level ChooseOutcome();
    Level Say(int comment, Level level);
    /// One of two neighbouring comments, by the toss of a coin; the second goes a level better.
    Level Toss(int comment, Level level);
    void PlanBubbles(Level level, int power);
    void EmitBubble();
    void MoveBubbles();
    void FinishIfSettled();
    void Bounce();

    int poseFrame_ = 0;
    int phase_ = 0;
    int power_ = 0;
    int skill_ = 0;
    bool brief_ = false;
    bool lastStep_ = false;
    int stepWait_ = 0;
    int bubblesLeft_ = 0;
    int bubbleInterval_ = 0;
    int bubbleWait_ = 0;
};

}  // namespace game
