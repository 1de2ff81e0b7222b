// What the draws that reach OpenGL cover on their targets, quad by quad, for measuring a frame against the least that
// drawing as many pixels costs.
#pragma once

#include <cstdint>
#include <vector>

#include "host/renderer.h"

namespace host {

/// A quad as it lands on its target: the bounds of the part of it that lies within the target and the draw's scissor,
/// and the area of that part, in pixels.
struct CoveredQuad {
    float width = 0.0f;
    float height = 0.0f;
    float pixels = 0.0f;
    /// Blended over what the target held, rather than replacing it.
    bool blended = false;
};

/// The quads drawn while a tally is set, two triangles counting as one and lines as none.
struct DrawTally {
    std::vector<CoveredQuad> drawn;
    /// Quads that reached the renderer but lie wholly outside their target or scissor, in draws that were sent or left
    /// out: OpenGL would clip them away.
    int64_t culledQuads = 0;
    /// The time that the tallying itself took, so that a measurement can leave it out.
    double seconds = 0.0;
};

/// Tallies every quad that the renderer is asked to draw from here on into `tally`; null stops it. UI thread only.
void SetDrawTally(DrawTally* tally);

/// True while a tally is set.
bool IsTallying();

/// For the renderer: adds the quads of a draw into a target of this size, all of them as culled when the draw was left
/// out for covering nothing.
void TallyDraw(const DrawCall& call, int targetWidth, int targetHeight, bool sent, bool blended);

}  // namespace host
