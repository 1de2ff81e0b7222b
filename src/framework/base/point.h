// Points on a plane with a height above it, in int and float.
#pragma once

#include <utility>

#include "framework/base/empty_flag.h"

namespace quorvel {

struct Vector3D;

/// A point in floats. Lengths and products use only `X` and `Y`; `H` is the height above their plane.
struct PointF : EmptyFlag {
    float X = 0.0f;
    float Y = 0.0f;
    float H = 0.0f;

    static const PointF Null;

    constexpr PointF() = default;
    constexpr PointF(float x, float y, float h, bool empty = false) : EmptyFlag(empty), X(x), Y(y), H(h) {}
    /// The vector's ground plane (x, z) becomes (`X`, `Y`) and its y the height.
    explicit PointF(const Vector3D& vec);
    /// The same, but no vector gives the empty point.
    explicit PointF(const Vector3D* vec);

    constexpr void Set(float x, float y, float h) { *this = {x, y, h, empty_}; }

    float Length() const;
    /// Becomes `Normalize() * length`, so the height is scaled too.
    void SetLength(float length);
    constexpr float Length2() const { return X * X + Y * Y; }
    constexpr float Cross(const PointF& v) const { return X * v.Y - Y * v.X; }
    constexpr float Dot(const PointF& v) const { return X * v.X + Y * v.Y; }
    /// The point of length 1 in the same direction and at the same height; unchanged when it has no length.
    PointF Normalize() const;

    constexpr PointF& operator++() { return *this = {X + 1.0f, Y + 1.0f, H + 1.0f, empty_}; }
    constexpr PointF& operator--() { return *this = {X - 1.0f, Y - 1.0f, H - 1.0f, empty_}; }
    constexpr PointF operator++(int) { return std::exchange(*this, ++PointF(*this)); }
    constexpr PointF operator--(int) { return std::exchange(*this, --PointF(*this)); }
    constexpr bool operator==(const PointF& other) const {
        return Matches(other, X == other.X && Y == other.Y && H == other.H);
    }

    String ToString() const;
    void Serialize(OutputStream& os) const;
    void Deserialize(InputStream& stream);
};

inline constexpr PointF PointF::Null{0.0f, 0.0f, 0.0f, true};

constexpr PointF operator+(const PointF& a, const PointF& b) {
    return {a.X + b.X, a.Y + b.Y, a.H + b.H};
}
constexpr PointF operator-(const PointF& a, const PointF& b) {
    return {a.X - b.X, a.Y - b.Y, a.H - b.H};
}
constexpr PointF operator*(const PointF& a, const PointF& b) {
    return {a.X * b.X, a.Y * b.Y, a.H * b.H};
}
constexpr PointF operator/(const PointF& a, const PointF& b) {
    return {a.X / b.X, a.Y / b.Y, a.H / b.H};
}
constexpr PointF operator+(const PointF& a, float n) {
    return a + PointF(n, n, n);
}
constexpr PointF operator-(const PointF& a, float n) {
    return a - PointF(n, n, n);
}
constexpr PointF operator*(const PointF& a, float n) {
    return a * PointF(n, n, n);
}
constexpr PointF operator/(const PointF& a, float n) {
    return a / PointF(n, n, n);
}
constexpr PointF operator+(const PointF& a) {
    return {a.X, a.Y, a.H};
}
constexpr PointF operator-(const PointF& a) {
    return {-a.X, -a.Y, -a.H};
}

/// A point in ints. Lengths and products use only `X` and `Y`; `H` is the height above their plane.
struct Point : EmptyFlag {
    int X = 0;
    int Y = 0;
    int H = 0;

    static const Point Null;

    constexpr Point() = default;
    constexpr Point(int x, int y, int h, bool empty = false) : EmptyFlag(empty), X(x), Y(y), H(h) {}
    /// Truncates toward zero.
    explicit Point(const PointF& value) : Point(ToInt(value.X), ToInt(value.Y), ToInt(value.H), value.empty_) {}

    constexpr void Set(int x, int y, int h) { *this = {x, y, h, empty_}; }

    float Length() const;
    constexpr float Length2() const { return static_cast<float>(X * X + Y * Y); }
    constexpr int Cross(const Point& v) const { return X * v.Y - Y * v.X; }
    constexpr int Dot(const Point& v) const { return X * v.X + Y * v.Y; }
    /// The point of length 1 in the same direction and at the same height; unchanged when it has no length.
    PointF Normalize() const;

    constexpr Point& operator++() { return *this = {X + 1, Y + 1, H + 1, empty_}; }
    constexpr Point& operator--() { return *this = {X - 1, Y - 1, H - 1, empty_}; }
    constexpr Point operator++(int) { return std::exchange(*this, ++Point(*this)); }
    constexpr Point operator--(int) { return std::exchange(*this, --Point(*this)); }
    constexpr bool operator==(const Point& other) const {
        return Matches(other, X == other.X && Y == other.Y && H == other.H);
    }
    constexpr operator PointF() const {
        return {static_cast<float>(X), static_cast<float>(Y), static_cast<float>(H), empty_};
    }

    String ToString() const;
    void Serialize(OutputStream& os) const;
    void Deserialize(InputStream& stream);
};

inline constexpr Point Point::Null{0, 0, 0, true};

constexpr Point operator+(const Point& a, const Point& b) {
    return {a.X + b.X, a.Y + b.Y, a.H + b.H};
}
constexpr Point operator-(const Point& a, const Point& b) {
    return {a.X - b.X, a.Y - b.Y, a.H - b.H};
}
constexpr Point operator*(const Point& a, const Point& b) {
    return {a.X * b.X, a.Y * b.Y, a.H * b.H};
}
/// A zero divisor gives 0 in that coordinate.
constexpr Point operator/(const Point& a, const Point& b) {
    return {DivOrZero(a.X, b.X), DivOrZero(a.Y, b.Y), DivOrZero(a.H, b.H)};
}
constexpr Point operator+(const Point& a, int n) {
    return a + Point(n, n, n);
}
constexpr Point operator-(const Point& a, int n) {
    return a - Point(n, n, n);
}
constexpr Point operator*(const Point& a, int n) {
    return a * Point(n, n, n);
}
constexpr Point operator/(const Point& a, int n) {
    return a / Point(n, n, n);
}
constexpr Point operator+(const Point& a) {
    return {a.X, a.Y, a.H};
}
constexpr Point operator-(const Point& a) {
    return {-a.X, -a.Y, -a.H};
}

}  // namespace quorvel
