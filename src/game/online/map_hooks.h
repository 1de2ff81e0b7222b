// What the online windows ask of the team's base, whose map lies in a folder above them: hooks that the base installs
// at start.
#pragma once

#include "runtime/runtime.h"

namespace game {

class Map;

struct MapHooks {
    /// Works the surroundings of every building out again and shows them, as after a change of the facility bonus.
    void (*updateEnvironments)(Map& map) = nullptr;
    /// Loads the pictures of the chips that the map shows.
    void (*loadChipResources)(const Ref<Map>& map) = nullptr;
};

/// Empty until the base installs its own.
MapHooks& GetMapHooks();

}  // namespace game
