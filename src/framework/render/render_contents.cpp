// Draws an animation frame, a callback or both inside a blend mode.
#include "framework/render/render_contents.h"

#include "framework/render/seb.h"
#include "framework/render/seb_drawing.h"

namespace quorvel {

RenderContents::RenderContents(const Ref<quorvel::Seb>& seb, int frame, int blendMode, int blendColor)
    : RenderContents(seb, frame, nullptr, blendMode, blendColor) {}

RenderContents::RenderContents(RenderMethodDelegate method, const Rect& rect, int blendMode, int blendColor)
    : BlendMode(blendMode), BlendColor(blendColor), Rectangle(rect), RenderMethod(std::move(method)) {}

RenderContents::RenderContents(const Ref<quorvel::Seb>& seb, int frame, RenderMethodDelegate method, int blendMode,
                               int blendColor)
    : RenderContents(std::move(method), Rect(), blendMode, blendColor) {
    Seb = seb;
    Frame = frame;
    const auto [x, y, width, height] = seb->GetBoundingRect(frame);
    Rectangle = Rect(x, y, width, height);
}

// No guard undoes the pushes: when the animation or the callback throws, the blend mode and the local frame stay
// pushed until the context's stacks are reset with the next frame, as for any drawing that fails halfway.
void RenderContents::Draw(Graphics& g, float x, float y) const {
    const bool blended = BlendMode != Graphics::BLEND_NONE;
    if (blended) {
        g.PushBlendMode(BlendMode, BlendColor);
    }
    if (Seb) {
        Seb->Draw(g, x, y, Frame, quorvel::Seb::ALL_LAYERS);
    }
    if (RenderMethod) {
        g.BeginLocalCoordination(x, y);
        RenderMethod(g, RectF(x + static_cast<float>(Rectangle.X), y + static_cast<float>(Rectangle.Y),
                              static_cast<float>(Rectangle.Width), static_cast<float>(Rectangle.Height)));
        g.EndLocalCoordination();
    }
    if (blended) {
        g.PopBlendMode();
    }
}

String RenderContents::ToString() const {
    return Seb ? Concat(Seb->name_) : Object::ToString();
}

}  // namespace quorvel
