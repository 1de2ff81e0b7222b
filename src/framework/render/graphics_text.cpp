// The text operations of the drawing context: lines, markup, outlines, shadows, boxes and measurement.
#include <cmath>

#include "framework/base/profiler.h"
#include "framework/render/graphics_internal.h"
#include "framework/render/render_shell.h"
#include "framework/text/font.h"
#include "framework/text/language.h"
#include "framework/text/text_format.h"
#include "framework/text/text_layout.h"
#include "host/script_probe.h"

namespace quorvel {
namespace {

using host::Vector2;

// The anchors whose text starts above the given point instead of at it.
constexpr int ANCHOR_RAISED = Graphics::ANCHOR_MIDDLE | Graphics::ANCHOR_BOTTOM;
constexpr int ANCHOR_VERTICAL = Graphics::ANCHOR_TOP | ANCHOR_RAISED;
// Shrinking stops here even when the text is still too wide.
constexpr int FITTED_SIZE_MIN = 3;
// A null with a type, so that the forms without a format reach the overloads that take one.
constexpr const TextFormat* NO_FORMAT = nullptr;

/// The directions in which the copies behind a text are displaced.
constexpr std::array<Vector2, 8> OUTLINE = {{{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}}};
// Right, down and both, as y grows downwards. These are unit steps, which `DrawCopies` multiplies
// by the distance of each ring.
constexpr std::array<Vector2, 3> SHADOW = {{{1, 0}, {0, 1}, {1, 1}}};

/// Makes room for a translation until the end of the scope: by the text's format where it has one, else by a smaller
/// font. It adjusts the position and the anchor that it is given.
class [[nodiscard]] FormatScope {
public:
    // The caller's `x`, `y` and `anchor` are changed in place, so whatever is drawn inside the
    // scope must use them after this line and must not be given the format again, or the text
    // would move twice. In Japanese the format is ignored. A format whose font is KEEP still moves
    // the text, and then leaves its size to the localised scale.
    FormatScope(Font& font, const TextFormat* lf, float& x, float& y, int& anchor)
        : font_(font), size_(font.size_), usePreset_(font.usePreset_) {
        const bool formatted = lf != nullptr && !Language::Japanese();
        if (formatted) {
            x = lf->GetX(x);
            y = lf->GetY(y);
            anchor = lf->GetAnchor(anchor);
        }
        if (formatted && lf->font_ != TextFormat::KEEP) {
            // With the size already right the font is left untouched, and the destructor has no
            // size to restore.
            if (lf->font_ != size_) Resize(lf->font_);
            // Locked here too: an outline or a shadow draws its copies through this set-up again, without the format,
            // and unlocked they would shrink to the localised size, so that a formatted text drew smaller outlined
            // than plain.
            Lock();
        } else if (font.IsNeedLocalizeScale()) {
            // Read before the resize, because the line below needs the height that was lost.
            const int fullSize = font.usedSize_;
            Resize(font.GetLocalizeScale());
            // Keeps the smaller text in the middle of the full line: from 20 down to 16, it moves
            // down by 2. Middle and bottom anchors need no such shift, since their offset is
            // worked out from the size in use.
            if ((anchor & ANCHOR_RAISED) == 0) y += (fullSize - font.usedSize_) * 0.5f;
            Lock();
        }
    }
    // A copy would unlock and restore the font a second time.
    FormatScope(const FormatScope&) = delete;

    ~FormatScope() {
        // Undoes only what the constructor did, so a scope that changed nothing leaves both the
        // lock and the font as they were.
        if (locked_) Font::UnlockLocalizeSetting();
        if (resized_) font_.SetSize(size_, usePreset_);
    }

private:
    /// The text must be measured, for its anchor, at the size that it is drawn at.
    void Lock() {
        Font::LockLocalizeSetting();
        locked_ = true;
    }

    void Resize(int size) {
        font_.SetSize(size, true);
        resized_ = true;
    }

    Font& font_;
    // The size as it was set, for `SetSize` to restore; `usedSize_` is the one to measure and
    // place text with.
    int size_;
    bool usePreset_;
    bool resized_ = false;
    bool locked_ = false;
};

/// Sets a switch until the end of the scope.
auto Override(bool& flag, bool value) {
    // The switch is set as soon as this is called. The result must be kept in a named variable,
    // since a discarded one restores the old value at once, and the flag must outlive it.
    return Finally([&flag, saved = std::exchange(flag, value)] { flag = saved; });
}

/// Calls `draw(dx, dy)` in `color` for every copy of an outline or a shadow, ring by ring from the inside.
template <class Draw>
void DrawCopies(Graphics& g, std::span<const Vector2> directions, int quality, int color, Draw draw) {
    // The copies take their colour from here, so `draw` must use the current colour and not one
    // read beforehand.
    const ColorScope scope(g, color);
    const host::probe::FragmentScope copies;
    // A quality of 0 still draws one ring, at the full width. With quality 1 and width 2 the rings
    // lie at 1 and 2, and an outline of eight directions costs 16 draws.
    for (int ring = 1; ring <= quality + 1; ++ring) {
        const float distance = Graphics::GetOutlineWidth() * ring / (quality + 1);
        for (const Vector2& direction : directions) {
            draw(direction.x * distance, direction.y * distance);
        }
    }
}

/// One ring fewer where the outline is too thin for the eye to miss it.
int VisibleOutlineQuality() {
    constexpr float OUTLINES_PER_INCH_MAX = 150;
    // Counts how many outline widths fit in an inch of screen. At 320 dots per inch, a scale ratio
    // equal to PERCENT and a width of 2, that is 160, above the limit, so quality 2 becomes 1.
    const float outlinesPerInch =
        host::SCREEN_DPI * PERCENT / RenderShell::Get().GetScaleRatio() / Graphics::GetOutlineWidth();
    const int quality = Graphics::GetOutlineQuality();
    return outlinesPerInch > OUTLINES_PER_INCH_MAX ? std::max(quality - 1, 0) : quality;
}

// Any `<` counts as markup here, even one that opens no tag. With automatic layout off, tags are
// not looked for.
bool NeedsLayout(const String& text) {
    return Graphics::PeekAutoTextLayout() && text.Contains(u'<');
}

/// The font size at which a text fits a width, and its width then.
struct Fitted {
    int size;
    // Can still exceed the width asked for, when the smallest size was reached first.
    float width;
};

template <class Measure>
Fitted ShrinkToFit(Font& font, float width, Measure measure) {
    // A text that fits returns before the font is copied, which is the cheap and common path.
    Fitted fitted{font.usedSize_, measure(font)};
    if (fitted.width <= width) return fitted;
    // The trial sizes are set on a copy, so the caller's font keeps its size and the caller must
    // apply the fitted one itself.
    Font smaller(font);
    // Goes down one size at a time and measures each, so the first size that fits is the largest.
    // A font already at the minimum or below is never shrunk.
    while (fitted.width > width && fitted.size > FITTED_SIZE_MIN) {
        smaller.SetSize(--fitted.size, true);
        fitted.width = measure(smaller);
    }
    return fitted;
}

int BoxAnchor(int anchor) {
    // A box without a vertical anchor is centred on `y`; the horizontal bits stay as given.
    return (anchor & ANCHOR_VERTICAL) == 0 ? anchor | Graphics::ANCHOR_MIDDLE : anchor;
}

/// A box of negative width ends at `x`.
void NormalizeBox(float& x, float& width) {
    if (width >= 0) return;
    // With `x` 100 and width -40 the box becomes 60 and 40. `x` must move before the sign is
    // turned.
    x += width;
    width = -width;
}

/// How far above its anchor point a line of that size starts.
int RiseOf(int anchor, int size) {
    // Middle wins when both bits are set. The half is a whole number, so a size of 15 rises by 7.
    return anchor & Graphics::ANCHOR_MIDDLE ? size / 2 : anchor & Graphics::ANCHOR_BOTTOM ? size : 0;
}

float DrawBoxWithCopies(Graphics& g, const TextFormat* lf, const String& str, float x, float y, float width, int color,
                        int anchor, std::span<const Vector2> directions) {
    anchor = BoxAnchor(anchor);
    const FormatScope format(*g.font_, lf, x, y, anchor);
    // Read after the format scope, which may have resized the font.
    const int size = g.font_->usedSize_;
    y -= RiseOf(anchor, size);
    const auto draw = [&](float dx, float dy) {
        // The colour is read at each call: the copies find the one set by `DrawCopies`, and the
        // last draw finds the caller's own.
        return TextLayout::Draw(g, OrNull(str), x + dx, y + dy, width, size, g.GetColor(), g.GetLineSpace(), anchor);
    };
    {
        // Ends with this block, before the text itself is drawn, so pictographs appear once and
        // without an outline or a shadow.
        const auto hidePictographs = Override(TextLayout::pictographVisible_, false);
        DrawCopies(g, directions, g.GetOutlineQuality(), color, draw);
    }
    // Drawn last to lie over its copies, and the only draw whose width is returned.
    return draw(0, 0).Width;
}

}  // namespace

void Graphics::DrawString(const TextFormat* lf, const String& str, float x, float y, int anchor) {
    const String text = Language::InternalTranslateEnable ? Language::TranslateText(OrNull(str), true) : OrNull(str);
    // Line breaks need the layout only when there is extra line spacing; otherwise the text goes
    // on as a single string.
    if (NeedsLayout(text) || (lineSpacing_ != 0 && text.Contains(u'\n'))) {
        DrawString2(text, x, y, anchor);
        return;
    }

    const auto sample = Profiler::BeginSample("DrawString");
    const FormatScope format(*font_, lf, x, y, anchor);
    if (isGUI_) {
        // Must be in force before `DrawScreenString`, which reads the transform for both the size
        // and the position of the label.
        const RenderMatrixScope pivot(*this, x, y);
        DrawScreenString(text, x, y, anchor);
    } else if (render_) {
        // No render-matrix bracket here: it would fold the position into the transform and leave the task, which is
        // drawn later without that transform, at the picture's corner. A local frame's offset is applied instead.
        if (CheckLocalCoordinate()) GetLocalMatrix().MapPoints(x, y);
        // The task gets its own copy of the font and the present colour, so it is not affected
        // when the scopes around this call restore theirs.
        QueueTextTask(text, x, y, anchor);
    }
}

void Graphics::DrawString2(const TextFormat* lf, const String& str, float x, float y, int anchor) {
    TextLayout::Draw(lf, *this, OrNull(str), x, y, color_, anchor);
}

void Graphics::DrawStringBold(const TextFormat* lf, const String& str, float x, float y, int color, int anchor) {
    const String text = Language::TranslateText(OrNull(str), true);
    if (NeedsLayout(text)) {
        // Handed over before a format scope is opened here, so the format is applied just once.
        DrawStringBold2(lf, text, x, y, color, anchor);
        return;
    }
    const FormatScope format(*font_, lf, x, y, anchor);
    if (font_->useFontTexture_) {
        // A font texture gets its outline from one draw with this switch on, in the outline
        // colour, in place of the displaced copies.
        const auto outlined = Override(FontTextureBold_, true);
        const host::probe::FragmentScope copy;
        DrawString(text, x, y, anchor, color);
    } else {
        // The copies leave the buttons out; the switch is back before the text itself is drawn.
        const auto hideButtons = Override(TextLayout::buttonVisible_, false);
        DrawCopies(*this, OUTLINE, VisibleOutlineQuality(), color,
                   [&](float dx, float dy) { DrawString(text, x + dx, y + dy, anchor); });
    }
    DrawString(text, x, y, anchor);
}

void Graphics::DrawStringBold2(const TextFormat* lf, const String& str, float x, float y, int color, int anchor) {
    const FormatScope format(*font_, lf, x, y, anchor);
    // A colour tag would override the outline's colour inside the copies. The final draw uses
    // `str` with its tags.
    const String uncolored = TextLayout::RemoveColorTag(OrNull(str));
    if (font_->useFontTexture_) {
        const auto outlined = Override(FontTextureBold_, true);
        const host::probe::FragmentScope copy;
        DrawString2(uncolored, x, y, anchor, color);
    } else {
        const auto hideButtons = Override(TextLayout::buttonVisible_, false);
        // Uses the full outline quality, without the reduction for thin outlines that
        // `DrawStringBold` makes.
        DrawCopies(*this, OUTLINE, outlineQuality_, color,
                   [&](float dx, float dy) { DrawString2(uncolored, x + dx, y + dy, anchor); });
    }
    DrawString2(str, x, y, anchor);
}

void Graphics::DrawStringShadow(const TextFormat* lf, const String& str, float x, float y, int color, int anchor) {
    const String text = Language::TranslateText(OrNull(str), true);
    if (NeedsLayout(text)) {
        DrawStringShadow2(lf, text, x, y, color, anchor);
        return;
    }
    const FormatScope format(*font_, lf, x, y, anchor);
    // Shadows are drawn as displaced copies for font textures too; no switch replaces them.
    DrawCopies(*this, SHADOW, outlineQuality_, color,
               [&](float dx, float dy) { DrawString(text, x + dx, y + dy, anchor); });
    DrawString(text, x, y, anchor);
}

void Graphics::DrawStringShadow2(const TextFormat* lf, const String& str, float x, float y, int color, int anchor) {
    const FormatScope format(*font_, lf, x, y, anchor);
    const String uncolored = TextLayout::RemoveColorTag(OrNull(str));
    DrawCopies(*this, SHADOW, outlineQuality_, color,
               [&](float dx, float dy) { DrawString2(uncolored, x + dx, y + dy, anchor); });
    DrawString2(str, x, y, anchor);
}

float Graphics::DrawText(const TextFormat* lf, const String& str, float x, float y, float width, int anchor) {
    const String text = OrNull(str);
    anchor = BoxAnchor(anchor);
    // Done before the format scope, so that the format adjusts the left edge of the box.
    NormalizeBox(x, width);
    const FormatScope format(*font_, lf, x, y, anchor);

    int size = font_->usedSize_;
    if (anchor & ANCHOR_RAISED) {
        // Only middle and bottom anchors shrink the text to the width. Other texts go to the
        // layout at the font's own size.
        size = ShrinkToFit(*font_, width, [&](Font& font) { return static_cast<float>(font.StringWidth(text)); }).size;
        // Uses the fitted size: a text shrunk from 20 to 16 and anchored in the middle at 100
        // starts at 92.
        y -= RiseOf(anchor, size);
        // The rise is already in `y`, so the bit is cleared to keep the layout from applying it
        // again.
        anchor &= anchor & ANCHOR_MIDDLE ? ~ANCHOR_MIDDLE : ~ANCHOR_BOTTOM;
    }
    return TextLayout::Draw(*this, text, x, y, width, size, color_, lineSpacing_, anchor).Width;
}

float Graphics::DrawTextBold(const TextFormat* lf, const String& str, float x, float y, float width, int color,
                             int anchor) {
    return DrawBoxWithCopies(*this, lf, str, x, y, width, color, anchor, OUTLINE);
}

float Graphics::DrawTextShadow(const TextFormat* lf, const String& str, float x, float y, float width, int color,
                               int anchor) {
    // Turns a negative width round before the format sees `x`, as `DrawText` does.
    NormalizeBox(x, width);
    return DrawBoxWithCopies(*this, lf, str, x, y, width, color, anchor, SHADOW);
}

float Graphics::TextWidth(const TextFormat* lf, const String& str, float width) {
    const String text = OrNull(str);
    // The format scope wants a position and an anchor to adjust, but only its font size matters to
    // a measurement.
    Vector2 anywhere;
    int anchor = ANCHOR_TOP_LEFT;
    const FormatScope format(*font_, lf, anywhere.x, anywhere.y, anchor);
    // The sign of the width only tells the side of the box, so it is dropped. The result is the
    // width after shrinking, not the natural one.
    return ShrinkToFit(*font_, std::abs(width), [&](Font& font) { return font.StringWidthF(text); }).width;
}

int Graphics::StringWidth(const TextFormat* lf, const String& text) {
    return font_->StringWidth(lf, OrNull(text));
}

float Graphics::StringWidthF(const TextFormat* lf, const String& text) {
    return font_->StringWidthF(lf, OrNull(text));
}

void Graphics::DrawChars(std::span<const char16_t> data, float x, float y, int off, int len) {
    // Must precede the pointer arithmetic below, which checks nothing itself.
    CheckRange(off, len, std::ssize(data));
    DrawString(String(std::u16string_view(data.data() + off, static_cast<size_t>(len))), x, y);
}

void Graphics::DrawString(const TextFormat* lf, int64_t value, float x, float y, int anchor) {
    DrawString(lf, String::Of(value), x, y, anchor);
}

void Graphics::DrawString(const TextFormat* lf, const String& str, float x, float y, int anchor, int color) {
    // The colour is restored on return. Labels and tasks drawn later are not affected, as they
    // store their colour when queued.
    const ColorScope scope(*this, color);
    DrawString(lf, str, x, y, anchor);
}

void Graphics::DrawString2(const TextFormat* lf, const String& str, float x, float y, int anchor, int color) {
    const ColorScope scope(*this, color);
    DrawString2(lf, str, x, y, anchor);
}

// The forms without a format.

void Graphics::DrawString(const String& str, float x, float y, int anchor) {
    DrawString(NO_FORMAT, str, x, y, anchor);
}

void Graphics::DrawString(const String& str, float x, float y, int anchor, int color) {
    DrawString(NO_FORMAT, str, x, y, anchor, color);
}

void Graphics::DrawString(int64_t value, float x, float y, int anchor) {
    DrawString(NO_FORMAT, value, x, y, anchor);
}

void Graphics::DrawString2(const String& str, float x, float y, int anchor) {
    // Also the way in for texts whose format has already been applied, such as the copies of an
    // outline.
    DrawString2(NO_FORMAT, str, x, y, anchor);
}

void Graphics::DrawString2(const String& str, float x, float y, int anchor, int color) {
    DrawString2(NO_FORMAT, str, x, y, anchor, color);
}

// The colour comes before the anchor here, but after it in `DrawString`. Both are plain integers,
// so a swapped pair still compiles.
void Graphics::DrawStringBold(const String& str, float x, float y, int color, int anchor) {
    DrawStringBold(NO_FORMAT, str, x, y, color, anchor);
}

void Graphics::DrawStringBold2(const String& str, float x, float y, int color, int anchor) {
    DrawStringBold2(NO_FORMAT, str, x, y, color, anchor);
}

void Graphics::DrawStringShadow(const String& str, float x, float y, int color, int anchor) {
    DrawStringShadow(NO_FORMAT, str, x, y, color, anchor);
}

void Graphics::DrawStringShadow2(const String& str, float x, float y, int color, int anchor) {
    DrawStringShadow2(NO_FORMAT, str, x, y, color, anchor);
}

float Graphics::DrawText(const String& str, float x, float y, float width, int anchor) {
    return DrawText(NO_FORMAT, str, x, y, width, anchor);
}

float Graphics::DrawTextBold(const String& str, float x, float y, float width, int color, int anchor) {
    return DrawTextBold(NO_FORMAT, str, x, y, width, color, anchor);
}

float Graphics::DrawTextShadow(const String& str, float x, float y, float width, int color, int anchor) {
    return DrawTextShadow(NO_FORMAT, str, x, y, width, color, anchor);
}

float Graphics::TextWidth(const String& str, float width) {
    // Gives the width after shrinking to fit, while `StringWidth` and `StringWidthF` take no
    // limit.
    return TextWidth(NO_FORMAT, str, width);
}

int Graphics::StringWidth(const String& text) {
    return StringWidth(NO_FORMAT, text);
}

float Graphics::StringWidthF(const String& text) {
    return StringWidthF(NO_FORMAT, text);
}

}  // namespace quorvel
