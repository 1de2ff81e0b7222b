// Circles on the ground plane, placed at a height, in int and float.
#pragma once

#include "framework/base/point.h"

namespace quorvel {

/// Only the circle's own empty flag counts, never that of its `Position`.
struct CircleF : EmptyFlag {
    PointF Position;
    float Radius = 0.0f;

    // Only declared here, because the type is still incomplete inside its own body; the constexpr
    // definition follows the struct.
    static const CircleF Null;

    constexpr CircleF() = default;
    constexpr CircleF(float x, float y, float h, float radius, bool empty = false)
        : EmptyFlag(empty), Position(x, y, h), Radius(radius) {}
    // The position's flag is not handed to EmptyFlag, so the circle's own flag starts at its
    // default whatever position holds.
    constexpr CircleF(const PointF& position, float radius) : Position(position), Radius(radius) {}

    constexpr void Set(float x, float y, float h, float radius) { Set(PointF(x, y, h), radius); }
    // Writes the position and radius but not the circle's own empty_, so a copy of Null is still
    // marked empty afterwards.
    constexpr void Set(const PointF& position, float radius) {
        Position = position;
        Radius = radius;
    }

    constexpr float X() const { return Position.X; }
    constexpr float Y() const { return Position.Y; }
    constexpr float H() const { return Position.H; }
    constexpr void SetX(float x) { Position.X = x; }
    constexpr void SetY(float y) { Position.Y = y; }
    constexpr void SetH(float h) { Position.H = h; }

    // The coordinates are compared one by one rather than through Position, which keeps the
    // position's flag out of the result. The floats are compared exactly, with no tolerance.
    constexpr bool operator==(const CircleF& other) const {
        return Matches(other, X() == other.X() && Y() == other.Y() && H() == other.H() && Radius == other.Radius);
    }

    String ToString() const;
    void Serialize(OutputStream& os) const;
    void Deserialize(InputStream& stream);
};

inline constexpr CircleF CircleF::Null{0.0f, 0.0f, 0.0f, 0.0f, true};

/// Only the circle's own empty flag counts, never that of its `Position`.
struct Circle : EmptyFlag {
    Point Position;
    // Kept as given: neither the constructors nor Set check the range, so a negative radius is
    // stored unchanged.
    int Radius = 0;

    static const Circle Null;

    constexpr Circle() = default;
    constexpr Circle(int x, int y, int h, int radius, bool empty = false)
        : EmptyFlag(empty), Position(x, y, h), Radius(radius) {}
    constexpr Circle(const Point& position, int radius) : Position(position), Radius(radius) {}
    /// Truncates toward zero.
    explicit Circle(const CircleF& value)
        : Circle(ToInt(value.X()), ToInt(value.Y()), ToInt(value.H()), ToInt(value.Radius), value.empty_) {}

    constexpr void Set(int x, int y, int h, int radius) { Set(Point(x, y, h), radius); }
    constexpr void Set(const Point& position, int radius) {
        Position = position;
        Radius = radius;
    }

    constexpr int X() const { return Position.X; }
    constexpr int Y() const { return Position.Y; }
    constexpr int H() const { return Position.H; }
    constexpr void SetX(int x) { Position.X = x; }
    constexpr void SetY(int y) { Position.Y = y; }
    constexpr void SetH(int h) { Position.H = h; }

    constexpr bool operator==(const Circle& other) const {
        return Matches(other, X() == other.X() && Y() == other.Y() && H() == other.H() && Radius == other.Radius);
    }
    // Converts implicitly and carries the empty flag along, so Circle::Null becomes an empty
    // CircleF. A float holds whole numbers exactly only up to 16777216, so 16777217 comes out as
    // 16777216.
    constexpr operator CircleF() const {
        return {static_cast<float>(X()), static_cast<float>(Y()), static_cast<float>(H()), static_cast<float>(Radius),
                empty_};
    }

    String ToString() const;
    void Serialize(OutputStream& os) const;
    void Deserialize(InputStream& stream);
};

// Null differs from a default circle in its flag, not in its numbers, so test the flag rather than
// look for zeros.
inline constexpr Circle Circle::Null{0, 0, 0, 0, true};

}  // namespace quorvel
