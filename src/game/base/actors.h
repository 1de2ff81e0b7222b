// The lists of live actors: making, finding and removing them.
#pragma once

#include "framework/base/vector.h"
#include "game/core/actor_search.h"

namespace game {

using namespace quorvel;

class ChipModel;
class Human;

namespace app {

/// Makes an actor and enters it in every list.
Ref<Human> CreateHuman(int type, int charaIndex);
void RemoveHuman(Ref<Human> human);

/// With `isKeepChindons`, copies of the advertising band are kept for `RollbackChindons`.
void RemoveAllHumans(bool isKeepChindons);
void RollbackChindons();

/// Every model is its own rotated form.
Ref<ChipModel> ConvertRotateModel(Ref<ChipModel> model);

}  // namespace app
}  // namespace game
