// DrivingStep: what a race car decides in one frame: its speed, its steering and its place across the road.
#pragma once

#include "game/race/bend.h"
#include "game/race/race_route_node.h"

namespace game {

class Human;

/// What an error report tells of how far a car's decision got: the race's error line while each step runs.
enum class DrivingPhase {
    Limits = 1000,
    Wear = 1002,
    Heading = 1003,
    Plan = 1004,
    ArcCorner = 1005,
    ArcApex = 1006,
    ArcTurn = 1007,
    ArcDone = 1008,
    Boosts = 1009,
    Aura = 1010,
    Lines = 1011,
    Gearing = 1012,
    BrakeNode = 1013,
    NextBend = 1014,
    CornerSpeed = 1015,
    CarAhead = 1016,
    PassTarget = 1017,
    Overtake = 1018,
    Swerve = 1019,
    Watch = 1020,
    RacingLine = 1021,
    Speed = 1022,
    Aim = 1023,
    Turning = 1024,
    Velocity = 1025,
    FrameEnd = 1026,
    LineMove = 1027
};

void Reach(DrivingPhase phase);

/// The speed that a slipstream adds once `buildUp` (0 to 100) has built up behind another car: it rises over 60
/// frames to one more than the hundreds of the driver's slipstream `skill`.
float GetSlipstreamTow(int skill, float buildUp);

/// It lives for that one frame, and holds the figures that the decisions hand on to each other.
class DrivingStep {
public:
    /// `mul` scales every change.
    DrivingStep(Human& car, float mul);

    void Run();

private:
    // How fast it may go, and how hard it pulls: driving_step.cpp

    void LimitTargetSpeed();
    void RefreshPlan();
    void EndArcEarly();
    void RideSlipstream();
    void Supercharge();
    void Charge(float low, float high, float from, float to, float edging);
    void DashFromStart();
    void SpendAura();
    void ChooseGearing();
    void ChangeSpeed();

    // Braking: driving_step_brakes.cpp

    void ApplyUserBrake();
    void BrakeForTurnIn();
    void BrakeForNextBend();
    void HoldCornerSpeed();
    /// Lifts off, and brakes, when it would otherwise be too fast `frames` from now. True when it braked.
    bool BrakeTo(float speed, float frames);
    float GetComingSpeed() const;

    // Steering: driving_step_steering.cpp

    Vec2 GetAim();
    std::optional<Vec2> GetAimOnCircle(const RaceRouteNode& arc);
    void Steer();

    // The line across the road: driving_step_lines.cpp

    void KeepOnPlan();
    void KeepOffEdge();
    void RaceOthers(float speedBeforeBraking);
    void WatchPassedCar();
    void Overtake(Human& ahead);
    void ReturnToRacingLine();
    void GiveWayToSirens();
    void TryTackle(float speed);
    int ToOwnLine(int planLine) const;

    Human& car_;
    const float mul_;
    const CourseRing ring_;
    const int section_;

    // The first node of the plan that has each job; any may be null.
    Ref<RaceRouteNode> steerNode_;
    Ref<RaceRouteNode> speedNode_;
    Ref<RaceRouteNode> brakeNode_;

    float targetSpeed_ = 0;
    float drive_ = 0;    ///< The speed that the engine would add.
    float gearing_ = 0;  ///< The share of that which arrives; 0 off the throttle.
    bool worn_ = false;
    bool charged_ = false;  ///< A turbo or supercharger works.
    bool replan_ = false;
};

}  // namespace game
