// The opening of an evolution's result, which the crew's work calls when the evolution is done.
#pragma once

#include "runtime/runtime.h"

namespace game {
class Group;
class SubForm;
}  // namespace game

namespace game::app {

/// Applies the evolution of what `crew` worked on and opens its result, which then plays the change. Applying it
/// here, before the crew is freed and the game saved, keeps the new grade in the same save as what it cost.
void OpenEvolutionResult(Group& crew);

}  // namespace game::app
