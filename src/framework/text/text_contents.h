// TextContents: a text with its colour, size, style and greatest width, which draws itself.
#pragma once

#include "runtime/runtime.h"

namespace quorvel {

class Graphics;

/// It remembers which settings its creator left out, so that a widget may put its own defaults in their place.
class TextContents {
public:
    enum class Styles { Plain, Bold, Shadow };

    struct Flags {
        static constexpr int Bold = 1;
        static constexpr int Shadow = 2;
        static constexpr int SizeDefault = 4;
        static constexpr int ColorDefault = 8;
        static constexpr int StyleDefault = 16;
    };

    TextContents(String text = nullptr);
    TextContents(const char* text) : TextContents(String(text)) {}
    TextContents(String text, int color);
    TextContents(String text, int color, int size);
    /// A `color2` of 0 leaves the style's own second colour.
    TextContents(String text, int color, Styles style, int color2);
    TextContents(String text, int color, Styles style, int color2, int size);
    /// In the colour and the font size of the drawing context.
    TextContents(const Graphics& g, String label);
    TextContents(const Graphics& g, String label, Styles style, int color2 = 0);

    int GetFontSize() const { return fontSize_; }
    void SetFontSize(int size);
    int GetColor() const { return color_; }
    void SetColor(int color);
    Styles GetStyle() const;
    /// Also resets `Color2` to what suits the style.
    void SetStyle(Styles style);

    bool IsBold() const { return Has(Flags::Bold); }
    bool IsShadow() const { return Has(Flags::Shadow); }
    bool IsSizeDefault() const { return Has(Flags::SizeDefault); }
    bool IsColorDefault() const { return Has(Flags::ColorDefault); }
    bool IsStyleDefault() const { return Has(Flags::StyleDefault); }

    void Draw(Graphics& g, float x, float y, int anchor) const;

    String ToString() const { return Text.IsNull() ? String("") : Text; }
    bool operator==(const String& text) const { return Text == text; }

    String Text;
    /// The colour of the outline or the shadow.
    int Color2 = 0;
    /// The font shrinks until the text is no wider; 0 sets no limit.
    int WidthMax = 0;

private:
    bool Has(int flag) const { return (flag_ & flag) != 0; }
    int FitSize(const Graphics& g, int anchor, float& y) const;

    int flag_ = 0;
    int fontSize_;
    int color_;
};

}  // namespace quorvel
