// Where on its target a draw call can make fragments, worked out before it is sent, so that the renderer can leave out
// draws that would touch no pixel.
#pragma once

#include <optional>
#include <vector>

#include "host/renderer.h"

namespace host {

/// The pixels (y from the bottom) whose centres the primitives of `call` may cover on a target of this size, within
/// its scissor: a rectangle that holds every pixel that the draw can touch, and a few near them. Empty when it can
/// touch none.
std::optional<PixelRect> CoveredPixels(const DrawCall& call, int targetWidth, int targetHeight);

/// The triangles or quads of `call`, in their order, but for those that cover no pixel centre of `covered` (what
/// `CoveredPixels` gave): the vertices of each corner of those kept, without indices. False when none is dropped,
/// and the call goes as it is. A scene that is larger than its view hands over many such, and OpenGL would take in
/// and transform every one of them before it found that they make no fragment.
bool DropUncovering(const DrawCall& call, const PixelRect& covered, int targetWidth, int targetHeight,
                    std::vector<Vertex>& keptVertices);

}  // namespace host
