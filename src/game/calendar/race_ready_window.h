// The window in which crews and cars are chosen for a race.
#pragma once

#include "game/subwindow/sub_form.h"

#include "runtime/runtime.h"

namespace game {

/// Stores the chosen crews and cars. Without `force`, false when a server job has to run first.
bool DecideRaceEntry(SubForm& form, bool force);

/// A balloon on the car's chances in the race; nothing when `entry`, `group` or `car` is null.
void DrawEntryEstimate(SubForm& form, Graphics& g, int x, int y, const Ref<EntryData>& entry, const Ref<TeamData>& team,
                       const Ref<Group>& group, const Ref<Car>& car, bool checkWinPer, bool checkRoad);

}  // namespace game
