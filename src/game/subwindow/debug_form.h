// The developers' menu, as the screens below it open it and read its settings; game/devtools/ makes it.
#pragma once

#include "runtime/runtime.h"

namespace quorvel {
class FormBase;
}

namespace game {

/// Ways to trade a map's off-screen picture for speed. The small ones are too small for a zoom below 100 percent.
enum OffscreenMode { OFFSCREEN_NORMAL, OFFSCREEN_SMALL, OFFSCREEN_SMALL_OPAQUE, OFFSCREEN_MODES };
inline int offscreenMode_ = OFFSCREEN_NORMAL;

/// The caller pushes it.
Ref<FormBase> MakeDebugForm();

}  // namespace game
