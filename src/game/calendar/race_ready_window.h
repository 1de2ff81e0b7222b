// The window in which crews and cars are chosen for a race.
#pragma once

#include "runtime/runtime.h"

namespace game {

class SubForm;

/// Stores the chosen crews and cars. Without `force`, false when a server job has to run first.
bool DecideRaceEntry(SubForm& form, bool force);

}  // namespace game
