// Guards that change the state of a drawing context for one scope, and restore it however the scope ends.
#pragma once

#include "framework/render/graphics.h"
#include "runtime/runtime.h"

namespace game {

/// Pops one of the context's stacks when it ends.
template <void (Graphics::*Pop)()>
class GraphicsScope {
public:
    GraphicsScope(const GraphicsScope&) = delete;
    GraphicsScope& operator=(const GraphicsScope&) = delete;

protected:
    explicit GraphicsScope(Graphics& g) : g_(g) {}
    ~GraphicsScope() { (g_.*Pop)(); }

private:
    Graphics& g_;
};

/// A local matrix, which acts about each thing's own drawing point.
struct [[nodiscard]] ScopedMatrix : GraphicsScope<&Graphics::PopMatrix> {
    ScopedMatrix(Graphics& g, const Matrix& matrix) : GraphicsScope(g) { g.PushMatrix(matrix); }
};

/// Scales each thing in its place.
struct [[nodiscard]] ScopedScale : ScopedMatrix {
    ScopedScale(Graphics& g, float scale) : ScopedMatrix(g, Matrix::Scale(scale, scale)) {}
};

/// Keeps several things together under the caller's local matrix: with one, (x, y) becomes the origin and both become
/// 0.
struct [[nodiscard]] ScopedFrame : GraphicsScope<&Graphics::EndLocalCoordination> {
    ScopedFrame(Graphics& g, float& x, float& y) : GraphicsScope(g) { g.BeginLocalCoordination(x, y); }
    ScopedFrame(Graphics& g, int& x, int& y) : GraphicsScope(g) { g.BeginLocalCoordination(x, y); }
};

/// Scales several things as one about (x, y), which is the origin while it lasts.
class [[nodiscard]] ScopedZoom {
public:
    ScopedZoom(Graphics& g, float x, float y, float scale) : scale_(g, scale), frame_(g, x, y) {}

private:
    ScopedScale scale_;
    ScopedFrame frame_;
};

struct [[nodiscard]] ScopedRenderMode : GraphicsScope<&Graphics::PopRenderMode> {
    /// Only saves the mode.
    explicit ScopedRenderMode(Graphics& g) : GraphicsScope(g) { g.PushRenderMode(); }
    ScopedRenderMode(Graphics& g, int op, int srcRatio, int dstRatio) : GraphicsScope(g) {
        g.PushRenderMode(op, srcRatio, dstRatio);
    }
};

/// Draws see-through: an `alpha` of 255 is opaque.
struct [[nodiscard]] ScopedAlpha : ScopedRenderMode {
    ScopedAlpha(Graphics& g, int alpha) : ScopedRenderMode(g, Graphics::OP_ADD, alpha, 255 - alpha) {}
};

struct [[nodiscard]] ScopedBlend : GraphicsScope<&Graphics::PopBlendMode> {
    ScopedBlend(Graphics& g, int mode, int color) : GraphicsScope(g) { g.PushBlendMode(mode, color); }
};

struct [[nodiscard]] ScopedFont : GraphicsScope<&Graphics::PopFont> {
    ScopedFont(Graphics& g, int size) : GraphicsScope(g) { g.PushFont(size); }
};

/// Narrows the clip.
struct [[nodiscard]] ScopedClip : GraphicsScope<&Graphics::PopClip> {
    ScopedClip(Graphics& g, float x, float y, float w, float h) : GraphicsScope(g) { g.ClipRect(x, y, w, h, true); }
};

/// Crops pictures. Unlike a clip it does not end a batch, so it is safe in a scene that is ordered by depth.
struct [[nodiscard]] ScopedImageClip : GraphicsScope<&Graphics::PopImageClip> {
    ScopedImageClip(Graphics& g, float x, float y, float w, float h) : GraphicsScope(g) { g.PushImageClip(x, y, w, h); }
};

}  // namespace game
