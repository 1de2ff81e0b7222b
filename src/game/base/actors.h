// The lists of live actors: making, finding and removing them.
#pragma once

#include "framework/base/vector.h"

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

/// The first person who is this character, among `humans` or among all actors; null, or -1, when there is none.
Ref<Human> SearchHuman(int chara, const Vector<Ref<Human>>& humans);
Ref<Human> SearchHuman(int chara);
int SearchHumanIndex(int chara, const Vector<Ref<Human>>& humans);
int SearchHumanIndex(int chara);
Ref<Human> SearchHumanId(int id);

/// Every model is its own rotated form.
Ref<ChipModel> ConvertRotateModel(Ref<ChipModel> model);

}  // namespace app
}  // namespace game
