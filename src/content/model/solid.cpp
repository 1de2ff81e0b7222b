/*
 * Describes a solid as the space behind a set of planes, kept in model coordinates, and for balls
 * and cones also inside a round surface, tested in the local cube. The constructor lays down the
 * cube's six faces and Cut adds further planes. Intersect narrows a ray's passage plane by plane,
 * then hands the rest to ClipToRound, which needs the finite stretch that the planes leave.
 */
#include "content/model/solid.h"

#include <algorithm>

namespace content {
namespace {

constexpr double FAR = 1e9;
constexpr double TINY = 1e-9;

}  // namespace

Solid::Solid(Form form, const Transform& placement, double tip)
    : form_(form), tip_(tip), placement_(placement), toLocal_(placement.Inverse()) {
    for (const Vec axis : {Vec{1, 0, 0}, Vec{0, 1, 0}, Vec{0, 0, 1}}) {
        Cut(placement, axis, axis);
        Cut(placement, axis * -1, axis * -1);
    }
}

void Solid::Cut(const Transform& frame, Vec point, Vec normal) {
    // Normals go back through the inverse map, so that they stay square to the plane under uneven
    // scaling.
    const Vec placedNormal = frame.Inverse().NormalBack(normal);
    planes_.push_back({placedNormal, Dot(placedNormal, frame.Point(point))});
}

std::optional<Passage> Solid::Intersect(const Ray& ray) const {
    Passage passage{{-FAR, {}}, {FAR, {}}};
    for (const Plane& plane : planes_) {
        const double approach = Dot(plane.normal, ray.direction);
        const double room = plane.offset - Dot(plane.normal, ray.start);
        if (std::abs(approach) < TINY) {
            if (room < 0) return std::nullopt;
            continue;
        }
        // A negative approach means the ray is going in. Falling from z = 5 onto the cube, it
        // enters the top at distance 4 and leaves the bottom at 6.
        const Crossing crossing{room / approach, plane.normal};
        if (approach < 0 && crossing.distance > passage.entry.distance) passage.entry = crossing;
        if (approach > 0 && crossing.distance < passage.exit.distance) passage.exit = crossing;
        if (passage.entry.distance >= passage.exit.distance) return std::nullopt;
    }
    if (form_ != Form::CUBE && !ClipToRound(ray, passage)) return std::nullopt;
    return passage;
}

bool Solid::Contains(Vec point) const {
    const auto behind = [&](const Plane& plane) { return Dot(plane.normal, point) <= plane.offset; };
    return std::ranges::all_of(planes_, behind) && (form_ == Form::CUBE || Roundness(toLocal_.Point(point)) <= 0);
}

// The box is that of the uncut cube, so cuts do not shrink it.
std::array<Vec, 8> Solid::Corners() const {
    std::array<Vec, 8> corners;
    for (size_t i = 0; i < corners.size(); ++i) {
        const auto side = [&](size_t bit) { return (i & bit) != 0 ? 1.0 : -1.0; };
        corners[i] = placement_.Point({side(1), side(2), side(4)});
    }
    return corners;
}

double Solid::Roundness(Vec local) const {
    if (form_ == Form::BALL) return Dot(local, local) - 1;
    const double radius = std::lerp(1.0, tip_, (local.z + 1) / 2);
    return local.x * local.x + local.y * local.y - radius * radius;
}

/// Along a ray the roundness is a parabola, which three samples give; its roots are where the surface is crossed.
bool Solid::ClipToRound(const Ray& ray, Passage& passage) const {
    const double from = passage.entry.distance;
    const double length = passage.exit.distance - from;
    const auto localAt = [&](double share) { return toLocal_.Point(ray.At(from + share * length)); };
    const double first = Roundness(localAt(0));
    const double last = Roundness(localAt(1));
    // Samples of 1, -1 and 1, as across a cylinder's diagonal, give a = 8 and b = -8, with roots
    // near 0.146 and 0.854.
    const double a = 2 * (first + last) - 4 * Roundness(localAt(0.5));
    const double b = last - first - a;
    const double discriminant = b * b - 4 * a * first;
    // The solid is convex, so if both ends are inside, all between them is too.
    if (first <= 0 && last <= 0) return true;
    if (discriminant < 0) return false;

    const auto crossingAt = [&](double share) {
        const Vec p = localAt(share);
        // Half the gradient of the roundness along z; it is 0 for a straight cylinder.
        const double slope = std::lerp(1.0, tip_, (p.z + 1) / 2) * (1 - tip_) / 2;
        return Crossing{from + share * length, toLocal_.NormalBack(form_ == Form::BALL ? p : Vec{p.x, p.y, slope})};
    };
    // This form of the roots stays exact when the parabola is nearly a line.
    const double inward = 2 * first / (-b + std::sqrt(discriminant));
    const double outward = 2 * first / (-b - std::sqrt(discriminant));
    const auto within = [](double share) { return share >= 0 && share <= 1; };
    // A ray that starts outside and does not enter within the stretch misses the solid.
    if (first > 0 && !within(inward)) return false;
    if (first > 0) passage.entry = crossingAt(inward);
    if (last > 0 && within(outward)) passage.exit = crossingAt(outward);
    return true;
}

}  // namespace content
