// Something to draw at a position: a frame of an animation, a callback over a rectangle, or both.
#pragma once

#include <functional>

#include "framework/base/rect.h"
#include "runtime/runtime.h"

namespace quorvel {

class Graphics;
class Seb;

class RenderContents : public Object {
public:
    /// `area` is in the context's current coordinates.
    using RenderMethodDelegate = std::function<void(Graphics& g, const RectF& area)>;

    RenderContents(const Ref<quorvel::Seb>& seb, int frame, int blendMode, int blendColor);
    /// An animation alone stands for its first frame, with no blend mode.
    RenderContents(const Ref<quorvel::Seb>& seb) : RenderContents(seb, 0, 0, 0) {}
    RenderContents(RenderMethodDelegate method, const Rect& rect, int blendMode, int blendColor);
    RenderContents(const Ref<quorvel::Seb>& seb, int frame, RenderMethodDelegate method, int blendMode, int blendColor);

    void Draw(Graphics& g, float x, float y) const;
    String ToString() const override;

    Ref<quorvel::Seb> Seb;
    int Frame = 0;
    int BlendMode = 0;  ///< A `Graphics::BLEND_` mode; 0 leaves the context's as it is.
    int BlendColor = 0;
    Rect Rectangle;  ///< Relative to the drawing position; taken from the frame once, at construction.
    RenderMethodDelegate RenderMethod;
};

}  // namespace quorvel
