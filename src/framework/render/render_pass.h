// The passes into which a primitive is split so that blending can produce the render mode.
#pragma once

#include <array>

#include "host/draw_types.h"
#include "runtime/ref.h"

namespace quorvel {

class Graphics;
class Material;

/// A pass shades the vertex colours of a draw one at a time (`ShadePicture`, `ShadeShape`), in the draw's own arrays;
/// so `Begin` and `BeginShape` fill no shared result array (`ResultColors`, `resultColors_`), and a pass keeps no
/// colours of its own (`OneColors`, `DefaultColors`): it shades the caller's. It stands on its own beside `Graphics`
/// and holds no context (`g_`): `Begin` and `End` are handed it. It is filled as an aggregate and copied as a value, so
/// it needs no `Init` or `Copy`, nor a shared base.
struct RenderPass {
    /// The operator of a pass that leaves the context's render mode in force.
    static constexpr int KEEP_MODE = -1;
    static constexpr int ORDER_WHOLE = -1;
    static constexpr int ORDER_OPAQUE = 1;
    static constexpr int ORDER_TRANSLUCENT = 2;

    /// Puts the pass's modes in force, for choosing its material and colours, until `End`.
    void Begin(Graphics& g);
    void End(Graphics& g) const;

    /// The vertex colour of a picture, whose colour blend is left to the material.
    host::Color ShadePicture(const Graphics& g, host::Color color) const;
    host::Color ShadeShape(const Graphics& g, host::Color color) const;

    int RenderOperator = KEEP_MODE;
    int RenderSrcRatio = 255;
    int RenderDstRatio = 255;
    int colorRatio_ = 255;  ///< Scales red, green and blue.
    int alphaRatio_ = 255;
    /// The context's forced material, drawn with as it is: its pass puts no mode in force.
    Ref<quorvel::Material> Material;
    int opaqueTransOrder_ = ORDER_WHOLE;
    bool pushBlendColor_ = false;
};

/// Up to four passes, in drawing order.
class RenderPassList {
public:
    void Add(const RenderPass& pass) { passes_[count_++] = pass; }
    /// Doubles the passes: first the opaque pixels of each, then the translucent ones.
    void SplitByOpacity();

    size_t size() const { return count_; }
    RenderPass* begin() { return passes_.data(); }
    RenderPass* end() { return passes_.data() + count_; }

private:
    std::array<RenderPass, 4> passes_{};
    size_t count_ = 0;
};

}  // namespace quorvel
