// What the windows of cars and crews ask of the race entries, which lie in a folder above them: a hook that those
// install at start.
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
/// install it.
using EntryEstimateDrawer = void (*)(Graphics& g, int x, int y, const Ref<EntryData>& entry, const Ref<TeamData>& team,
                                     const Ref<Group>& group, const Ref<Car>& car, bool checkWinPer, bool checkRoad);
void SetEntryEstimateDrawer(EntryEstimateDrawer draw);

/// Null until it is installed: a window then shows no chance.
EntryEstimateDrawer GetEntryEstimateDrawer();

}  // namespace game
