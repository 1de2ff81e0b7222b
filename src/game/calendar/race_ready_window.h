// The window in which crews and cars are chosen for a race.
#pragma once

#include "game/subwindow/sub_form.h"

#include "runtime/runtime.h"

namespace quorvel {
class Graphics;
}

namespace game {

// The racers' rows are in `qlist1_`. The cursor runs over each row's crew and car, and then to the start command.
int& GetReadyCursor(SubForm& form);
int GetStartPosition(const SubForm& form);

/// What the complete rows will burn.
int GetEntryFuelCost(const SubForm& form);

void TYPE_RACE_READY_Draw(SubForm& form, Graphics& g);

/// Stores the chosen crews and cars. Without `force`, false when a server job has to run first.
bool DecideRaceEntry(SubForm& form, bool force);

}  // namespace game
