// The results of a crew's work that are applied as their windows open: the crew's work calls these when it is done.
#pragma once

#include "runtime/runtime.h"

namespace game {
class Group;
}  // namespace game

namespace game::app {

/// Applies the evolution of what `crew` worked on and opens its result, which then plays the change. Applying it
/// here, before the crew is freed and the game saved, keeps the new grade in the same save as what it cost.
void OpenEvolutionResult(Group& crew);

/// Applies the step of tuning that `crew` has made on its model and opens its result, for the same reason.
void OpenTuningResult(Group& crew);

}  // namespace game::app
