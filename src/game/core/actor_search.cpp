// Finding an actor by its character or its id.
#include "game/core/actor_search.h"

#include "game/core/app_data.h"
#include "game/core/human.h"

namespace game::app {

int SearchHumanIndex(int chara, const Vector<Ref<Human>>& humans) {
    for (int index = 0; index < humans.Size(); index++) {
        // The type is tested too, so an actor of another type with the same character number is
        // passed over.
        if (humans[index]->type_ == Human::TYPE_HUMAN && humans[index]->characterIndex_ == chara) return index;
    }
    return -1;
}

int SearchHumanIndex(int chara) {
    return SearchHumanIndex(chara, App().allHumans_);
}

Ref<Human> SearchHuman(int chara, const Vector<Ref<Human>>& humans) {
    const int index = SearchHumanIndex(chara, humans);
    // The -1 of a failed search must be caught here, before it is used as an index.
    return index == -1 ? nullptr : humans[index];
}

Ref<Human> SearchHuman(int chara) {
    return SearchHuman(chara, App().allHumans_);
}

// Unlike the searches by character, this one does not test the type, so it can return an actor of
// any type.
Ref<Human> SearchHumanId(int id) {
    for (const Ref<Human>& human : App().allHumans_) {
        if (human->id_ == id) return human;
    }
    return nullptr;
}

}  // namespace game::app
