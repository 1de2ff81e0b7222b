// The anchor groups, rounding rules and temporary font sizes by which text is measured and placed.
#pragma once

#include <optional>

#include "framework/render/graphics.h"
#include "framework/text/font.h"

namespace quorvel::text_metrics {

inline constexpr int PERCENT = 100;

inline constexpr int HORIZONTAL_ANCHORS = Graphics::ANCHOR_LEFT | Graphics::ANCHOR_CENTER | Graphics::ANCHOR_RIGHT;
inline constexpr int VERTICAL_ANCHORS = Graphics::ANCHOR_TOP | Graphics::ANCHOR_MIDDLE | Graphics::ANCHOR_BOTTOM;

/// Pictographs and buttons have their natural size in a font of this many pixels.
inline constexpr float NATURAL_FONT_SIZE = 12;

inline bool IsTopAnchored(int anchor) {
    return (anchor & (Graphics::ANCHOR_MIDDLE | Graphics::ANCHOR_BOTTOM)) == 0;
}

/// Truncates, but lets a whole number that rounding errors left a hair short stay whole.
inline int FloorPixels(float pixels) {
    return ToInt(pixels + 0.01f);
}

/// Rounds up all but a trace.
inline int CeilPixels(float pixels) {
    return ToInt(pixels + 0.9f);
}

/// Until the end of the scope, gives a font the size that a format asks for, or else the localised reduced size.
/// Laid-out texts also hold the reduction locked meanwhile, so that the pieces that they measure inside are not reduced
/// again; the plain measurement measures nothing inside and leaves it free.
class [[nodiscard]] LocalizedSize {
public:
    enum class Reduction { Locked, Free };

    LocalizedSize(Font& font, const TextFormat* lf, Reduction reduction = Reduction::Locked);
    LocalizedSize(const LocalizedSize&) = delete;
    ~LocalizedSize();

    /// How many pixels the localised reduction took off.
    int GetReduction() const { return reduction_; }

private:
    void Apply(int size);

    Font& font_;
    std::optional<int> savedSize_;
    int reduction_ = 0;
    bool locked_ = false;
};

/// Switches the localised reduction off until the end of the scope.
struct [[nodiscard]] NoReduction {
    NoReduction() { Font::PushLocalizeSetting(false); }
    NoReduction(const NoReduction&) = delete;
    ~NoReduction() { Font::PopLocalizeSetting(); }
};

/// Until the end of the scope, a "<" in a text that is drawn or measured is just a character.
struct [[nodiscard]] NoAutoLayout {
    NoAutoLayout() { Graphics::PushAutoTextLayout(false); }
    NoAutoLayout(const NoAutoLayout&) = delete;
    ~NoAutoLayout() { Graphics::PopAutoTextLayout(); }
};

/// Pushes a matrix, when there is one, until the end of the scope.
class [[nodiscard]] MatrixScope {
public:
    MatrixScope(Graphics& g, const std::optional<Matrix>& matrix) : g_(g), pushed_(matrix.has_value()) {
        if (pushed_) g_.PushMatrix(*matrix);
    }
    MatrixScope(const MatrixScope&) = delete;
    ~MatrixScope() {
        if (pushed_) g_.PopMatrix();
    }

private:
    Graphics& g_;
    bool pushed_;
};

}  // namespace quorvel::text_metrics
