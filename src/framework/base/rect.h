// Axis-aligned rectangles, in int and float.
#pragma once

#include "framework/base/point.h"

namespace quorvel {

/// A top-left corner and a size in floats, with y growing downwards.
struct RectF : EmptyFlag {
    float X = 0.0f;
    float Y = 0.0f;
    float Width = 0.0f;
    float Height = 0.0f;

    static const RectF Null;

    constexpr RectF() = default;
    constexpr RectF(float x, float y, float width, float height, bool empty = false)
        : EmptyFlag(empty), X(x), Y(y), Width(width), Height(height) {}

    constexpr void Set(float x, float y, float width, float height) { *this = {x, y, width, height, empty_}; }

    constexpr float Left() const { return X; }
    constexpr float Top() const { return Y; }
    constexpr float Right() const { return X + Width; }
    constexpr float Bottom() const { return Y + Height; }

    /// Setting the left or top edge moves the rectangle; setting the right or bottom edge resizes it.
    constexpr void SetLeft(float left) { X = left; }
    constexpr void SetTop(float top) { Y = top; }
    constexpr void SetRight(float right) { Width = right - X; }
    constexpr void SetBottom(float bottom) { Height = bottom - Y; }

    constexpr PointF Center() const { return {X + Width * 0.5f, Y + Height * 0.5f, 0.0f}; }

    /// The left and top edges belong to the rectangle, the right and bottom edges do not.
    constexpr bool Contains(float x, float y) const {
        return !empty_ && X <= x && x < Right() && Y <= y && y < Bottom();
    }

    constexpr bool operator==(const RectF& other) const {
        return Matches(other, X == other.X && Y == other.Y && Width == other.Width && Height == other.Height);
    }

    String ToString() const;
    void Serialize(OutputStream& os) const;
    void Deserialize(InputStream& stream);
};

inline constexpr RectF RectF::Null{0.0f, 0.0f, 0.0f, 0.0f, true};

/// A top-left corner and a size in ints, with y growing downwards.
struct Rect : EmptyFlag {
    int X = 0;
    int Y = 0;
    int Width = 0;
    int Height = 0;

    static const Rect Null;

    constexpr Rect() = default;
    constexpr Rect(int x, int y, int width, int height, bool empty = false)
        : EmptyFlag(empty), X(x), Y(y), Width(width), Height(height) {}
    /// Truncates toward zero.
    explicit Rect(const RectF& value)
        : Rect(ToInt(value.X), ToInt(value.Y), ToInt(value.Width), ToInt(value.Height), value.empty_) {}

    constexpr void Set(int x, int y, int width, int height) { *this = {x, y, width, height, empty_}; }

    constexpr int Left() const { return X; }
    constexpr int Top() const { return Y; }
    constexpr int Right() const { return X + Width; }
    constexpr int Bottom() const { return Y + Height; }

    /// Setting the left or top edge moves the rectangle; setting the right or bottom edge resizes it.
    constexpr void SetLeft(int left) { X = left; }
    constexpr void SetTop(int top) { Y = top; }
    constexpr void SetRight(int right) { Width = right - X; }
    constexpr void SetBottom(int bottom) { Height = bottom - Y; }

    constexpr Point Center() const { return {X + Width / 2, Y + Height / 2, 0}; }

    /// The left and top edges belong to the rectangle, the right and bottom edges do not.
    constexpr bool Contains(int x, int y) const { return !empty_ && X <= x && x < Right() && Y <= y && y < Bottom(); }

    constexpr bool operator==(const Rect& other) const {
        return Matches(other, X == other.X && Y == other.Y && Width == other.Width && Height == other.Height);
    }
    constexpr operator RectF() const {
        return {static_cast<float>(X), static_cast<float>(Y), static_cast<float>(Width), static_cast<float>(Height),
                empty_};
    }

    String ToString() const;
    void Serialize(OutputStream& os) const;
    void Deserialize(InputStream& stream);
};

inline constexpr Rect Rect::Null{0, 0, 0, 0, true};

// Scaling is about the origin: the corner and the size change alike.
constexpr RectF operator*(const RectF& r, float f) {
    return {r.X * f, r.Y * f, r.Width * f, r.Height * f};
}
constexpr RectF operator/(const RectF& r, float f) {
    return {r.X / f, r.Y / f, r.Width / f, r.Height / f};
}
constexpr RectF operator*(const Rect& r, float f) {
    return RectF(r) * f;
}
constexpr RectF operator/(const Rect& r, float f) {
    return RectF(r) / f;
}
constexpr Rect operator*(const Rect& r, int n) {
    return {r.X * n, r.Y * n, r.Width * n, r.Height * n};
}
constexpr Rect operator/(const Rect& r, int n) {
    return {DivOrZero(r.X, n), DivOrZero(r.Y, n), DivOrZero(r.Width, n), DivOrZero(r.Height, n)};
}

}  // namespace quorvel
