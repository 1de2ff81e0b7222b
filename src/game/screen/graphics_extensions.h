// Drawing the name of a thing in the room that it may take.
#pragma once

#include "runtime/runtime.h"

namespace quorvel {
class Graphics;
}

namespace game {

class IName;

namespace GraphicsExtensions {

/// Nothing for null.
void DrawString(Graphics& g, const IName* name, int x, int y, int anchor);

}  // namespace GraphicsExtensions
}  // namespace game
