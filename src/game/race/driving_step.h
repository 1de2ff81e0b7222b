// DrivingStep: what a race car decides in one frame: its speed, its steering and its place across the road.
#pragma once

#include "game/race/bend.h"
#include "game/race/race_route_node.h"

namespace game {

class Human;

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
    Vec2 GetAimOnCircle(const RaceRouteNode& arc);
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
