// TextFormat: size, position and anchor overrides that fit a translated text into the place of its source.
#pragma once

#include <optional>

#include "runtime/runtime.h"

namespace quorvel {

/// Written as "font size,x rule,y rule,anchor", where any part may be empty: "12,+3.5,-2,20" or ",*1.5".
/// Formats apply only outside Japanese.
class TextFormat : public Object {
public:
    /// The font size or anchor of a format that leaves it alone.
    static constexpr int KEEP = -1;

    enum class Operation { Absolute, Add, Subtract, Multiply, Divide };

    /// A rule for x or y: the pair of ints (operation, tenths) as a typed struct, and no rule as an empty optional.
    struct Rule {
        Operation operation = Operation::Absolute;
        int tenths = 0;
    };

    TextFormat() = default;
    explicit TextFormat(const String& format) { Init(format); }

    /// Throws for a part that is not a number. Null gives the format that changes nothing.
    void Init(const String& format);
    /// A new format on every call, in place of the one shared `textFormat_` that each call would make again, so that a
    /// result stays valid however many are made after it.
    static Ref<TextFormat> Create(const String& format) { return Make<TextFormat>(format); }

    int GetFont() const { return font_; }
    float GetX(float x) const { return GetXY(x, x_); }
    float GetY(float y) const { return GetXY(y, y_); }
    static float GetXY(float basis, const std::optional<Rule>& rule);
    /// Replaces the horizontal and the vertical flags of `anchor`, each where the format has some.
    int GetAnchor(int anchor) const;

    int font_ = KEEP;
    std::optional<Rule> x_;
    std::optional<Rule> y_;
    int anchor_ = KEEP;
};

}  // namespace quorvel
