// How one line of text reaches its target: as a label, now or after the batch, as a font texture, or as a queued task.
#include <algorithm>

#include "framework/base/config.h"
#include "framework/base/log.h"
#include "framework/render/graphics_internal.h"
#include "framework/render/offscreen.h"
#include "framework/text/font.h"
#include "framework/text/language.h"
#include "host/script_probe.h"

namespace quorvel {
namespace {

/// Labels can be neither stretched nor turned, so they follow the transform by their size alone.
struct LabelFit {
    LabelFit(const Graphics& g, const Font& font) {
        const RectangleF cell = g.GetTransRect(0, 0, font.GetWidth(), font.usedSize_);
        scaleY = cell.Height() / font.usedSize_;
        scale = std::min(cell.Width() / font.GetWidth(), scaleY);
    }

    /// Centres a label of `pixelSize` in the line of a font of `size`, which the transform may have made taller.
    float Centring(int size, float pixelSize) const { return (size - pixelSize / scaleY) * 0.5f; }

    float scale;
    float scaleY;
};

/// Labels have no render passes: replacing darkens them and adding fades them.
host::Color LabelColor(const Graphics& g) {
    host::Color color = Graphics::ArgbToColor(g.GetColor());
    if (g.GetRenderModeSrcRatio() >= RATIO_MAX) return color;
    const float ratio = static_cast<float>(g.GetRenderModeSrcRatio()) / RATIO_MAX;
    if (g.GetRenderModeOperator() == Graphics::OP_REPL)
        return {color.r * ratio, color.g * ratio, color.b * ratio, color.a};
    if (g.GetRenderModeOperator() == Graphics::OP_ADD) color.a *= ratio;
    return color;
}

host::Vector2 AnchorOffset(Graphics& g, const String& text, int anchor) {
    Font& font = *g.font_;
    host::Vector2 offset;
    if (anchor & Graphics::ANCHOR_CENTER) {
        offset.x = -font.StringWidthF(text) / 2;
    } else if (anchor & Graphics::ANCHOR_RIGHT) {
        offset.x = -font.StringWidthF(text);
    }
    if (anchor & Graphics::ANCHOR_MIDDLE) {
        offset.y = font.usedSize_ * -0.5f;
    } else if (anchor & Graphics::ANCHOR_BOTTOM) {
        offset.y = -font.usedSize_;
    } else if (g.fontScaleOffsetEnable_) {
        const int unscaledSize = font.fontScale_ == 0 ? 0 : font.usedSize_ * 100 / font.fontScale_;
        offset.y = (unscaledSize - font.usedSize_) / 2;
    }
    return offset;
}

/// Tells a scripted run of a text whose middle lies inside the clip.
void ReportLabel(const String& text, host::Vector2 position, const host::TextStyle& style, const Rectangle& clip) {
    const host::Vector2 size = host::MeasureText(text, style);
    const RectF visible(clip.left, clip.top, clip.Width(), clip.Height());
    if (visible.Contains(position.x + size.x / 2, position.y + size.y / 2)) {
        host::probe::ReportText(text, {position.x, position.y, size.x, size.y});
    }
}

}  // namespace

void Graphics::DrawScreenString(const String& text, float x, float y, int anchor) {
    const LabelFit fit(*this, *font_);
    const float pixelSize = fit.scale * font_->usedSize_;
    labelSize_ = ToInt(pixelSize + 0.001f);

    const host::Vector2 offset = AnchorOffset(*this, text, anchor);
    x += offset.x;
    y += offset.y + fit.Centring(font_->usedSize_, pixelSize);
    const auto [left, top] = GetTransPoint(x, y);
    const host::TextStyle style{font_->GetFont(), labelSize_, font_->GetFontStyle(), LabelColor(*this)};
    if (host::probe::IsActive()) ReportLabel(text, {left, top}, style, clipRegion_);

    const String displayed = Language::UnicodeToChanakya(text);
    if (font_->useFontTexture_) {
        DrawFontTexture(displayed, x, y, style.textColor);
    } else if (glRender_) {
        glTextList_.push_back({{left, top}, displayed, style, clipRegion_, Log::IsLoggingDrawCall});
    } else {
        UpdateGUIGroup();
        host::DrawLabel(displayed, left, top, style, guiGroupRect_);
        LogDrawCall("* DrawString");
    }
    if (Config::COUNT_ENABLE) ++Config::drawStringCount_;
}

void Graphics::DrawQueuedLabels() {
    if (glTextList_.empty()) return;
    const Finally restore([this, clip = clipRegion_] {
        glTextList_.clear();
        clipRegion_ = clip;
        UpdateGUIGroup();
    });
    for (const GLText& label : glTextList_) {
        clipRegion_ = label.Clip;
        UpdateGUIGroup();
        host::DrawLabel(label.Text, label.Position.x, label.Position.y, label.Style, guiGroupRect_);
        if (label.Log) Log::AddLogDrawCall(String("* DrawString"), 1);
    }
}

/// The task's position is in the picture's pixels, which the origin and the render rectangle do not move.
void Graphics::QueueTextTask(const String& text, float x, float y, int anchor) {
    const LabelFit fit(*this, *font_);
    const Ref<Font> font = Make<Font>(*font_);
    font->SetSize(ToInt(fit.scale * font_->usedSize_), false);
    y += fit.Centring(font_->usedSize_, font->usedSize_);
    const int density = offscreen_ != nullptr ? offscreen_->useDensity_ : 1;
    render_->AddTextRenderTask({text, x * density, y * density, anchor, color_, font});
}

}  // namespace quorvel
