// Where on its target a draw call can make fragments, worked out before it is sent, so that the renderer can leave out
// draws that would touch no pixel.
#pragma once

#include <optional>

#include "host/renderer.h"

namespace host {

/// The pixels (y from the bottom) whose centres the primitives of `call` may cover on a target of this size, within
/// its scissor: a rectangle that holds every pixel that the draw can touch, and a few near them. Empty when it can
/// touch none.
std::optional<PixelRect> CoveredPixels(const DrawCall& call, int targetWidth, int targetHeight);

}  // namespace host
