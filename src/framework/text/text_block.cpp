// One run of a layout: a piece of text, a pictograph or a controller button.
#include <algorithm>

#include "framework/text/language.h"
#include "framework/text/markup.h"
#include "framework/text/pictograph_run.h"
#include "framework/text/text_layout.h"
#include "framework/text/text_metrics.h"
#include "framework/text/text_shell.h"
#include "framework/text/text_util.h"

namespace quorvel {
namespace {

using namespace text_metrics;

enum ButtonParameter { BUTTON_FRAME, BUTTON_LAYER };

/// Button sprites are four times as large as they appear in text of the natural size.
constexpr float BUTTON_SCALE = 0.25f;
constexpr int BUTTON_TYPED_WIDTH = 12;
constexpr int OPAQUE = 255;

/// Switches a translator switch off until the end of the scope, and then on, whatever it was before: runs hold text
/// that is translated and converted already.
class [[nodiscard]] SwitchedOff {
public:
    explicit SwitchedOff(bool& flag) : flag_(flag) { flag_ = false; }
    SwitchedOff(const SwitchedOff&) = delete;
    ~SwitchedOff() { flag_ = true; }

private:
    bool& flag_;
};

}  // namespace

TextLayout::TextBlock::TextBlock(const TextLayout& parent, const Font& font, int color, float x, float y, int blink)
    : parent_(&parent), font_(Make<Font>(font)), color_(color), x_(x), y_(y), blink_(blink) {}

void TextLayout::TextBlock::Dispose() {
    font_ = nullptr;
    text_ = nullptr;
}

float TextLayout::TextBlock::Bottom() const {
    return y_ + static_cast<float>(font_->GetHeight());
}

int TextLayout::TextBlock::Draw(Graphics& g, float x, float y, float boxY, float boxH, int len) const {
    const bool local = g.CheckLocalMatrix();
    const MatrixScope moved(g, local ? std::optional(Matrix::Translate(x_, y_)) : std::nullopt);
    const float left = local ? x : x + x_;
    const float top = local ? y : y + y_;
    const SwitchedOff converted(Language::UnicodeToChanakyaEnable);
    const SwitchedOff translated(Language::InternalTranslateEnable);
    const auto touchesBox = [&](float upper, float lower) {
        return boxH == NO_BOX || (y + y_ + upper <= boxY + boxH && y + y_ + lower >= boxY);
    };

    if (isPictograph_) {
        if (len == 0) return 0;
        std::optional<PictographRun> picture = PictographRun::Find(pictographParam_, font_->GetHeight());
        if (!picture || !pictographVisible_) return 1;
        picture->Animate(parent_->draw_);
        if (touchesBox(picture->GetTop(), picture->GetBottom())) picture->Draw(g, left, top);
        return 1;
    }
    if (isButton_) {
        if (buttonVisible_) DrawButton(g, left, top);
        return 1;
    }

    const int used = std::min(len, text_.Length());
    const bool lit = blink_ < 1 || blinkCnt_ < blink_;
    if (lit && touchesBox(0, static_cast<float>(font_->GetHeight()))) DrawText(g, left, top, used);
    return used;
}

void TextLayout::TextBlock::DrawText(Graphics& g, float left, float top, int len) const {
    g.SetColor(color_);
    const String shown = len < text_.Length() ? text_.Substring(0, len) : text_;
    // The copies that make an outline would show through a translucent colour.
    if (isBold_ && Graphics::GetColorElements(color_).A == OPAQUE) {
        DrawStringBold(g, *font_, shown, left, top, borderColor_);
    } else {
        font_->Draw(g, shown, left, top);
    }
}

void TextLayout::TextBlock::DrawStringBold(Graphics& g, const Font& font, const String& text, float x, float y,
                                           int color) {
    g.PushFont(font);
    const Finally pop([&] { g.PopFont(); });
    g.DrawStringBold(text, x, y, color);
}

void TextLayout::TextBlock::DrawButton(Graphics& g, float left, float top) const {
    const std::optional<int> frame = markup::IntParameter(pictographParam_, BUTTON_FRAME);
    const std::optional<int> layer =
        pictographParam_.Length() > BUTTON_LAYER ? markup::IntParameter(pictographParam_, BUTTON_LAYER) : 0;
    // A parameter that is not a number draws nothing instead of failing the text's draw: players type such markup
    // into names, and a failure would leave the rest of the window undrawn for as long as the name is shown.
    if (!frame || !layer) return;

    const float size = static_cast<float>(font_->GetHeight());
    const float scale = BUTTON_SCALE * size / NATURAL_FONT_SIZE;
    const MatrixScope centred(g, Matrix::Translate(size * 0.5f + 1, size * 0.5f));
    const MatrixScope scaled(g, Matrix::Scale(scale, scale));
    TextShell::Get().DrawButtonGlyph(g, ToInt(left), ToInt(top), *frame, *layer);
}

int TextLayout::TextBlock::StringWidth(int len, int& width) const {
    width = 0;
    const SwitchedOff converted(Language::UnicodeToChanakyaEnable);
    if (isPictograph_) {
        if (len == 0) return 0;
        const std::optional<PictographRun> picture = PictographRun::Find(pictographParam_, font_->GetHeight());
        if (picture && pictographVisible_) width = picture->GetSourceWidth();
        return 1;
    }
    if (isButton_) {
        width = BUTTON_TYPED_WIDTH;
        return 1;
    }

    // The run's font is reduced already: reduced again, the width would come out narrower than the run is drawn.
    const NoReduction alreadyReduced;
    const int used = std::min(len, text_.Length());
    if (used > 0) width = font_->StringWidth(text_.Substring(0, used));
    return used;
}

}  // namespace quorvel
