// The numbers of race preparation: what a setup can add to a car, and how a car's chances stand.
// Weather, temperature and time of day are accepted throughout, but change no result.
#pragma once

#include <array>

#include "runtime/runtime.h"

namespace game {
class Car;
class Character;
class CircuitData;
class EntryData;
class Group;
class OnlineTeam;
class TeamData;
}  // namespace game

namespace game::app {

struct Bounds {
    int low = 0;
    int high = 0;
};

/// For speed, acceleration and cornering.
using SetupRange = std::array<Bounds, 3>;

/// The percentage that scales the setup range.
int GetSetupBonus(const Car& car, const Character& driver, int weather, int temperature, int timezone);

/// What they give in the event's next round; `simulator` holds a power for each road type, or is null.
int GetSimulatorPower(const EntryData& entry, const Array<int>& simulator);

SetupRange GetSetupStatusRange(const Car& car, const Character& driver, int bonus, int simPower);

/// The part of a setup range, in percent, that a driver's mood allows.
Bounds GetSetupStatusTension(int tension);

/// One figure for the strength of a bare car, of a car with driver and setup, or of an online team.
/// `entry` and `team` may be null: simulators then count for nothing.
int GetPerformancePoint(const Car& car, int road, int weather, int temperature, int timezone);
int GetPerformancePoint(const Ref<EntryData>& entry, const Ref<TeamData>& team, const Car& car, const Character& driver,
                        int road, int weather, int temperature, int timezone);
int GetPerformancePoint(const Ref<EntryData>& entry, const OnlineTeam& team, int road, int weather, int temperature,
                        int timezone);

/// The chance, 5 to 95, against `team` or else `car`: for the crew and car given, or else for the player's best.
/// -1 when the given car cannot enter, 0 when nothing can.
int GetWinningPercentage(const Ref<EntryData>& entry, const Ref<Car>& car, const Ref<OnlineTeam>& team, int road,
                         int weather, int temperature, int timezone, const Ref<Group>& entryGroup,
                         const Ref<Car>& entryCar);
int GetWinningPercentage(const Ref<EntryData>& entry, const Ref<Car>& car, int road, int weather, int temperature,
                         int timezone, const Ref<Group>& entryGroup, const Ref<Car>& entryCar);

/// Against an online team it is always the player's best that counts.
int GetWinningPercentage(const Ref<EntryData>& entry, const Ref<OnlineTeam>& team, int road, int weather,
                         int temperature, int timezone, const Ref<Group>& entryGroup, const Ref<Car>& entryCar);

/// Against the rival of a challenge.
int GetWinningPercentage(const Ref<EntryData>& entry, const Ref<Group>& entryGroup, const Ref<Car>& entryCar);

int GetMatchRacePrize(const OnlineTeam& team, const CircuitData& circuit, int roadType, int weather, int temper,
                      int timezone);

/// Lets the crew's driver comment on the race just entered.
void ExecRaceEstimationEvent(const EntryData& entry, const CircuitData& circuit, const Car& car, const Group& driver);

}  // namespace game::app
