// The four ways in which drawing is restricted: the clip rectangle, the figure clip, the image clip and culling.
// The stencil is 0 where nothing may be drawn; a changed clip reaches it only with the next primitive.
#include <algorithm>
#include <cmath>
#include <limits>

#include "framework/base/config.h"
#include "framework/base/log.h"
#include "framework/render/graphics_internal.h"
#include "framework/render/material_manager.h"
#include "framework/render/render_pass.h"
#include "framework/render/render_shell.h"
#include "host/screen.h"

namespace quorvel {

void Graphics::_setClip(float x, float y, float w, float h) {
    CheckClip();
    clipRect_ = {x, y, w, h};
    clipRegion_ = {ToPixel(x), ToPixel(y), ToPixel(x + w), ToPixel(y + h)};
    renderCache_.Reset();
}

void Graphics::SetClip(float x, float y, float w, float h) {
    const RenderMatrixScope pivot(*this, x, y);
    const RectangleF rect = GetTransRect(x, y, w, h);
    _setClip(rect.left, rect.top, rect.Width(), rect.Height());
}

void Graphics::ClipRect(float x, float y, float width, float height, bool push) {
    if (push) PushClip();
    const RenderMatrixScope pivot(*this, x, y);
    const RectangleF rect = GetTransRect(x, y, width, height);
    const auto [clipX, clipY, clipWidth, clipHeight] = clipRect_;
    const float left = std::max(rect.left, clipX);
    const float top = std::max(rect.top, clipY);
    const float right = std::min(rect.right, clipX + clipWidth);
    const float bottom = std::min(rect.bottom, clipY + clipHeight);
    _setClip(left, top, std::max(right - left, 0.0f), std::max(bottom - top, 0.0f));
}

void Graphics::PushClip() {
    clipStack_.push_back(clipRect_);
}

void Graphics::PushClip(float x, float y, float w, float h) {
    PushClip();
    SetClip(x, y, w, h);
}

void Graphics::PopClip() {
    if (const auto saved = PopTop(clipStack_)) {
        const auto [x, y, w, h] = *saved;
        _setClip(x, y, w, h);
    }
}

void Graphics::ClearClip() {
    const auto [x, y, w, h] = renderRect_;
    _setClip(x, y, w, h);
}

std::array<int, 4> Graphics::GetClip() const {
    auto [x, y, w, h] = clipRect_;
    // On a display larger than the canvas, the canvas is centred.
    RenderShell& shell = RenderShell::Get();
    if (shell.IsScreenLimited()) x -= (host::GetScreenWidth() - shell.GetCanvasWidth()) / 2;
    if (Config::Platform() == Platforms::x86 && shell.GetDesktopAreaHeight() < host::GetScreenHeight()) {
        y -= (host::GetScreenHeight() - shell.GetCanvasHeight()) / 2;
    }
    return {ToInt(x), ToInt(y), ToInt(w), ToInt(h)};
}

bool Graphics::CheckClip() const {
    if (clipEnable_) return true;
    if (clipWarning_ == 0 && Config::PRINT) Log::Info("クリップが無効です");
    if (clipWarning_ < std::numeric_limits<int>::max()) ++clipWarning_;
    return false;
}

bool Graphics::SetClipEnable(bool enable) {
    clipEnable_ = enable;
    clipRegionGL_.reset();
    // The cached quad's builders belong to materials that test the stencil or not, as the flag was.
    renderCache_.Reset();
    return true;
}

void Graphics::PushClipEnable() {
    clipEnableStack_.push_back(clipEnable_);
}

bool Graphics::PushClipEnable(bool enable) {
    PushClipEnable();
    return SetClipEnable(enable);
}

void Graphics::PopClipEnable() {
    if (const auto saved = PopTop(clipEnableStack_)) SetClipEnable(*saved);
}

void Graphics::UpdateGLClip() {
    if (useFigureClip_ || setFigureClip_ || clipRegionGL_ == clipRegion_) return;
    clipRegionGL_ = clipRegion_;
    if (!clipEnable_) return;
    // A retained layer or a picture is drawn later, under whatever stencil its target has then.
    if (!isGUI_ && offscreen_ == nullptr) return;

    FlushBatch();
    GLClear(true, false, true);
    WriteClipOpening(glRender_, nullptr);
}

/// Opens the stencil over the clip rectangle before anything more is drawn: batched and rendered when `batched` or in
/// an off-screen layer, else at once, logged under `logName` when one is given.
void Graphics::WriteClipOpening(bool batched, const char* logName) {
    if (batched || offscreen_ != nullptr) {
        // The dynamic layer's transform moves what it draws, and so must move the opening too; the figure clip's
        // opening there is still logged by its own name.
        if (logName != nullptr && offscreen_ != nullptr) LogDrawCall(logName);
        const bool setting = std::exchange(setFigureClip_, true);
        isFigureClipMask_ = false;
        const Finally restore([&] { setFigureClip_ = setting; });
        FillClipRect(static_cast<float>(clipRegion_.left), static_cast<float>(clipRegion_.top),
                     static_cast<float>(clipRegion_.Width()), static_cast<float>(clipRegion_.Height()));
        FlushBatch();
        return;
    }
    const RectangleF region(clipRegion_);
    const float top = height_ - region.top;
    const float bottom = height_ - region.bottom;
    const std::array<host::Vertex, 4> corners = {
        {{region.left, bottom}, {region.left, top}, {region.right, top}, {region.right, bottom}}};
    MaterialManager::GetInstance()
        .GetMaterial(*this, nullptr, 1.0f, true, RenderPass::ORDER_WHOLE, false, false, false)
        ->SetPass(0);
    Material::DrawImmediate(host::Primitive::Quads, corners);
    LogDrawCall(logName != nullptr ? logName : "* UpdateGLClip");
}

void Graphics::SetFigureClipBegin(bool clear) {
    if (!CheckClip()) return;
    FlushBatch();
    setFigureClip_ = true;
    isFigureClipMask_ = false;
    GLClear(true, false, true);
    if (!clear) WriteClipOpening(false, "* SetFigureClipBegin");
}

void Graphics::SetFigureClipEnd() {
    if (!CheckClip()) return;
    FlushBatch();
    setFigureClip_ = false;
    useFigureClip_ = true;
    isFigureClipMask_ = false;
}

void Graphics::SetFigureClipMode(bool clip) {
    // Openings and holes are different materials, which a batch would draw in an order of its own.
    if (setFigureClip_ && isFigureClipMask_ == clip) FlushBatch();
    isFigureClipMask_ = !clip;
}

void Graphics::ClearFigureClip() {
    if (!CheckClip()) return;
    useFigureClip_ = false;
    clipRegionGL_.reset();
    renderCache_.Reset();
}

void Graphics::PushImageClip() {
    imageClipStack_.push_back(imageClip_);
}

void Graphics::PushImageClip(float x, float y, float width, float height) {
    PushImageClip();
    SetImageClip(x, y, width, height);
}

void Graphics::PopImageClip() {
    if (const auto saved = PopTop(imageClipStack_)) imageClip_ = *saved;
}

std::optional<std::array<float, 4>> Graphics::GetImageClip() const {
    if (std::isnan(imageClip_[0])) return std::nullopt;
    return imageClip_;
}

void Graphics::ClearImageClip() {
    imageClip_ = NO_IMAGE_CLIP;
}

void Graphics::SetCulling(float x, float y, float width, float height) {
    culling_ = RectF(x, y, width, height);
}

void Graphics::PushCulling() {
    cullingStack_.push_back(culling_);
}

void Graphics::PushCulling(float x, float y, float width, float height) {
    PushCulling();
    SetCulling(x, y, width, height);
}

void Graphics::PopCulling() {
    if (const auto saved = PopTop(cullingStack_)) culling_ = *saved;
}

void Graphics::ClearCulling() {
    culling_ = RectF::Null;
}

void Graphics::InitGUIGroup() {
    guiGroupRect_.reset();
}

void Graphics::EndGUIGroup() {
    guiGroupRect_.reset();
}

void Graphics::UpdateGUIGroup() const {
    if (useFigureClip_ || setFigureClip_) return;
    guiGroupRect_ = {clipRegion_.left, clipRegion_.top, clipRegion_.Width(), clipRegion_.Height()};
}

}  // namespace quorvel
