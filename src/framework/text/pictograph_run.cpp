#include "framework/text/pictograph_run.h"

#include <algorithm>

#include "framework/render/graphics.h"
#include "framework/render/seb.h"
#include "framework/text/language.h"
#include "framework/text/markup.h"
#include "framework/text/text_layout.h"
#include "framework/text/text_metrics.h"

namespace quorvel {
namespace {

using namespace text_metrics;

enum Parameter { KEY, FRAME, WAIT, OFFSET_X, OFFSET_Y };

constexpr int OPAQUE = 255;

// A parameter that is not a number, or a frame below `ANIMATE`, falls back on the pictograph's own setting instead of
// failing the layout: players type such markup into names, and a failure would leave the rest of the window undrawn.

std::optional<int> FrameParameter(const Array<String>& parameters) {
    if (parameters.Length() > FRAME && parameters[FRAME] == "∞") return Pictograph::ANIMATE;
    const std::optional<int> frame = markup::IntParameter(parameters, FRAME);
    return frame >= Pictograph::ANIMATE ? frame : std::nullopt;
}

/// East Asian glyphs fill their square; beside any others a picture looks better a little lower.
bool HasSquareGlyphs() {
    const String code = Language::GetLanguageCode().ToLower();
    return code.StartsWith("ja") || code.StartsWith("ko") || code.StartsWith("zh");
}

/// Pushes the render mode of a blended sprite; false for a plain one.
bool PushSpriteRenderMode(Graphics& g, const Sprite& sprite) {
    int alpha = Graphics::GetColorElements(sprite.Color()).A;
    if (g.renderOperator_ == Graphics::OP_REPL) alpha = std::min(g.renderSrcRatio_ * alpha / OPAQUE, OPAQUE);
    switch (sprite.Blend()) {
        case Sprite::SPBLEND_ALPHA:
            g.PushRenderMode(Graphics::OP_ADD, alpha, OPAQUE - alpha);
            return true;
        case Sprite::SPBLEND_ADD:
            g.PushRenderMode(Graphics::OP_ADD, alpha, OPAQUE);
            return true;
        case Sprite::SPBLEND_SUB:
            g.PushRenderMode(Graphics::OP_SUB, alpha, OPAQUE);
            return true;
        default:
            return false;
    }
}

}  // namespace

std::optional<PictographRun> PictographRun::Find(const Array<String>& parameters, int fontSize) {
    if (parameters.Length() <= KEY) return std::nullopt;
    Ref<Pictograph> pictograph = TextLayout::GetPictograph(parameters[KEY]);
    if (!pictograph) return std::nullopt;
    return PictographRun(std::move(pictograph), parameters, fontSize);
}

PictographRun::PictographRun(Ref<Pictograph> pictograph, const Array<String>& parameters, int fontSize)
    : pictograph_(std::move(pictograph)),
      frame_(FrameParameter(parameters).value_or(pictograph_->Frame)),
      wait_(markup::IntParameter(parameters, WAIT).value_or(pictograph_->Wait)),
      x_(markup::IntParameter(parameters, OFFSET_X).value_or(pictograph_->X)),
      y_(markup::IntParameter(parameters, OFFSET_Y).value_or(pictograph_->Y)),
      unit_(static_cast<float>(fontSize) / NATURAL_FONT_SIZE) {}

/// A frame that exists, whatever the tag asked for: one past the last would fail the drawing of the whole text.
int PictographRun::GetStillFrame() const {
    return std::max(0, std::min(frame_, GetSeb().GetMaxFrame() - 1));
}

int PictographRun::Scaled(int length) const {
    return length * pictograph_->Scale / Pictograph::NATURAL_SCALE;
}

int PictographRun::GetWidth() const {
    const Rect bounds = frame_ == Pictograph::ANIMATE ? GetSeb().GetBRect() : GetSeb().GetBRect(GetStillFrame());
    float right = static_cast<float>(bounds.X + bounds.Width);
    float bottom = static_cast<float>(bounds.Y + bounds.Height);
    pictograph_->Transform.MapPoints(right, bottom);
    return FloorPixels(unit_ * static_cast<float>(Scaled(pictograph_->Margin + x_ + CeilPixels(right))));
}

int PictographRun::GetSourceWidth() const {
    int width = 0;
    // The frame as the tag chose it: an animated one, or one past the last, has no pictures and measures 0.
    for (const Sprite& sprite : GetSeb().GetSprites(frame_)) {
        if (sprite && sprite.TexId() >= 0) width = sprite.W();
    }
    return width;
}

void PictographRun::Animate(int drawCount) {
    if (frame_ != Pictograph::ANIMATE) return;
    const int frames = GetSeb().GetMaxFrame();
    const int step = drawCount / std::max(wait_, 1);
    if (frames > 0) {
        frame_ = step % frames;
    } else {
        frame_ = frames == 0 ? step : 0;
    }
}

float PictographRun::GetOriginY() const {
    return unit_ * static_cast<float>(HasSquareGlyphs() ? y_ : y_ + 1);
}

float PictographRun::GetTop() const {
    return GetOriginY() + unit_ * static_cast<float>(GetSeb().GetBRect(GetStillFrame()).Y);
}

float PictographRun::GetBottom() const {
    return GetTop() + unit_ * static_cast<float>(GetSeb().GetBRect(GetStillFrame()).Height);
}

void PictographRun::Draw(Graphics& g, float left, float top) const {
    const float originX = left + unit_ * static_cast<float>(x_);
    const float originY = top + GetOriginY();
    for (const Sprite& sprite : GetSeb().GetSprites(GetStillFrame())) {
        if (!sprite || sprite.TexId() < 0) continue;
        DrawSprite(g, sprite, originX + unit_ * static_cast<float>(sprite.X()),
                   originY + unit_ * static_cast<float>(sprite.Y()));
    }
}

void PictographRun::DrawSprite(Graphics& g, const Sprite& sprite, float x, float y) const {
    const bool blended = PushSpriteRenderMode(g, sprite);
    const bool tinted = sprite.Blend() == Sprite::SPBLEND_NONE && pictograph_->EnableColor;
    if (tinted) g.PushBlendMode(Graphics::BLEND_LIGHT, g.GetColor());
    const Finally pop([&] {
        if (blended) g.PopRenderMode();
        if (tinted) g.PopBlendMode();
    });

    const Matrix& transform = pictograph_->Transform;
    const MatrixScope transformed(g, transform.IsIdentity() ? std::nullopt : std::optional(transform));
    const auto drawnLength = [&](int source) {
        return static_cast<float>(Scaled(FloorPixels(unit_ * static_cast<float>(source))));
    };
    g.DrawScaledImage(GetSeb().GetImage(sprite.TexId()), x, y, drawnLength(sprite.W()), drawnLength(sprite.H()),
                      sprite.U(), sprite.V(), sprite.W(), sprite.H());
}

}  // namespace quorvel
