// What the windows and the team's parts ask of the base, its rooms and its effects, which lie in a folder above them.
// The base installs the calls as the window registry fills; asking for one fills the registry first, so they are never
// inert.
#pragma once

#include "framework/base/vector.h"
#include "runtime/runtime.h"

namespace game::app {

/// Rebuilds a crew's actors in its place, posed for the work that it is doing.
void ResetRoomObjects(int group, bool updateResource = true);

/// Pins the vehicle images that these actors and cars need, and releases the others.
void UpdateResource(const Vector<Ref<Object>>& humans);

/// The effect of a repair at (x, y) and height `h`.
void AddEffectRepair(int x, int y, int h, int frame, int wait);

/// What the base installs.
struct BaseCalls {
    void (*resetRoomObjects)(int group, bool updateResource) = nullptr;
    void (*updateResource)(const Vector<Ref<Object>>& humans) = nullptr;
    void (*addEffectRepair)(int x, int y, int h, int frame, int wait) = nullptr;
};

/// For the installer alone: the calls, without filling the registry.
BaseCalls& GetBaseCallsToInstall();

}  // namespace game::app
