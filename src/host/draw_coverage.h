// Where on its target a draw call can make fragments, worked out before it is sent, so that the renderer can leave out
// draws, and the triangles and quads of a draw, that would touch no pixel.
#pragma once

#include <optional>
#include <vector>

#include "host/renderer.h"

namespace host {

/// Where a draw can make fragments: the pixels (y from the bottom) whose centres its primitives may cover on a target,
/// within its scissor, as a rectangle that holds every pixel that the draw can touch and a few near them; and how far
/// beyond its worked-out corners a covered centre may lie, for the rasteriser's rounding.
struct Coverage {
    PixelRect pixels;
    float slack = 0.0f;
    /// False when a vertex or the matrix is not finite: then `pixels` is all of the target within the scissor.
    bool finite = true;
};

/// Empty when the draw can touch no pixel.
std::optional<Coverage> CoverageOf(const DrawCall& call, int targetWidth, int targetHeight);
std::optional<PixelRect> CoveredPixels(const DrawCall& call, int targetWidth, int targetHeight);

/// The triangles or quads of `call`, in their order, but for those that cover no pixel centre of its coverage: the
/// vertices of each corner of those kept, without indices. False when none is dropped, and the call goes as it is. A
/// scene that is larger than its view hands over many such, and OpenGL would take in and transform every one of them
/// before it found that they make no fragment.
bool DropUncovering(const DrawCall& call, const Coverage& coverage, std::vector<Vertex>& keptVertices);

}  // namespace host
