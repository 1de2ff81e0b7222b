// What the team-creation window keeps of its choices.
#pragma once

#include <array>

#include "game/subwindow/window_tables.h"
#include "runtime/runtime.h"

namespace game {

class PartsData;

/// The team-creation window's own state, reached as `form.State<Registration>()`.
struct Registration {
    /// Stands for the window's `list2_`: the face index in each gender's list, as each gender keeps its own choice.
    std::array<int, OWNER_HEADS.size()> faces{};
    Ref<PartsData> partsData_;  ///< The part model that an earlier play hands on, or null.
};

}  // namespace game
