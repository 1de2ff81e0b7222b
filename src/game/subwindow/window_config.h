// The fixed settings of each type of window.
#pragma once

#include "game/subwindow/window_registry.h"

namespace game {

struct WindowConfig {
    SoftLabels labels;
    bool menu = false;
};

const WindowConfig& GetWindowConfig(int type);

}  // namespace game
