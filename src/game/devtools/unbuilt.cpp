// The developers' menu is not written yet.
#include "game/devtools/debug_form.h"

namespace game {

Ref<FormBase> MakeDebugForm() {
    Unbuilt("MakeDebugForm");
}

}  // namespace game
