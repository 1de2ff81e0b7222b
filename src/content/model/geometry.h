// Vectors and affine maps of model space: x runs down-right on the screen, y down-left and z up.
#pragma once

#include <cmath>

namespace content {

struct Vec {
    double x = 0;
    double y = 0;
    double z = 0;

    constexpr Vec operator+(Vec v) const { return {x + v.x, y + v.y, z + v.z}; }
    constexpr Vec operator-(Vec v) const { return {x - v.x, y - v.y, z - v.z}; }
    constexpr Vec operator*(double factor) const { return {x * factor, y * factor, z * factor}; }
    /// The coordinate along axis 0, 1 or 2.
    constexpr double operator[](int axis) const { return axis == 0 ? x : axis == 1 ? y : z; }
};

constexpr double Dot(Vec a, Vec b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

constexpr Vec Cross(Vec a, Vec b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

inline double Length(Vec v) {
    return std::sqrt(Dot(v, v));
}

inline Vec Unit(Vec v) {
    return v * (1 / Length(v));
}

/// An affine map, given by where it takes the three axes and the origin.
struct Transform {
    Vec x = {1, 0, 0};
    Vec y = {0, 1, 0};
    Vec z = {0, 0, 1};
    Vec origin;

    static Transform Move(Vec by) { return {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, by}; }
    static Transform Scale(Vec by) { return {{by.x, 0, 0}, {0, by.y, 0}, {0, 0, by.z}, {}}; }
    /// Turns x towards y: clockwise, seen from above.
    static Transform Turn(double degrees);
    /// Turns x towards z: the nose rises.
    static Transform Pitch(double degrees);
    /// Turns y towards z.
    static Transform Roll(double degrees);

    Vec Direction(Vec v) const { return x * v.x + y * v.y + z * v.z; }
    Vec Point(Vec p) const { return Direction(p) + origin; }
    /// Takes a normal of this map's target space back to its source space.
    Vec NormalBack(Vec normal) const { return Unit({Dot(x, normal), Dot(y, normal), Dot(z, normal)}); }

    /// The map that applies `inner` first.
    Transform operator*(const Transform& inner) const {
        return {Direction(inner.x), Direction(inner.y), Direction(inner.z), Point(inner.origin)};
    }

    double Determinant() const { return Dot(x, Cross(y, z)); }
    Transform Inverse() const;
};

}  // namespace content
