// Which crews and cars the team sends to a race unless the player says otherwise, and how their chances are shown.
#pragma once

#include <array>

#include "game/core/save_slots.h"
#include "runtime/runtime.h"

namespace quorvel {
class Graphics;
}

namespace game {

class Car;
class Character;
class EntryData;
class Group;
class TeamData;

// The columns of a racer's row: an index into `groups_`, and a car's id.
inline constexpr int RACERROW_CREW = 0;
inline constexpr int RACERROW_CAR = 1;
inline constexpr int RACERROW_END = 2;
inline constexpr int RACERROW_EMPTY = -1;

/// The save ints that tell the race of each racer's crew and car.
inline constexpr std::array<std::array<int, RACERROW_END>, 2> RACE_SLOTS = {
    {{SAVEI_RACE_GROUP1, SAVEI_RACE_MACHINE1}, {SAVEI_RACE_GROUP2, SAVEI_RACE_MACHINE2}}};
/// By row: 1 once the player has taken its car out, which keeps it empty.
inline constexpr std::array CAR_TAKEN_OUT_SLOTS = {SAVEI_UNENTRY_MACHINE1, SAVEI_UNENTRY_MACHINE2};

bool IsCompleteRacer(const Array<int>& row);
// Null for an empty place, and for a car that has left the garage.
Ref<Group> GetRacerCrew(const Array<int>& row);
Ref<Car> GetRacerCar(const Array<int>& row);

/// The car's suitability for a type of road, in percent.
int GetRoadGrip(const Car& car, int road);

/// One or two rows: last race's racers where they can run, then the free crews and the best cars.
Array<Array<int>> GetAutoEntryRacers(const Ref<EntryData>& entry);

/// The pair to show where any of the team's would do. Either may be null.
void GetDefaultCarDriver(Ref<Car>& car, Ref<Character>& driver);

/// A balloon with the chance of winning or, failing that, a warning of the road. Nothing without entry, crew and car.
void DrawEntryEstimate(Graphics& g, int x, int y, const Ref<EntryData>& entry, const Ref<TeamData>& team,
                       const Ref<Group>& group, const Ref<Car>& car, bool checkWinPer, bool checkRoad);

}  // namespace game
