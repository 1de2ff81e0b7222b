// GraphicsFont: texts rendered beforehand into pictures, with gradients, outlines and a shadow. They are made in the
// editor, and packaged for each language.
#pragma once

#include <deque>

#include "framework/base/color.h"
#include "runtime/runtime.h"

namespace quorvel {
class Graphics;
class Image;
}  // namespace quorvel

namespace quorvel::GraphicsFont {

/// As a width: no limit.
inline constexpr int ANY_WIDTH = -1;
inline constexpr const char* IMAGE_SUFFIX = ".png";
inline constexpr const char* HASH_SUFFIX = "_hash.txt";

/// The description of one text, and its picture.
class Data : public Object {
public:
    Data();
    Data(const String& file, const String& text, int fontSize, int wideSize, const Array<ColorF>& fontColors,
         const Array<int>& fontColorEasing, const ColorF& shadowColor, const Array<ColorF>& outlineColors);
    /// With ARGB colours.
    Data(const String& file, const String& text, int fontSize, int wideSize, const Array<int>& fontColors,
         const Array<int>& fontColorEasing, int shadowColor, const Array<int>& outlineColors);
    /// With colours written "255,0,0" or "255,0,0,128", lists of them joined by "|", and easings joined by ",".
    Data(const String& file, const String& text, int fontSize, int wideSize, const String& fontColors,
         const String& fontColorEasing, const String& shadowColor, const String& outlineColors);

    void Dispose();
    /// Of the description: the stored one, when the picture came with one.
    int GetHashCode() const;

    String File = "";  ///< Without an extension.
    String Text = "";
    int FontSize = 12;
    int WideSize = 0;                                ///< Pixels of extra boldness.
    Array<ColorF> FontColors = {host::COLOR_BLACK};  ///< Up to three, from the top down.
    Array<int> FontColorEasing;                      ///< For each half of the gradient; may be null.
    Array<ColorF> OutlineColors = Array<ColorF>(0);  ///< Up to two, the outer first.
    ColorF ShadowColor{0, 0, 0, 0};

    Ref<Image> image_;
    String langCode_;
    int hashCode_ = 0;

    /// Never used: the generator's list is the module's own.
    static inline std::deque<Ref<Data>> taskList_;
};

/// Draws the picture at half its size, or narrower to fit `widthMax`; false when there is none.
bool Draw(Graphics& g, const String& file, float x, float y, int widthMax, int anchor);

/// In the editor: has the picture made, unless one of this description exists and `enforce` is off.
void Create(const Ref<Data>& data, bool enforce);

/// Of the current language's pictures.
String GetFolder();

/// The descriptions that wait for the generator, first in first out.
inline std::deque<Ref<Data>> taskList_;

}  // namespace quorvel::GraphicsFont
