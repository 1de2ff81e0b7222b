// Upright cylinders standing on a circle, in int and float.
#pragma once

#include "framework/base/circle.h"

namespace quorvel {

/// Reaches from `H()` to `H() + Height`. Only the cylinder's own empty flag counts, never that of its base.
struct CylinderF : EmptyFlag {
    // Holds the position and radius; the accessors below read and write through to it, so there is
    // no second copy to keep in step.
    CircleF Circle;
    float Height = 0.0f;

    constexpr CylinderF() = default;
    constexpr CylinderF(float x, float y, float h, float radius, float height, bool empty = false)
        : EmptyFlag(empty), Circle(x, y, h, radius), Height(height) {}
    // The flag of the given circle is not passed on to the cylinder, so an empty circle does not
    // by itself make an empty cylinder.
    constexpr CylinderF(const CircleF& circle, float height) : Circle(circle), Height(height) {}

    constexpr void Set(float x, float y, float h, float radius, float height) { Set({x, y, h, radius}, height); }
    // Replaces the base and height but leaves the cylinder's own empty flag alone: one built as
    // empty is still empty after Set.
    constexpr void Set(const CircleF& circle, float height) {
        Circle = circle;
        Height = height;
    }

    constexpr float X() const { return Circle.Position.X; }
    constexpr float Y() const { return Circle.Position.Y; }
    constexpr float H() const { return Circle.Position.H; }
    constexpr float Radius() const { return Circle.Radius; }
    constexpr void SetX(float x) { Circle.Position.X = x; }
    constexpr void SetY(float y) { Circle.Position.Y = y; }
    constexpr void SetH(float h) { Circle.Position.H = h; }
    constexpr void SetRadius(float radius) { Circle.Radius = radius; }

    // Compares the base value by value instead of as a whole circle, which keeps the circle's own
    // flag out of the result. The floats must be exactly equal, with no tolerance, and a NaN in
    // any of them makes the comparison of values false.
    constexpr bool operator==(const CylinderF& other) const {
        return Matches(other, X() == other.X() && Y() == other.Y() && H() == other.H() && Radius() == other.Radius() &&
                                  Height == other.Height);
    }

    String ToString() const;
    void Serialize(OutputStream& os) const;
    void Deserialize(InputStream& stream);
};

/// Reaches from `H()` to `H() + Height`. Only the cylinder's own empty flag counts, never that of its base.
struct Cylinder : EmptyFlag {
    // The type is written with its namespace because the member of the same name hides it inside
    // this struct.
    quorvel::Circle Circle;
    int Height = 0;

    // Only declared here, since the struct is still incomplete at this point and cannot yet hold a
    // constexpr value of its own type. The definition follows the struct.
    static const Cylinder Null;

    constexpr Cylinder() = default;
    constexpr Cylinder(int x, int y, int h, int radius, int height, bool empty = false)
        : EmptyFlag(empty), Circle(x, y, h, radius), Height(height) {}
    constexpr Cylinder(const quorvel::Circle& circle, int height) : Circle(circle), Height(height) {}
    /// Truncates toward zero.
    explicit Cylinder(const CylinderF& value)
        : Cylinder(ToInt(value.X()), ToInt(value.Y()), ToInt(value.H()), ToInt(value.Radius()), ToInt(value.Height),
                   value.empty_) {}

    constexpr void Set(int x, int y, int h, int radius, int height) { Set({x, y, h, radius}, height); }
    // As in CylinderF, the cylinder's own empty flag is not touched.
    constexpr void Set(const quorvel::Circle& circle, int height) {
        Circle = circle;
        Height = height;
    }

    constexpr int X() const { return Circle.Position.X; }
    constexpr int Y() const { return Circle.Position.Y; }
    constexpr int H() const { return Circle.Position.H; }
    constexpr int Radius() const { return Circle.Radius; }
    constexpr void SetX(int x) { Circle.Position.X = x; }
    constexpr void SetY(int y) { Circle.Position.Y = y; }
    constexpr void SetH(int h) { Circle.Position.H = h; }
    constexpr void SetRadius(int radius) { Circle.Radius = radius; }

    constexpr bool operator==(const Cylinder& other) const {
        return Matches(other, X() == other.X() && Y() == other.Y() && H() == other.H() && Radius() == other.Radius() &&
                                  Height == other.Height);
    }
    // Implicit, unlike the way back, which drops fractions. The own empty flag goes along. A float
    // holds whole numbers exactly only up to 16777216, so 16777217 arrives as 16777216.
    constexpr operator CylinderF() const {
        return {static_cast<float>(X()),      static_cast<float>(Y()),    static_cast<float>(H()),
                static_cast<float>(Radius()), static_cast<float>(Height), empty_};
    }

    String ToString() const;
    void Serialize(OutputStream& os) const;
    void Deserialize(InputStream& stream);
};

// All values are zero, so the flag alone sets it apart from a real cylinder of no size at the
// origin.
inline constexpr Cylinder Cylinder::Null{0, 0, 0, 0, 0, true};

}  // namespace quorvel
