/*
 * Forwards room, resource and repair-effect calls through one shared table of function pointers,
 * which an installer fills by reference.
 */
#include "game/subwindow/base_calls.h"

#include "game/subwindow/window_registry.h"

namespace game::app {

namespace {

const BaseCalls& Installed() {
    // Called for its side effect: the registry must exist before the table is read.
    WindowRegistry::GetInstance();
    return GetBaseCallsToInstall();
}

}  // namespace

BaseCalls& GetBaseCallsToInstall() {
    // Built on first use, so start-up order between source files cannot matter.
    static BaseCalls calls;
    return calls;
}

void ResetRoomObjects(int group, bool updateResource) {
    Installed().resetRoomObjects(group, updateResource);
}

void UpdateResource(const Vector<Ref<Object>>& humans) {
    Installed().updateResource(humans);
}

void AddEffectRepair(int x, int y, int h, int frame, int wait) {
    Installed().addEffectRepair(x, y, h, frame, wait);
}

}  // namespace game::app
