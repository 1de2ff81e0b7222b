/*
 * Holds one text with its colour, style and size, and draws it, in a smaller font where it would
 * exceed WidthMax. The shorter constructors delegate to the fullest one and then mark what the
 * caller left unsaid as default; setting a size, colour or style later clears its mark. Draw
 * settles the size first, then lays any shadow beneath the text.
 */
#include "framework/text/text_contents.h"

#include "framework/render/graphics.h"
#include "framework/text/font.h"
#include "framework/text/text_metrics.h"
#include "host/script_probe.h"

namespace quorvel {
namespace {

constexpr int DEFAULT_SIZE = 12;
/// The smallest pixel size: anything smaller names a preset.
constexpr int SMALLEST_SIZE = 3;
constexpr int SHADOW_COLOR = Graphics::GetColorOfRGB(0, 0, 0, 64);

/// Whether one size less is still a size: a pixel size stops at the smallest one, and a preset steps to the next
/// smaller preset until the smallest.
bool CanShrink(int size) {
    // Size 4 may still go to 3, but 3 stays, because one less would no longer be a pixel size.
    return size > SMALLEST_SIZE || (size > Font::SIZE_SMALL && size < SMALLEST_SIZE);
}

}  // namespace

// Ends up with all three default marks, as it passes through the next two constructors.
TextContents::TextContents(String text) : TextContents(std::move(text), Graphics::BLACK) {
    flag_ |= Flags::ColorDefault;
}

TextContents::TextContents(String text, int color) : TextContents(std::move(text), color, DEFAULT_SIZE) {
    flag_ |= Flags::SizeDefault;
}

TextContents::TextContents(String text, int color, int size)
    : TextContents(std::move(text), color, Styles::Plain, 0, size) {
    // Must follow the delegation: SetStyle runs inside it and clears this very mark.
    flag_ |= Flags::StyleDefault;
}

TextContents::TextContents(String text, int color, Styles style, int color2)
    : TextContents(std::move(text), color, style, color2, DEFAULT_SIZE) {
    flag_ |= Flags::SizeDefault;
}

TextContents::TextContents(String text, int color, Styles style, int color2, int size)
    : Text(std::move(text)), Color2(Graphics::BLACK), fontSize_(size), color_(color) {
    SetStyle(style);
    // Must follow SetStyle, which overwrites Color2. Zero means not given and keeps the colour of
    // the style.
    if (color2 != 0) Color2 = color2;
}

// Takes the colour and font size that `g` has at this moment; later changes to `g` do not reach
// the text.
TextContents::TextContents(const Graphics& g, String label)
    : TextContents(std::move(label), g.GetColor(), g.font_->GetSize()) {}

TextContents::TextContents(const Graphics& g, String label, Styles style, int color2)
    : TextContents(std::move(label), g.GetColor(), style, color2, g.font_->GetSize()) {}

void TextContents::SetFontSize(int size) {
    fontSize_ = size;
    flag_ &= ~Flags::SizeDefault;
}

void TextContents::SetColor(int color) {
    color_ = color;
    flag_ &= ~Flags::ColorDefault;
}

TextContents::Styles TextContents::GetStyle() const {
    if (IsBold()) return Styles::Bold;
    return IsShadow() ? Styles::Shadow : Styles::Plain;
}

void TextContents::SetStyle(Styles style) {
    constexpr int STYLE_BITS = Flags::Bold | Flags::Shadow;
    // Any call counts as a choice, even one for Plain. Both style bits are cleared in each case,
    // so bold and shadow never combine here.
    flag_ &= ~Flags::StyleDefault;
    switch (style) {
        case Styles::Plain:
            flag_ &= ~STYLE_BITS;
            Color2 = 0;
            break;
        case Styles::Bold:
            flag_ = (flag_ & ~STYLE_BITS) | Flags::Bold;
            Color2 = Graphics::BLACK;
            break;
        case Styles::Shadow:
            flag_ = (flag_ & ~STYLE_BITS) | Flags::Shadow;
            Color2 = SHADOW_COLOR;
            break;
    }
}

/// The size at which the text fits `WidthMax`. It moves `y` so that the smaller text stays centred on its line.
int TextContents::FitSize(const Graphics& g, int anchor, float& y) const {
    int size = fontSize_;
    // Zero or less means no limit.
    if (WidthMax <= 0) return size;
    const Ref<Font> font = g.GetFont();
    font->SetSize(size, true);
    // Stops at the smallest size even if the text is still too wide, so the result may exceed
    // WidthMax.
    while (font->StringWidth(Text) > WidthMax && CanShrink(size)) {
        size -= 1;
        // Half a pixel for each size lost: from 12 down to 9, `y` moves by 1.5.
        if (text_metrics::IsTopAnchored(anchor)) y += 0.5f;
        font->SetSize(size, true);
    }
    return size;
}

void TextContents::Draw(Graphics& g, float x, float y, int anchor) const {
    if (Text.IsNull()) return;
    // FitSize also adjusts `y`, so it has to run before anything is drawn.
    g.PushFont(FitSize(g, anchor, y));
    const Finally pop([&] { g.PopFont(); });

    if (IsShadow()) {
        const host::probe::FragmentScope copies;
        // Three copies, to the right, diagonally and below, go down before the text so that it
        // covers them.
        g.SetColor(SHADOW_COLOR);
        g.DrawString(Text, x + 1, y, anchor);
        g.DrawString(Text, x + 1, y + 1, anchor);
        g.DrawString(Text, x, y + 1, anchor);
    }
    // Set after the shadow, which changed the colour. It is not restored, so `g` keeps this colour
    // afterwards.
    g.SetColor(color_);
    if (IsBold()) {
        g.DrawStringBold(Text, x, y, Color2, anchor);
    } else {
        g.DrawString(Text, x, y, anchor);
    }
}

}  // namespace quorvel
