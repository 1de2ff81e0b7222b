// Which crews and cars the team sends to a race unless the player says otherwise, and how their chances are shown.
#pragma once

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

/// One or two rows: last race's racers where they can run, then the free crews and the best cars.
Array<Array<int>> GetAutoEntryRacers(const Ref<EntryData>& entry);

/// The pair to show where any of the team's would do. Either may be null.
void GetDefaultCarDriver(Ref<Car>& car, Ref<Character>& driver);

/// A balloon with the chance of winning or, failing that, a warning of the road. Nothing without entry, crew and car.
void DrawEntryEstimate(Graphics& g, int x, int y, const Ref<EntryData>& entry, const Ref<TeamData>& team,
                       const Ref<Group>& group, const Ref<Car>& car, bool checkWinPer, bool checkRoad);

}  // namespace game
