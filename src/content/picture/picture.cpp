/*
 * Holds colour mixing, area arithmetic and picture editing, where pixels may lie at negative
 * coordinates. Reads outside the bounds give a clear colour and writes there are dropped, so
 * drawing code must first grow the bounds through Include. Draw does so, then blends pixel by
 * pixel. Cropped does the actual change of bounds for Include and Trimmed.
 */
#include "content/picture/picture.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace content {
namespace {

uint8_t MixChannel(uint8_t from, uint8_t to, double amount) {
    return static_cast<uint8_t>(std::lround(from + (to - from) * amount));
}

// A plain cast cuts towards zero and would put -0.5 on pixel 0 along with 0.5; this gives -1.
int Floor(double value) {
    return static_cast<int>(std::floor(value));
}

}  // namespace

Color Mix(Color from, Color to, double amount) {
    return {MixChannel(from.r, to.r, amount), MixChannel(from.g, to.g, amount), MixChannel(from.b, to.b, amount),
            MixChannel(from.a, to.a, amount)};
}

Area Area::United(const Area& other) const {
    if (other.IsEmpty()) return *this;
    if (IsEmpty()) return other;
    const int left = std::min(x, other.x);
    const int top = std::min(y, other.y);
    return {left, top, std::max(Right(), other.Right()) - left, std::max(Bottom(), other.Bottom()) - top};
}

Picture::Picture(const Area& area)
    : area_(area.IsEmpty() ? Area{} : area),
      pixels_(static_cast<size_t>(area_.width) * static_cast<size_t>(area_.height)) {}

void Picture::Set(int x, int y, Color color) {
    // A clear colour is stored as all zeros, so hidden red, green or blue cannot make two pictures
    // unequal.
    if (area_.Contains(x, y)) pixels_[Offset(x, y)] = color.IsClear() ? Color{} : color;
}

void Picture::Blend(int x, int y, Color color) {
    if (color.IsClear()) return;
    if (color.a == Color::OPAQUE) return Set(x, y, color);
    const Color below = At(x, y);
    // Alpha 128 over an opaque pixel gives 128 + 255 * (1 - 128 / 255) = 255, mixed at 128 / 255.
    // Over a clear pixel the amount is 1, so its zero channels do not darken the colour.
    const double alpha = color.a + below.a * (1 - color.a / double{Color::OPAQUE});
    Set(x, y, Mix(below, color, color.a / alpha).WithAlpha(static_cast<uint8_t>(std::lround(alpha))));
}

void Picture::Include(const Area& area) {
    const Area united = area_.United(area);
    if (united != area_) *this = Cropped(united);
}

void Picture::Draw(const Picture& other, int dx, int dy) {
    const Area& from = other.area_;
    Include({from.x + dx, from.y + dy, from.width, from.height});
    from.ForEach([&](int x, int y) { Blend(x + dx, y + dy, other.At(x, y)); });
}

Area Picture::InkedArea() const {
    Area inked;
    area_.ForEach([&](int x, int y) {
        if (!At(x, y).IsClear()) inked = inked.United({x, y, 1, 1});
    });
    return inked;
}

Picture Picture::Cropped(const Area& area) const {
    Picture result(area);
    area.ForEach([&](int x, int y) { result.Set(x, y, At(x, y)); });
    return result;
}

Picture Picture::Moved(int dx, int dy) const {
    Picture result = *this;
    result.area_.x += dx;
    result.area_.y += dy;
    return result;
}

Picture Picture::Flipped(bool leftRight, bool topBottom) const {
    Picture result(
        {leftRight ? -area_.Right() : area_.x, topBottom ? -area_.Bottom() : area_.y, area_.width, area_.height});
    // Pixel x spans x to x + 1, so its mirror image is -1 - x: columns 2 to 4 become -5 to -3.
    area_.ForEach([&](int x, int y) { result.Set(leftRight ? -1 - x : x, topBottom ? -1 - y : y, At(x, y)); });
    return result;
}

// Turns each target pixel's centre back to its source, which leaves no holes and mixes no colours.
// The square reaches past the farthest corner, so nothing is cut off before trimming.
Picture Picture::Rotated(double degrees) const {
    const double sine = std::sin(degrees * std::numbers::pi / 180);
    const double cosine = std::cos(degrees * std::numbers::pi / 180);
    const double reach = std::hypot(std::max(-area_.x, area_.Right()), std::max(-area_.y, area_.Bottom()));
    Picture result(Area{}.Grown(Floor(reach) + 1));
    result.area_.ForEach([&](int x, int y) {
        const double px = x + 0.5;
        const double py = y + 0.5;
        result.Set(x, y, At(Floor(px * cosine + py * sine), Floor(py * cosine - px * sine)));
    });
    return result.Trimmed();
}

Picture Picture::Enlarged(int factor) const {
    Picture result({area_.x * factor, area_.y * factor, area_.width * factor, area_.height * factor});
    area_.ForEach([&](int x, int y) {
        Area{x * factor, y * factor, factor, factor}.ForEach([&](int px, int py) { result.Set(px, py, At(x, y)); });
    });
    return result;
}

Picture Picture::Outlined(Color color, int thickness) const {
    if (area_.IsEmpty()) return *this;
    Picture result(area_.Grown(thickness));
    const Area brush = Area{0, 0, 1, 1}.Grown(thickness);
    area_.ForEach([&](int x, int y) {
        if (At(x, y).IsClear()) return;
        brush.ForEach([&](int dx, int dy) {
            // This rounds the brush: thickness 1 takes the four direct neighbours (1 < 2) but not
            // the diagonals, whose sum is 2.
            if (dx * dx + dy * dy < thickness * (thickness + 1)) result.Set(x + dx, y + dy, color);
        });
    });
    // Comes last because the brush also put the border colour where the ink is.
    result.Draw(*this);
    return result;
}

}  // namespace content
