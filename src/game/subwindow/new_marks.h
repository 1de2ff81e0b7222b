// The "new" marks of things that the player has seen in a window.
#pragma once

namespace game {

/// Whatever has been read stops being new. `windowType`, the last window to close, decides which mark that is.
void ClearReadMarks(int windowType);

}  // namespace game
