// A team's name as it is shown.
#pragma once

#include "runtime/runtime.h"

namespace game::app {

/// That of the player's team.
String GetTeamName();

}  // namespace game::app
