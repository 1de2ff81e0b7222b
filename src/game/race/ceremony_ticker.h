// The line that names the podium's places during the award ceremony.
#pragma once

#include "runtime/runtime.h"

namespace game {

class RaceForm;

/// Such as "Winner Kim"; empty for a place that nobody has taken.
String GetPodiumLine(const RaceForm& race, int place);

}  // namespace game
