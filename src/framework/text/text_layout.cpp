// Setting the text of a layout, fitting it into its box, and the measures of the result.
#include "framework/text/text_layout.h"

#include <algorithm>
#include <optional>

#include "framework/base/config.h"
#include "framework/base/profiler.h"
#include "framework/render/render_shell.h"
#include "framework/text/language.h"
#include "framework/text/text_layout_pass.h"
#include "framework/text/text_metrics.h"
#include "framework/text/text_util.h"

namespace quorvel {
namespace {

using namespace text_metrics;
using text_util::Override;

/// One character per 50 ms.
constexpr int DEFAULT_SPEED = 1000;

/// Gives `font` the localised reduced size where that applies, and keeps it from being reduced again in the scope.
class [[nodiscard]] ReducedFontScope {
public:
    ReducedFontScope(Font& font, bool allowed) {
        const bool reduce = allowed && font.IsNeedLocalizeScale();
        if (reduce) font.SetSize(font.GetLocalizeScale(), true);
        if (reduce || !allowed) noReduction_.emplace();
    }

private:
    std::optional<NoReduction> noReduction_;
};

}  // namespace

TextLayout::TextLayout() : TextLayout(!Language::Japanese(), true) {}

TextLayout::TextLayout(bool autoScale, bool localizeFontEnable)
    : autoScale_(autoScale), localizeFontEnable_(localizeFontEnable) {
    Init();
}

TextLayout::~TextLayout() = default;

void TextLayout::Init() {
    font_ = Make<Font>();
    color_ = Graphics::BLACK;
    text_ = "";
    textHashCode_ = text_.HashCode();
    beginTime_ = 0;
    timeOffset_ = 0;
    width_ = NO_BOX;
    height_ = NO_BOX;
    pos_ = 0;
    speed_ = DEFAULT_SPEED;
    anchor_ = Graphics::ANCHOR_TOP_LEFT;
    textWidth_ = 0;
    format_ = false;
    multiLine_ = true;
    lineSpace_ = Graphics::GetLineSpace();
    scaleRatio_ = RenderShell::Get().GetScaleRatio();
}

void TextLayout::Dispose() {
    // The runs are values, each with its own font: emptying the list disposes them and stands for clearing each slot.
    textBlocks_.clear();
    font_ = nullptr;
    text_ = "";
}

void TextLayout::SetSize(float w, float h) {
    width_ = w;
    height_ = h;
}

void TextLayout::AdjustSize() {
    const float space = static_cast<float>(lineSpace_);
    const float step = static_cast<float>(GetLineStep());
    height_ = step * static_cast<float>(ToInt((height_ + space) / step)) - space;
}

void TextLayout::SetFont(const Font& font) {
    adjustFontSize_ = false;
    font_ = Make<Font>(font);
}

void TextLayout::SetFontSize(int size) {
    adjustFontSize_ = false;
    font_->SetSize(size, true);
}

void TextLayout::SetTextCheckSize(int size) {
    if (Config::DEBUG) textCheckSize_ = size;
}

void TextLayout::SetText(const String& text) {
    const String replaced = Replace(text.IsNull() ? "" : text, nullptr);
    SetText(replaced, replaced.HashCode());
}

void TextLayout::SetText(const String& text, int hashCode) {
    String worded;
    Language::TranslateConsoleText(text, worded);
    text_ = markup::MarkPages(worded);
    textHashCode_ = hashCode;
    pos_ = 0;
    beginTime_ = 0;
    timeOffset_ = 0;

    ApplySizeRequest(*font_);
    adjustFontSize_ = adjustFontSize_ || multiLine_;
    requestFontSize_ = -1;
    _makeTextBlocks();
    Fit();
}

/// Wrapped text ignores the font scale of a language pack: this takes the scale out again, once per font.
void TextLayout::ApplySizeRequest(Font& font) const {
    if (adjustFontSize_ || !multiLine_) return;
    const int unscaled = Div(font.GetHeight() * PERCENT, Font::requestFontScale_);
    font.SetSize(Div(unscaled * PERCENT, Font::requestFontScale_), false);
}

/// Shrinks the layout's font when it fits its text, and goes on with a copy of the font as it was, for the next text;
/// the runs keep the shrunk font.
void TextLayout::Fit() {
    const Ref<Font> unshrunk = Make<Font>(*font_);
    if (autoScale_ && height_ > 0) ShrinkToFit();
    font_ = unshrunk;
}

void TextLayout::ShrinkToFit() {
    if (multiLine_) {
        ShrinkWhile(&TextLayout::IsTooTall);
        height_ = std::max(height_, static_cast<float>(GetHeight()));
    } else if (width_ > 0) {
        ShrinkWhile(&TextLayout::IsTooWide);
    }
}

void TextLayout::ShrinkWhile(bool (TextLayout::*overflows)() const) {
    while ((this->*overflows)()) {
        // Guards against a font that grows while it fits: above a font scale of 100 the size in effect is the larger of
        // the two, and asking for it would grow the font.
        const int size = std::min(font_->GetHeight(), font_->GetUnscaledHeight()) - 1;
        if (size < 1) return;
        font_->SetSize(size, false);
        _makeTextBlocks();
    }
}

bool TextLayout::IsTooTall() const {
    return height_ + 1 < static_cast<float>(GetHeight());
}

bool TextLayout::IsTooWide() const {
    return width_ < textWidth_;
}

void TextLayout::_makeTextBlocks() {
    overArea_ = false;
    // Guards against stale measures: the measures go with the runs, as kept from the text before, they would tell the
    // size of a text no longer shown.
    if (text_.IsNullOrEmpty()) {
        textBlocks_.clear();
        textWidth_ = 0;
        length_ = 0;
        return;
    }

    // At the very end, also when the pass or the translation before it fails, for the runs that then stay.
    const Finally overflowTest([this] { overArea_ = width_ != NO_BOX && !autoScale_ && HasRunOutsideBox(); });
    const auto sample = Profiler::BeginSample("makeTextBlocks");
    const NoAutoLayout plainMeasuring;
    Font fontBuf(*font_);
    const ReducedFontScope reduced(fontBuf, localizeFontEnable_);
    if (requestFontSize_ == -1) requestFontSize_ = fontBuf.GetHeight();

    const String shown = Language::UnicodeToChanakya(Language::TranslateText(text_, true)).Replace("<br>", "\n");
    const Override untranslated(Font::LT_DISABLE_TEXTLAYOUT, true);
    const Override unconverted(Language::UnicodeToChanakyaEnable, false);
    Pass::Result result = Pass(*this, fontBuf, shown).Run();

    textBlocks_ = std::move(result.runs);
    textWidth_ = result.width;
    plainText_ = result.plainText;
    // Counted with each pass rather than once after the fitting: the text and so the count are the same.
    length_ = 0;
    for (const TextBlock& run : textBlocks_) {
        length_ += run.IsElement() ? 1 : run.text_.Length();
    }
}

bool TextLayout::HasRunOutsideBox() const {
    return std::ranges::any_of(textBlocks_, [&](const TextBlock& run) {
        return run.x_ + run.width_ > width_ || (height_ != NO_BOX && run.Bottom() > height_);
    });
}

int TextLayout::GetHeight() const {
    std::optional<float> bottom;
    for (const TextBlock& run : textBlocks_) {
        if (!run.text_.IsNullOrEmpty()) bottom = std::max(bottom.value_or(run.Bottom()), run.Bottom());
    }
    return bottom ? CeilPixels(*bottom) : 0;
}

int TextLayout::GetTextWidth() const {
    return CeilPixels(textWidth_);
}

int TextLayout::GetRenderingFontSize() const {
    return textBlocks_.empty() ? -1 : textBlocks_.front().font_->GetHeight();
}

int TextLayout::GetLineHeight() const {
    if (!textBlocks_.empty()) return GetRenderingFontSize();
    Font font(*font_);
    ApplySizeRequest(font);
    const ReducedFontScope reduced(font, localizeFontEnable_);
    font.AdjustFontSize(scaleRatio_);
    return font.GetHeight();
}

}  // namespace quorvel
