// What the team-creation window keeps of its choices.
#pragma once

#include <array>

#include "game/subwindow/window_tables.h"
#include "runtime/runtime.h"

namespace game {

class PartsData;

/// The team-creation window's own state, reached as `form.State<Registration>()`.
struct Registration {
    std::array<int, OWNER_HEADS.size()> faces{};  ///< Each gender keeps its own choice of face.
    Ref<PartsData> partsData_;                    ///< The part model that an earlier play hands on, or null.
};

}  // namespace game
