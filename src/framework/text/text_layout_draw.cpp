// Drawing a layout, and the typewriter that reveals it.
#include <algorithm>
#include <limits>
#include <optional>

#include "framework/app/application.h"
#include "framework/base/jsystem.h"
#include "framework/render/render_shell.h"
#include "framework/text/language.h"
#include "framework/text/text_layout.h"
#include "framework/text/text_metrics.h"
#include "host/script_probe.h"

namespace quorvel {
namespace {

using namespace text_metrics;

/// The typewriter's speed is given per tick of this many milliseconds.
constexpr int TICK_MILLIS = 50;
/// Latin letters reach this far below their line.
constexpr float DESCENDER_ROOM = 2;

constexpr float DEBUG_FRAME_GAP = 2;

void CountUp(int& counter) {
    if (counter < std::numeric_limits<int>::max()) counter++;
}

/// Glyphs are not stretched: under a transform that widens more than it heightens, the runs must move closer together.
std::optional<Matrix> AspectCompensation(const Graphics& g, const Font& font) {
    if (!g.CheckLocalMatrix()) return std::nullopt;
    const float height = static_cast<float>(font.GetHeight());
    const RectangleF cell = g.GetTransRectGUI(0, 0, font.GetWidth(), height);
    const float ratio = (cell.Height() / height) / (cell.Width() / font.GetWidth());
    return ratio < 1 ? std::optional(Matrix::Scale(ratio, 1)) : std::nullopt;
}

}  // namespace

// ---- The typewriter ----

void TextLayout::SetSpeed(int speed) {
    speed_ = Language::IsShortWords() ? speed : speed * 3 / 2;
}

int TextLayout::TypedBy(int64_t elapsedMillis) const {
    const int64_t end = int64_t{length_} * POS_PER_CHARACTER;
    return static_cast<int>(std::clamp<int64_t>(speed_ * elapsedMillis / TICK_MILLIS, 0, end));
}

void TextLayout::Frame() {
    const int64_t now = JSystem::CurrentTimeMillis();
    const int appFrame = RenderShell::Get().GetTotalFrames();
    if (beginTime_ == 0) beginTime_ = now - TICK_MILLIS;
    if (lastAppFrame_ == appFrame) timeOffset_ += TICK_MILLIS;
    lastAppFrame_ = appFrame;
    pos_ = TypedBy(now + timeOffset_ - beginTime_);

    for (TextBlock& run : textBlocks_) {
        if (run.blink_ > 0) run.blinkCnt_ = static_cast<int>((run.blinkCnt_ + 1) % (2 * int64_t{run.blink_}));
    }
    if (IApplication::commonFramesUpdate_) CountUp(frame_);
}

void TextLayout::Reset() {
    pos_ = 0;
    beginTime_ = 0;
    lastAppFrame_ = 0;
    timeOffset_ = 0;
}

void TextLayout::Flush() {
    pos_ = length_ * POS_PER_CHARACTER;
    // A positive speed is rounded up, or the next step of the same millisecond would hide the last character again.
    int64_t typingTime = 0;
    if (speed_ > 0) typingTime = (int64_t{pos_} * TICK_MILLIS + speed_ - 1) / speed_;
    if (speed_ < 0) typingTime = int64_t{pos_} * POS_PER_CHARACTER / speed_ / (POS_PER_CHARACTER / TICK_MILLIS);
    beginTime_ = JSystem::CurrentTimeMillis() - typingTime;
}

bool TextLayout::IsEnd() const {
    return pos_ == -1 || pos_ >= length_ * POS_PER_CHARACTER;
}

int TextLayout::GetNextHeight() const {
    const int64_t elapsed = beginTime_ == 0 ? TICK_MILLIS : JSystem::CurrentTimeMillis() - beginTime_;
    int remaining = TypedBy(elapsed) / POS_PER_CHARACTER;
    std::optional<float> bottom;
    for (const TextBlock& run : textBlocks_) {
        if (remaining <= 0) break;
        remaining -= run.text_.Length();
        if (!run.text_.IsNullOrEmpty()) bottom = std::max(bottom.value_or(run.Bottom()), run.Bottom());
    }
    return bottom ? ToInt(*bottom) : 0;
}

int TextLayout::StringWidth() const {
    int remaining = pos_ / POS_PER_CHARACTER;
    float width = 0;
    for (const TextBlock& run : textBlocks_) {
        if (remaining <= 0) break;
        int runWidth = 0;
        remaining -= run.StringWidth(remaining, runWidth);
        width = run.x_ + static_cast<float>(runWidth) - textBlocks_.front().x_;
    }
    return ToInt(width);
}

// ---- Drawing ----

void TextLayout::Draw(Graphics& g, float dx, float dy, int scrollV) {
    // The clip is set inside the local frame but outlives it.
    bool clipped = false;
    const Finally popClip([&] {
        if (clipped) g.PopClip();
    });
    const MatrixScope aspect(g, AspectCompensation(g, *font_));
    g.BeginLocalCoordination(dx, dy);
    const Finally endLocal([&] { g.EndLocalCoordination(); });

    const NoAutoLayout plainDrawing;
    FollowScale(g);
    const NoReduction alreadyReduced;
    DrawDebugFrames(g, dx, dy);
    if (overArea_) {
        // Mend: without a box height the text's own height is the clip's: a height of -1 would hide the whole text.
        const float height = height_ == NO_BOX ? static_cast<float>(GetHeight()) : height_;
        const float extra = !Language::Japanese() && height > 0 ? DESCENDER_ROOM : 0;
        g.ClipRect(dx, dy, width_, height + extra, true);
        clipped = true;
    }
    DrawRuns(g, dx, dy, scrollV);
    CountUp(draw_);
}

/// Mend: the text is fitted again as well: laid out afresh from the unshrunk font, it would no longer fit its box.
void TextLayout::FollowScale(const Graphics& g) {
    if (g.GetScale() == scaleRatio_) return;
    scaleRatio_ = g.GetScale();
    _makeTextBlocks();
    Fit();
}

void TextLayout::DrawDebugFrames(Graphics& g, float dx, float dy) const {
    if (width_ == NO_BOX || height_ == NO_BOX) return;
    const auto drawFrame = [&](int color, float gap) {
        g.SetColor(color);
        g.DrawRect2(dx - gap, dy - gap, width_ + 2 * gap, height_ + 2 * gap);
    };
    if (renderRectVisible_) drawFrame(Graphics::LIME, DEBUG_FRAME_GAP);

    if (textCheckSize_ == 0 || !autoScale_ || textBlocks_.empty()) return;
    const int limit = textCheckSize_ == -1 ? font_->GetHeight() : textCheckSize_;
    const int size = GetRenderingFontSize();
    if (size < limit && size != font_->GetHeight()) {
        drawFrame(Graphics::RED, DEBUG_FRAME_GAP);
        drawFrame(Graphics::RED, DEBUG_FRAME_GAP + 1);
    }
}

void TextLayout::DrawRuns(Graphics& g, float dx, float dy, int scrollV) const {
    if (host::probe::IsActive()) ReportToProbe(g, dx, dy);
    const host::probe::FragmentScope pieces;
    int remaining = pos_ / POS_PER_CHARACTER;
    for (const TextBlock& run : textBlocks_) {
        if (remaining <= 0) break;
        remaining -= run.Draw(g, dx, dy - static_cast<float>(scrollV), dy, height_, remaining);
    }
}

void TextLayout::ReportToProbe(const Graphics& g, float x, float y) const {
    if (!g.IsGUI() || textBlocks_.empty() || pos_ < POS_PER_CHARACTER) return;
    const float left = std::ranges::min(textBlocks_, {}, &TextBlock::x_).x_;
    const float top = textBlocks_.front().y_;
    const float bottom = overArea_ && height_ != NO_BOX ? height_ : textBlocks_.back().Bottom();
    const RectangleF place = g.GetTransRect(x + left, y + top, textWidth_, bottom - top);
    host::probe::ReportText(plainText_, {place.left, place.top, place.Width(), place.Height()});
}

}  // namespace quorvel
