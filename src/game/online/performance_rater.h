// What choosing the team's racer for a match race asks of the race preparation, which lies in a folder above: the
// strength of a car with its driver, which the race entries install at start.
#pragma once

#include "runtime/runtime.h"

namespace game {

class Car;
class Character;
class EntryData;
class TeamData;

using PerformanceRater = int (*)(const Ref<EntryData>& entry, const Ref<TeamData>& team, const Car& car,
                                 const Character& driver, int road, int weather, int temperature, int timezone);
void SetPerformanceRater(PerformanceRater rate);

/// Fills the window registry first, which installs it, so that a match race never rates its racers without it.
PerformanceRater GetPerformanceRater();

}  // namespace game
