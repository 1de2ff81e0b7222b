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
    : RenderContents(std::move(method), seb->GetBRect(frame), blendMode, blendColor) {
    Seb = seb;
    Frame = frame;
}

void RenderContents::Draw(Graphics& g, float x, float y) const {
    const bool blended = BlendMode != Graphics::BLEND_NONE;
    if (blended) {
        g.PushBlendMode(BlendMode, BlendColor);
    }
    if (Seb) {
        Seb->Draw(g, x, y, Frame, quorvel::Seb::ALL_LAYERS);
    }
    if (RenderMethod) {
        const LocalFrameScope localFrame(g, x, y);
        RenderMethod(g, RectF(x + static_cast<float>(Rectangle.X), y + static_cast<float>(Rectangle.Y),
                              static_cast<float>(Rectangle.Width), static_cast<float>(Rectangle.Height)));
    }
    if (blended) {
        g.PopBlendMode();
    }
}

String RenderContents::ToString() const {
    return Seb ? Concat(Seb->name_) : Object::ToString();
}

}  // namespace quorvel
