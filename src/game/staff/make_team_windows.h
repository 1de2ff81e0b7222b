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
    Ref<PartsData> partsData_;  ///< Stands for the window's `partsData_`; no step of registration sets it.
};

}  // namespace game
