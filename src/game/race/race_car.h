// Short questions that all parts of the race simulation ask about a car and its race.
#pragma once

#include <initializer_list>

#include "game/core/app_data.h"
#include "game/core/human.h"
#include "game/core/map.h"
#include "game/race/plane.h"

namespace game {

inline constexpr int NO_LINE = -1;
inline constexpr int NO_SECTION = -1;
inline constexpr int NO_GROUND = -1;

inline Map& RaceMap() {
    return *App().mapRace_;
}

/// In the order that decides ties.
inline const std::vector<Ref<Human>>& RaceCars() {
    return App().humans_[Human::TYPE_VEHICLE].List();
}

inline Vec2 GetPosition(const Human& car) {
    return {car.x_, car.y_};
}

inline Vec2 GetVelocity(const Human& car) {
    return {car.vx_, car.vy_};
}

inline Vec2 GetPush(const Human& car) {
    return {car.exVX_, car.exVY_};
}

inline bool IsPlayers(const Human& car) {
    return car.team_ == 0;
}

/// Off the ground, so that the road does not matter.
inline bool IsAloft(const Human& car) {
    return car.GetH() >= 1;
}

/// Low enough to raise dust.
inline bool IsGrounded(const Human& car) {
    return car.GetH() <= 1;
}

inline bool IsTackling(const Human& car, const Human& target) {
    return Ref<Human>(car.tackleCar_) == &target;
}

inline bool IsPassing(const Human& car, const Human& target) {
    return Ref<Human>(car.passCar_) == &target;
}

/// The driver's own value of a `SkillData::ID_`; 0 without a driver.
int GetDriverSkill(const Human& car, int skillId);

/// Shows the balloon of a skill that fires.
void AnnounceSkill(Human& car, int skillId);
/// Gives the team research points, and shows them over the car.
void EarnResearch(Human& car, int points);

void PuffSmoke(const Human& car);
/// Rewards a corner taken on the racing line, and ends what lasted only for it.
void CompleteCorner(Human& car, const RaceRouteNode& arc);
void RewardObjectHit(Human& car);

/// Moves the lines of the target section two thirds of the way to the middle of the road.
void NarrowTargetLines(Human& car);

/// Beyond each knee, a value grows half as fast as before it.
constexpr int Compress(int value, std::initializer_list<int> knees) {
    for (const int knee : knees) {
        if (value > knee) value = knee + (value - knee) / 2;
    }
    return value;
}

/// Counts on, and starts again at 0 rather than turn negative.
constexpr void CountFrame(int& frame) {
    frame = (frame + 1) % std::numeric_limits<int>::max();
}

}  // namespace game
