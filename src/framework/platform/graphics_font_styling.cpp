/*
 * Turns a screen capture of text drawn in code colours into a picture in the font's own colours.
 * CutOutText isolates the text on plain blue, Smooth softens jagged edges, and Convert reads a
 * pixel as a blend of code colours and repaints it through a Painter. Each of the three builds a
 * new picture and leaves the capture's pixels as they were. Several colour tests compare exact
 * values, so background and letters must arrive as pure blue and pure red.
 */
#include "framework/platform/graphics_font_styling.h"

#include <cmath>
#include <optional>
#include <vector>

#include "framework/base/graph.h"
#include "framework/base/trim_area.h"

namespace quorvel::GraphicsFont {
namespace {

constexpr ColorF BACKGROUND{0, 0, 1, 1};
constexpr ColorF CLEAR{0, 0, 0, 0};

// By how much, of 255, two pixels must differ to be a step, and to belong to different staircases.
constexpr float STEP_TOLERANCE = 50;
constexpr float PERIOD_TOLERANCE = 100;
constexpr int SHORTEST_PERIOD = 2;
constexpr int LONGEST_PERIOD = 4;
constexpr int SMOOTHING_PASSES = 2;
constexpr int SHADOW_DROP = 2;

using Line = std::vector<ColorF>;

Picture Filled(int width, int height, const ColorF& color) {
    return {width, height, Array<ColorF>(width * height, color)};
}

/// What `area` has beyond the picture becomes `outside`.
Picture Crop(const Picture& picture, const Rect& area, const ColorF& outside) {
    const Picture result = Filled(area.Width, area.Height, outside);
    for (int y = 0; y < area.Height; y++) {
        for (int x = 0; x < area.Width; x++) {
            if (picture.Contains(area.X + x, area.Y + y)) result.At(x, y) = picture.At(area.X + x, area.Y + y);
        }
    }
    return result;
}

// The generator form's pixel comparison, a free function of its styling.
bool CheckPixel(const ColorF& p1, const ColorF& p2, float max) {
    // Every channel must differ by less than the limit, about 0.196 for a max of 50. Alpha is not
    // compared.
    const float limit = max / 255;
    return std::abs(p1.r - p2.r) < limit && std::abs(p1.g - p2.g) < limit && std::abs(p1.b - p2.b) < limit;
}

bool IsStep(const Line& line, int i) {
    return !CheckPixel(line[i], line[i + 1], STEP_TOLERANCE);
}

/// The length from `start` through the second step, or to the line's end.
int MeasurePeriod(const Line& line, int start) {
    // For colours A A B B A A from start 0, the steps follow pixels 1 and 3, so the result is 4.
    // The bound keeps IsStep inside the line.
    int period = 0;
    for (int steps = 0; steps < 2 && start + period + 1 < std::ssize(line); period++) {
        if (IsStep(line, start + period)) steps++;
    }
    return period;
}

bool RepeatsSteps(const Line& line, int start, int repeat, int period) {
    // The colour is compared with the repeat just before, so it may drift along a staircase, while
    // the steps must match those of the first period.
    if (!CheckPixel(line[repeat - period], line[repeat], PERIOD_TOLERANCE)) return false;
    for (int i = 0; i < period; i++) {
        if (IsStep(line, start + i) != IsStep(line, repeat + i)) return false;
    }
    return true;
}

/// Marks the pixels that belong to a staircase.
// The generator form's smoothing step as a free function: it gives back its marks, and takes no unused position.
std::vector<bool> AntiAliasing(const Line& line) {
    const int length = static_cast<int>(line.size());
    std::vector<bool> check(line.size());
    for (int start = 0; start < length; start++) {
        const int period = MeasurePeriod(line, start);
        if (period < SHORTEST_PERIOD || period > LONGEST_PERIOD) continue;
        // RepeatsSteps reads the pixel at `next + period`, hence the bound. A period cut short by
        // the line's end reaches the last pixel and so marks nothing. The first period is not
        // marked from this start, only its repeats.
        for (int next = start + period; next < length - period && RepeatsSteps(line, start, next, period);
             next += period) {
            std::fill_n(check.begin() + next, period, true);
        }
    }
    return check;
}

ColorF Mean(const ColorF& a, const ColorF& b, const ColorF& c) {
    return {(a.r + b.r + c.r) / 3, (a.g + b.g + c.g) / 3, (a.b + b.b + c.b) / 3, 1};
}

/// One row or column: `length` pixels from `first`, each `stride` after the last.
void SmoothLine(const Picture& output, const Picture& source, int first, int stride, int length) {
    Line line;
    for (int i = 0; i < length; i++) {
        line.push_back(output.pixels[first + i * stride]);
    }
    // The marks come from a copy of the output line, but the colours below come from the source,
    // so a second pass does not blur what is already blurred.
    const std::vector<bool> marked = AntiAliasing(line);
    for (int i = 1; i < length - 1; i++) {
        const int at = first + i * stride;
        if (marked[i])
            output.pixels[at] = Mean(source.pixels[at - stride], source.pixels[at], source.pixels[at + stride]);
    }
}

/// `share` of `a`, and the rest of `b`.
ColorF Mix(const ColorF& a, const ColorF& b, float share, float alpha) {
    const auto mix = [share](float x, float y) { return x * share + y * (1 - share); };
    return {mix(a.r, b.r), mix(a.g, b.g), mix(a.b, b.b), alpha};
}

ColorF WithAlpha(ColorF color, float alpha) {
    color.a = alpha;
    return color;
}

ColorF Ease(const ColorF& from, const ColorF& to, int rows, int row, int strength) {
    const auto ease = [&](float x, float y) {
        return Graph::Easing(x, y, static_cast<float>(rows), static_cast<float>(row), static_cast<float>(strength));
    };
    return {ease(from.r, to.r), ease(from.g, to.g), ease(from.b, to.b), 1};
}

/// The background, and its blends with a black outline, become black of less opacity.
Picture ClearBackground(const Picture& capture) {
    const Picture result{capture.width, capture.height, capture.pixels.Clone()};
    for (ColorF& p : result.pixels) {
        // Pure blue gets opacity 0, and blue 0.25 becomes black of opacity 0.75. Pixels with any
        // red or green are left for Painter to sort out.
        if (p.r == 0 && p.g == 0 && p.b > 0 && p.a != 0) p = {0, 0, 0, 1 - p.b};
    }
    return result;
}

/// Gives the pixels of a capture their final colours.
class Painter {
public:
    // The initialisers rely on the order of the fields: the outlines read data_, and single_ reads
    // inner_. Only pure red pixels bound body_, so softened edges do not stretch the gradient. The
    // description is held by reference and must outlive the painter.
    Painter(const Data& data, const Picture& capture)
        : data_(data),
          outer_(GetOutline(0)),
          inner_(GetOutline(1)),
          single_(inner_.a == 0),
          body_(ArrayUtil::GetTrimArea(capture.width, capture.height, [&](int x, int y) {
              const ColorF& p = capture.At(x, y);
              return !(p.r >= 1 && p.g == 0 && p.b == 0 && p.a >= 1);
          })) {}

    ColorF PaintShadow(const ColorF& p) const {
        // Without an inner outline an opaque pixel may still hold background blue: red 0.75 with
        // blue 0.25 casts a shadow of opacity 0.75.
        return WithAlpha(data_.ShadowColor, single_ && p.a == 1 ? 1 - p.b : p.a);
    }

    /// Nothing for a pixel that is no blend of the code colours.
    std::optional<ColorF> Paint(const ColorF& p, int row) const {
        // Letters are tested first, because a pale red such as (1, 0.6, 0.6) would also pass the
        // grey test below. Without an outline red fades straight into blue, so even (0.25, 0,
        // 0.75) is letter.
        if (p.r > p.g && p.a == 1 && (IsBare() || p.r > p.b)) return PaintBody(p, row);
        // Cleared background arrives here as black of opacity 0 and stays transparent, so
        // OverShadow keeps the shadow under it.
        if (p.r == 0 && p.g == 0 && p.b == 0) return WithAlpha(outer_, p.a);
        if (std::abs(p.r - p.g) < 0.5f && std::abs(p.r - p.b) < 0.5f) {
            return single_ ? WithAlpha(outer_, p.a) : Mix(inner_, outer_, p.r, p.a);
        }
        // Blue leads by at least 0.5 here, since closer values passed as grey. With two outlines,
        // (0.25, 0.25, 1) becomes the inner one at opacity 0.25.
        if (p.r == p.g && p.g < p.b) return single_ ? WithAlpha(outer_, 1 - p.b) : WithAlpha(inner_, p.g);
        return std::nullopt;
    }

private:
    ColorF GetOutline(int index) const {
        return index < data_.OutlineColors.Length() ? data_.OutlineColors[index] : CLEAR;
    }

    /// Without any outline.
    bool IsBare() const { return single_ && outer_.a == 0; }

    int GetEasing(int half) const {
        const Array<int>& easing = data_.FontColorEasing;
        return easing && easing.Length() > 0 ? easing[std::min(half, easing.Length() - 1)] : 0;
    }

    ColorF PaintBody(const ColorF& p, int row) const {
        const ColorF color = GetFontColor(row - body_.Y);
        // Against black or blue, red tells how much letter the pixel holds. Against a white
        // outline red stays full and green rises, so (1, 0.25, 0.25) is 0.75 letter.
        const float coverage = single_ ? p.r : 1 - p.g;
        return IsBare() ? WithAlpha(color, coverage) : Mix(color, single_ ? outer_ : inner_, coverage, p.a);
    }

    ColorF GetFontColor(int row) const {
        const Array<ColorF>& colors = data_.FontColors;
        if (colors.Length() == 0) return host::COLOR_BLACK;
        if (colors.Length() == 1) return colors[0];
        if (colors.Length() == 2) return Ease(colors[0], colors[1], body_.Height, row, GetEasing(0));
        // Colours after the third are not used. With a height of 7, rows 0 to 2 run from the first
        // colour to the second, and rows 3 to 6 from the second to the third.
        const int upper = body_.Height / 2;
        if (row < upper) return Ease(colors[0], colors[1], upper, row, GetEasing(0));
        return Ease(colors[1], colors[2], body_.Height - upper, row - upper, GetEasing(1));
    }

    const Data& data_;
    ColorF outer_;
    ColorF inner_;
    bool single_;  ///< There is no inner outline.
    Rect body_;    ///< The gradient runs over its rows.
};

void CastShadow(const Picture& output, const Picture& source, const Painter& painter) {
    // Rows whose shadow would fall below the picture cast none, so a whole shadow needs a margin
    // of at least two rows under the text.
    for (int y = 0; y + SHADOW_DROP < source.height; y++) {
        for (int x = 0; x < source.width; x++) {
            if (source.At(x, y).a > 0) output.At(x, y + SHADOW_DROP) = painter.PaintShadow(source.At(x, y));
        }
    }
}

ColorF OverShadow(const ColorF& color, const ColorF& shadow) {
    // Text of opacity 0.25 over a shadow of 0.5 gives a quarter text colour, three quarters shadow
    // colour, and opacity 0.75.
    if (color.a >= 1 || shadow.a <= 0) return color;
    return Mix(color, shadow, color.a, std::min(color.a + shadow.a, 1.0f));
}

}  // namespace

Picture CutOutText(const Picture& capture, const Rect& area, int margin) {
    const Picture searched = Crop(capture, area, BACKGROUND);
    const Rect ink = ArrayUtil::GetTrimArea(area.Width, area.Height, [&](int x, int y) {
        const ColorF& p = searched.At(x, y);
        return p.r == BACKGROUND.r && p.g == BACKGROUND.g && p.b == BACKGROUND.b && p.a == BACKGROUND.a;
    });
    // The margin may start outside the searched area: ink at 3 with a margin of 5 starts at -2,
    // and Crop fills the gap with background.
    return Crop(searched, Rect(ink.X - margin, ink.Y - margin, ink.Width + 2 * margin, ink.Height + 2 * margin),
                BACKGROUND);
}

Picture Smooth(const Picture& capture) {
    const Picture output{capture.width, capture.height, capture.pixels.Clone()};
    // The second pass looks for staircases in the result of the first. Columns follow rows and
    // overwrite a pixel that is marked in both.
    for (int pass = 0; pass < SMOOTHING_PASSES; pass++) {
        for (int y = 0; y < capture.height; y++) {
            SmoothLine(output, capture, y * capture.width, 1, capture.width);
        }
        for (int x = 0; x < capture.width; x++) {
            SmoothLine(output, capture, x, capture.width, capture.height);
        }
    }
    return output;
}

Picture Convert(const Data& data, const Picture& capture) {
    const Picture source = ClearBackground(capture);
    const Painter painter(data, source);
    const Picture output = Filled(source.width, source.height, CLEAR);
    // The shadow goes down first, because the loop below lays the text over whatever the output
    // already holds.
    if (data.ShadowColor.a > 0) CastShadow(output, source, painter);
    for (int y = 0; y < source.height; y++) {
        for (int x = 0; x < source.width; x++) {
            if (const auto color = painter.Paint(source.At(x, y), y))
                output.At(x, y) = OverShadow(*color, output.At(x, y));
        }
    }
    const auto isClear = [&](int x, int y) { return output.At(x, y).a == 0; };
    return Crop(output, ArrayUtil::GetTrimArea(output.width, output.height, isClear), CLEAR);
}

}  // namespace quorvel::GraphicsFont
