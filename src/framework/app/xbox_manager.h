// The hooks of a console platform, which has no work to do in this build.
#pragma once

#include "runtime/runtime.h"

namespace quorvel {
class Graphics;
}

namespace quorvel::XboxManager {

inline bool initialized_ = false;
inline bool stopExecution_ = false;

inline void Create() {}
inline void Update() {}
inline void DrawGamerTag(Graphics& /*g*/, int /*offsetX*/ = 0, int /*offsetY*/ = 0) {}

void Initialize();
void Finish();

/// Says that start-up failed, and returns a second after the player asks to retry. For workers only.
void ShowErrorDialog(const String& title, int code);

}  // namespace quorvel::XboxManager
