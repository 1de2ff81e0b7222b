/*
 * Builds rotations and inverts affine maps. A Transform holds the images of the axes as its
 * columns, so a Turn of 90 degrees takes x to (0, 1, 0), which is y.
 */
#include "content/model/geometry.h"

#include <numbers>

namespace content {
namespace {

struct Angle {
    explicit Angle(double degrees)
        : sine(std::sin(degrees * std::numbers::pi / 180)), cosine(std::cos(degrees * std::numbers::pi / 180)) {}

    double sine;
    double cosine;
};

}  // namespace

Transform Transform::Turn(double degrees) {
    const Angle a(degrees);
    return {{a.cosine, a.sine, 0}, {-a.sine, a.cosine, 0}, {0, 0, 1}, {}};
}

Transform Transform::Pitch(double degrees) {
    const Angle a(degrees);
    return {{a.cosine, 0, a.sine}, {0, 1, 0}, {-a.sine, 0, a.cosine}, {}};
}

Transform Transform::Roll(double degrees) {
    const Angle a(degrees);
    return {{1, 0, 0}, {0, a.cosine, a.sine}, {0, -a.sine, a.cosine}, {}};
}

Transform Transform::Inverse() const {
    // The map must not flatten space, or the determinant is 0. The cross products are the rows of
    // the inverse, regrouped into columns below.
    const double scale = 1 / Determinant();
    const Vec rowX = Cross(y, z) * scale;
    const Vec rowY = Cross(z, x) * scale;
    const Vec rowZ = Cross(x, y) * scale;
    Transform inverse{{rowX.x, rowY.x, rowZ.x}, {rowX.y, rowY.y, rowZ.y}, {rowX.z, rowY.z, rowZ.z}, {}};
    // Needs the inverted axes in place, since the origin is taken back through them.
    inverse.origin = inverse.Direction(origin) * -1;
    return inverse;
}

}  // namespace content
