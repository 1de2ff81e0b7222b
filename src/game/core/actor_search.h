// Finding an actor of the base or the race by its character or its id.
#pragma once

#include "framework/base/vector.h"

namespace game {

using namespace quorvel;

class Human;

namespace app {

/// The first person who is this character, among `humans` or among all actors; null, or -1, when there is none.
Ref<Human> SearchHuman(int chara, const Vector<Ref<Human>>& humans);
Ref<Human> SearchHuman(int chara);
int SearchHumanIndex(int chara, const Vector<Ref<Human>>& humans);
int SearchHumanIndex(int chara);
Ref<Human> SearchHumanId(int id);

}  // namespace app
}  // namespace game
