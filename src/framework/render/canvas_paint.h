// The paint bracket, which opens and closes a pass of drawing on the screen or on an off-screen layer.
#pragma once

#include "runtime/runtime.h"

namespace quorvel {

class Font;
class Graphics;

/// The drawing side of `Canvas`, which derives from it. It is all static, so that drawing needs no canvas.
class CanvasPaint {
public:
    /// The mesh id that stands for every mesh manager of a context.
    static constexpr int ALL_MESHES = -1;

    /// Opens the screen context, or resets it when it is open already.
    static Ref<Graphics> BeginPaint() { return BeginPaint(graphics_, ALL_MESHES); }
    /// Opens `g`, rewinding its meshes. A null `g` means the screen, and gives null when that is open already.
    static Ref<Graphics> BeginPaint(Ref<Graphics> g, int meshId);
    static void EndPaint() { EndPaint(graphics_, ALL_MESHES); }
    static void EndPaint(Ref<Graphics> g, int meshId);

    /// The same bracket for adding to, and cutting from, meshes that are already built.
    static Ref<Graphics> BeginAlterStaticRender(Ref<Graphics> g, int meshId);
    static void EndAlterStaticRender(Ref<Graphics> g, int meshId);

    /// The screen context while it is open, else null.
    static Ref<Graphics> GetGraphicsInstance() { return graphics_; }

    static inline Ref<Graphics> graphics_;
    /// The one screen context, made at the first paint.
    static inline Ref<Graphics> graphicsBuffer_;
    /// Set on every context that is opened; null leaves it the default font.
    static inline Ref<Font> defaultFont_;
    /// The ARGB colour of `Graphics::ClearRect`.
    static inline int background_ = 0;
};

}  // namespace quorvel
