// Colours, and a picture that lies anywhere around an origin and grows as it is drawn on.
#pragma once

#include <compare>
#include <cstdint>
#include <vector>

namespace content {

/// Straight (not premultiplied) RGBA, laid out as PNG wants it.
struct Color {
    static constexpr uint8_t OPAQUE = 255;

    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 0;

    bool IsClear() const { return a == 0; }
    Color WithAlpha(uint8_t alpha) const { return {r, g, b, alpha}; }
    auto operator<=>(const Color&) const = default;
};

/// `from` at 0, `to` at 1.
Color Mix(Color from, Color to, double amount);

/// A rectangle of pixels; y runs down.
struct Area {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    int Right() const { return x + width; }
    int Bottom() const { return y + height; }
    bool IsEmpty() const { return width <= 0 || height <= 0; }
    bool Contains(int px, int py) const { return px >= x && py >= y && px < Right() && py < Bottom(); }
    Area Grown(int margin) const { return {x - margin, y - margin, width + 2 * margin, height + 2 * margin}; }
    /// The smallest area around both; an empty one counts for nothing.
    Area United(const Area& other) const;
    bool operator==(const Area&) const = default;

    /// Calls `visit(x, y)` for every pixel, row by row.
    template <typename Visit>
    void ForEach(Visit visit) const {
        for (int py = y; py < Bottom(); ++py) {
            for (int px = x; px < Right(); ++px) {
                visit(px, py);
            }
        }
    }
};

class Picture {
public:
    Picture() = default;
    /// A clear picture.
    explicit Picture(const Area& area);

    const Area& Bounds() const { return area_; }
    const std::vector<Color>& Pixels() const { return pixels_; }

    /// Clear outside the bounds.
    Color At(int x, int y) const { return area_.Contains(x, y) ? pixels_[Offset(x, y)] : Color{}; }
    /// Replaces a pixel; does nothing outside the bounds.
    void Set(int x, int y, Color color);
    /// Lays `color` over a pixel; does nothing outside the bounds.
    void Blend(int x, int y, Color color);

    /// Grows the bounds to hold `area`.
    void Include(const Area& area);
    /// Lays `other` over this picture, moved by (dx, dy), growing as needed.
    void Draw(const Picture& other, int dx = 0, int dy = 0);

    /// The smallest area around the pixels that are not clear.
    Area InkedArea() const;
    Picture Cropped(const Area& area) const;
    Picture Trimmed() const { return Cropped(InkedArea()); }
    Picture Moved(int dx, int dy) const;
    /// Mirrored about the origin's axes.
    Picture Flipped(bool leftRight, bool topBottom) const;
    /// Turned clockwise about the origin.
    Picture Rotated(double degrees) const;
    /// Every pixel becomes a square of `factor` pixels.
    Picture Enlarged(int factor) const;
    /// With a border of `thickness` pixels around the ink.
    Picture Outlined(Color color, int thickness) const;

    /// Every pixel that is not clear put through `change(Color)`.
    template <typename Change>
    Picture Recolored(Change change) const {
        Picture result = *this;
        for (Color& pixel : result.pixels_) {
            if (!pixel.IsClear()) pixel = change(pixel);
        }
        return result;
    }

    bool operator==(const Picture&) const = default;

private:
    std::size_t Offset(int x, int y) const {
        return static_cast<std::size_t>((y - area_.y) * area_.width + x - area_.x);
    }

    Area area_;
    std::vector<Color> pixels_;
};

}  // namespace content
