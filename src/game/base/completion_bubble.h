// The bubble with which a facility tells that its builders have finished.
#pragma once

#include "game/core/building.h"
#include "game/screen/fukidashi.h"

namespace game {

inline void ShowCompletionBubble(Building& building) {
    constexpr int FRAMES = 20;
    building.SetFukidashi(app::FUKIDASHI_KANRYOU, FRAMES, true);
}

}  // namespace game
