// The drawing context's render mode, blend mode, render queue and depth.
#include "framework/render/graphics_internal.h"
#include "framework/render/mesh_manager.h"
#include "framework/render/offscreen.h"

namespace quorvel {

// With OP_ADD, 128 and 128 add up to 256 and are stored as 128 and 127, a pair that a later push
// and pop carries through unchanged.
void Graphics::SetRenderMode(int op, int srcRatio, int dstRatio) {
    // Callers count a cross-fade in 256ths as well as in 255ths.
    if (op == OP_ADD && srcRatio + dstRatio == RATIO_MAX + 1) --dstRatio;
    renderOperator_ = op;
    renderSrcRatio_ = srcRatio;
    renderDstRatio_ = dstRatio;
    // The source hides the target completely only at full ratio: OP_REPL then ignores `dstRatio`,
    // while OP_ADD also needs it to be 0.
    renderIsReplace_ = srcRatio >= RATIO_MAX && (op == OP_REPL || (op == OP_ADD && dstRatio == 0));
    renderCache_.Reset();
}

void Graphics::SetRenderMode(int op, int srcRatio) {
    // For OP_ADD the target gets what the source leaves of RATIO_MAX; other operators get a full
    // target ratio.
    SetRenderMode(op, srcRatio, op == OP_ADD ? RATIO_MAX - srcRatio : RATIO_MAX);
}

// Saves the mode without changing it, so the cached quad stays usable.
void Graphics::PushRenderMode() {
    renderModeStack_.push_back({renderOperator_, renderSrcRatio_, renderDstRatio_});
}

void Graphics::PushRenderMode(int op, int srcRatio, int dstRatio) {
    PushRenderMode();
    SetRenderMode(op, srcRatio, dstRatio);
}

void Graphics::PopRenderMode() {
    if (const auto saved = PopTop(renderModeStack_)) {
        const auto [op, srcRatio, dstRatio] = *saved;
        // Restoring through the setter also rebuilds `renderIsReplace_` and drops the cache,
        // neither of which is on the stack.
        SetRenderMode(op, srcRatio, dstRatio);
    }
}

void Graphics::SetBlendMode(int mode, int color) {
    // Checked before any field changes, so a refused mode leaves the old one whole.
    if (mode < BLEND_NONE || mode > BLEND_GRAYSCALE) throw ArgumentException(Concat("Unknown blend mode ", mode));
    blendMode_ = mode;
    blendRgba_ = color;
    blendColor_ = ArgbToColor(color);
    renderCache_.Reset();
}

void Graphics::PushBlendMode() {
    // The packed colour is enough, since `SetBlendMode` derives `blendColor_` from it again.
    blendModeStack_.push_back({blendMode_, blendRgba_});
}

void Graphics::PushBlendMode(int mode, int color) {
    PushBlendMode();
    SetBlendMode(mode, color);
}

void Graphics::PopBlendMode() {
    if (const auto saved = PopTop(blendModeStack_)) {
        const auto [mode, color] = *saved;
        SetBlendMode(mode, color);
    }
}

void Graphics::SetMaterial(Ref<Material> material) {
    renderForceMaterial_ = std::move(material);
    renderCache_.Reset();
}

void Graphics::SetRenderQueue(int queue) {
    // The cached quad's builders belong to the materials of the old queue: reusing them would draw the next
    // picture in the wrong queue.
    if (queue != renderQueue_) renderCache_.Reset();
    renderQueue_ = queue;
}

void Graphics::PushRenderQueue() {
    renderQueueStack_.push_back(renderQueue_);
}

void Graphics::PushRenderQueue(int queue) {
    PushRenderQueue();
    SetRenderQueue(queue);
}

void Graphics::PopRenderQueue() {
    if (const auto saved = PopTop(renderQueueStack_)) SetRenderQueue(*saved);
}

void Graphics::ApplyDepth(float depth) {
    GetMeshManager().SetDepth(ToInt(depthScale_ * depth), false);
}

void Graphics::SetDepth(float depth) {
    ApplyDepth(depthOffset_ + depth);
    // Kept without the offset, whereas the mesh manager gets the sum.
    setDepthValue_ = depth;
}

void Graphics::SetDepthOffset(float offset) {
    depthOffset_ = offset;
    // Applies the new offset at once and forgets the depth set before it.
    SetDepth(0);
}

void Graphics::PushDepthOffset() {
    depthOffsetStack_.push_back(depthOffset_);
}

void Graphics::PushDepthOffset(float offset) {
    PushDepthOffset();
    // Offsets nest by adding: 10 with 5 pushed gives 15. `setDepthValue_` is left alone.
    depthOffset_ += offset;
    ApplyDepth(depthOffset_);
}

void Graphics::PopDepthOffset() {
    // Only the offset comes back here; it reaches the mesh manager with the next depth that is
    // applied.
    if (const auto saved = PopTop(depthOffsetStack_)) depthOffset_ = *saved;
}

int Graphics::GetDepthBits() const {
    return render_ ? Offscreen::GetDepthBits() : DepthBits;
}

}  // namespace quorvel
