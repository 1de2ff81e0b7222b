// Points and directions on the map, for the geometry of a race.
#pragma once

#include <cmath>
#include <optional>

#include "framework/base/vector3d.h"
#include "game/core/coordinates.h"
#include "runtime/runtime.h"

namespace game {

/// In map pixels, y downwards. A `Vector3D` has the map's y in its z.
struct Vec2 {
    constexpr Vec2() = default;
    constexpr Vec2(float x, float y) : x(x), y(y) {}
    constexpr Vec2(const Vector3D& v) : x(v.x_), y(v.z_) {}
    constexpr Vec2(const Float2& v) : x(v[0]), y(v[1]) {}
    constexpr Vec2(const Int2& v) : x(v[0]), y(v[1]) {}
    constexpr operator Vector3D() const { return {x, 0, y}; }
    constexpr Float2 ToArray() const { return {x, y}; }

    constexpr Vec2 operator+(Vec2 v) const { return {x + v.x, y + v.y}; }
    constexpr Vec2 operator-(Vec2 v) const { return {x - v.x, y - v.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float f) const { return {x * f, y * f}; }
    constexpr Vec2 operator/(float f) const { return {x / f, y / f}; }

    constexpr float Dot(Vec2 v) const { return x * v.x + y * v.y; }
    constexpr float LengthSq() const { return Dot(*this); }
    float Length() const { return std::sqrt(LengthSq()); }

    /// The zero vector is an arithmetic error.
    Vec2 Unit() const;

    float x = 0;
    float y = 0;
};

struct CircleOnMap {
    constexpr std::array<float, 3> ToArray() const { return {center.x, center.y, radius}; }

    Vec2 center;
    float radius = 0;
};

/// An infinite line.
struct Line {
    /// Not finite for parallel lines.
    Vec2 Cross(const Line& other) const;
    /// The point of the line nearest to `point`.
    Vec2 Foot(Vec2 point) const;
    /// 1 or -1; 0 on the line.
    int Side(Vec2 point) const;
    /// Whether the two meet between their points.
    bool Hits(const Line& other) const;

    Vec2 from;
    Vec2 to;
};

/// The unit vector of one of the eight headings, clockwise from the upper right.
Vec2 Heading(int heading);

/// The shortest turn between two headings, from -3 to 4 eighths.
constexpr int GetTurn(int from, int to) {
    return (to - from + 11) % 8 - 3;
}

// A car's angle is 0 when it faces up and to the right, and grows clockwise.
Vec2 AngleToDirection(float angle);
float DirectionToAngle(Vec2 direction);

/// `target`, moved by a full turn when that brings it nearer to `angle`.
constexpr float NearestAngle(float target, float angle) {
    if (target - angle > 180) return target - 360;
    return angle - target > 180 ? target + 360 : target;
}

/// From `from` to `to` in (-180, 180].
float GetSignedAngle(Vec2 from, Vec2 to);

}  // namespace game
