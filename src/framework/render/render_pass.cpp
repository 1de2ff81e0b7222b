/*
 * Puts the modes of one pass in force around a draw and computes vertex colours under them. Begin
 * notes in the pass whether it pushed a blend mode and End pops by that note, so the two must be
 * paired on the same pass and context. The shading methods read the context's blend mode when
 * called, so their result depends on running between the two.
 */
#include "framework/render/render_pass.h"

#include "framework/render/graphics_internal.h"

namespace quorvel {

// In GUI mode neither Begin nor End pushes, loads or pops a matrix or sets a viewport: the host draws every immediate
// call from vertex coordinates in target pixels over the whole target (host::DrawCall::matrix, BindTarget).
void RenderPass::Begin(Graphics& g) {
    pushBlendColor_ = false;
    if (Material) return;
    if (RenderOperator != KEEP_MODE) g.PushRenderMode(RenderOperator, RenderSrcRatio, RenderDstRatio);
    const bool onlyDarkens = RenderSrcRatio == 0 && RenderDstRatio < RATIO_MAX;
    pushBlendColor_ = onlyDarkens && g.GetBlendMode() == Graphics::BLEND_COLOR;
    if (pushBlendColor_) g.PushBlendMode(Graphics::BLEND_NONE, 0);
}

void RenderPass::End(Graphics& g) const {
    if (Material) return;
    if (RenderOperator != KEEP_MODE) g.PopRenderMode();
    if (pushBlendColor_) g.PopBlendMode();
}

host::Color RenderPass::ShadePicture(const Graphics& g, host::Color color) const {
    const float brightness = static_cast<float>(colorRatio_) / RATIO_MAX;
    const float opacity = static_cast<float>(alphaRatio_) / RATIO_MAX;
    color = {color.r * brightness, color.g * brightness, color.b * brightness, color.a * opacity};
    if (g.GetBlendMode() == Graphics::BLEND_LIGHT) {
        const host::Color& light = g.blendColor_;
        color.r *= light.r * light.a;
        color.g *= light.g * light.a;
        color.b *= light.b * light.a;
    }
    return color;
}

host::Color RenderPass::ShadeShape(const Graphics& g, host::Color color) const {
    if (g.GetBlendMode() == Graphics::BLEND_COLOR) {
        const host::Color& tint = g.blendColor_;
        // The tint's alpha sets its share: tint red 1 at alpha 0.25 over red 0.2 gives 0.25 + 0.15
        // = 0.4. The vertex alpha is left alone.
        color.r = tint.r * tint.a + color.r * (1 - tint.a);
        color.g = tint.g * tint.a + color.g * (1 - tint.a);
        color.b = tint.b * tint.a + color.b * (1 - tint.a);
    }
    return ShadePicture(g, color);
}

// The loop's end is fixed before the first Add, so the appended copies are not split again, and
// passes A, B become A, B opaque, then A, B translucent. The array holds four, so at most two
// passes may be in the list beforehand.
void RenderPassList::SplitByOpacity() {
    for (RenderPass& pass : *this) {
        pass.opaqueTransOrder_ = RenderPass::ORDER_TRANSLUCENT;
        Add(pass);
        pass.opaqueTransOrder_ = RenderPass::ORDER_OPAQUE;
    }
}

}  // namespace quorvel
