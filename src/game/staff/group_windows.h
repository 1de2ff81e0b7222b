// What the crew windows ask of the folders above them: hooks that those folders install at start.
#pragma once

#include "runtime/runtime.h"

namespace quorvel {
class Graphics;
}

namespace game {

class Car;
class EntryData;
class Group;
class TeamData;

/// Draws a balloon with the crew's chance in the race, or a warning of its road, above (x, y); the race entries
/// install it. Until then a race's crew window shows no chance.
using EntryEstimateDrawer = void (*)(Graphics& g, int x, int y, const Ref<EntryData>& entry, const Ref<TeamData>& team,
                                     const Ref<Group>& group, const Ref<Car>& car, bool checkWinPer, bool checkRoad);
void SetEntryEstimateDrawer(EntryEstimateDrawer draw);

}  // namespace game
