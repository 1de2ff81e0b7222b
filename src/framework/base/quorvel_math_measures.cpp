// Angles, distances, normals, the circles of a triangle, throws and the point projection.
#include <algorithm>
#include <cmath>

#include "framework/base/fast_math.h"
#include "framework/base/quorvel_math.h"
#include "framework/base/transform.h"

namespace quorvel::QuorvelMath {
namespace {

// Computes plane measures, mostly by wrapping plain coordinates in PointF with a height of 0.
// Trigonometry goes through FastMath in degrees. The three kinds of circle all start from a
// Triangle, and the forms with `vout` call the value form and let WriteCircle copy the result. The
// functions share no state, but TransPoint alters the matrix it is given, so translations add up
// when one matrix is reused.
constexpr float HALF_TURN = 180.0f;
constexpr float FULL_TURN = 360.0f;
/// A vector whose squared length lies between these counts as a unit vector.
constexpr float UNIT_LENGTH2_MIN = 0.9999f;
constexpr float UNIT_LENGTH2_MAX = 1.0001f;
constexpr float HALF_VIEW_SIZE = 120.0f;

/// The zero vector becomes NaN.
PointF UnitVector(float x, float y) {
    const PointF vector(x, y, 0.0f);
    const float length2 = vector.Length2();
    // A vector close to unit length is passed on unscaled, so a product of two results can be
    // slightly above 1.
    return UNIT_LENGTH2_MIN < length2 && length2 < UNIT_LENGTH2_MAX ? vector : vector / vector.Length();
}

/// The corners A, B and C, and the lengths a, b and c of the sides opposite them.
struct Triangle {
    PointF cornerA;
    PointF cornerB;
    PointF cornerC;
    // Members are initialised in the order of declaration, so the lengths must stay below the
    // corners they are computed from.
    float a = (cornerC - cornerB).Length();
    float b = (cornerA - cornerC).Length();
    float c = (cornerB - cornerA).Length();

    Triangle(float ax, float ay, float bx, float by, float cx, float cy)
        : cornerA(ax, ay, 0.0f), cornerB(bx, by, 0.0f), cornerC(cx, cy, 0.0f) {}

    // The absolute value makes the result independent of the winding.
    float DoubleArea() const { return std::abs((cornerB - cornerA).Cross(cornerC - cornerA)); }

    // The weights are not normalised; the caller divides by their sum.
    PointF WeighCorners(float weightA, float weightB, float weightC) const {
        return cornerA * weightA + cornerB * weightB + cornerC * weightC;
    }

    /// The circle that touches all three sides: from outside that side whose length has been negated, if any.
    std::array<float, 3> TangentCircle() const {
        // For A (0, 0), B (4, 0), C (0, 3) the sides are 5, 3 and 4, the perimeter is 12, the
        // centre (12, 12) / 12 = (1, 1) and the radius 12 / 12 = 1. With c negated the sum is 4,
        // the centre (12, -12) / 4 = (3, -3) and the radius 3, a circle beyond side AB.
        const float perimeter = a + b + c;
        const PointF centre = WeighCorners(a, b, c) / perimeter;
        return {centre.X, centre.Y, DoubleArea() / perimeter};
    }
};

}  // namespace

float VecToAngle(float x, float z) {
    if (x == 0.0f && z == 0.0f) return 0.0f;

    // Atan2 folds the half plane of negative x onto the other one.
    const float folded = FastMath::Atan2(z, x);
    // The vector (-1, 1) folds onto (1, -1) at 135 degrees, and the half turn makes it 315. The
    // remainder keeps a sum of 360 at 0.
    if (x < 0.0f) return std::fmod(folded + HALF_TURN, FULL_TURN);
    return x == 0.0f && z < 0.0f ? HALF_TURN : folded;
}

float VecToAngle(float v1x, float v1y, float v2x, float v2y) {
    const PointF from = UnitVector(v1x, v1y);
    const PointF to = UnitVector(v2x, v2y);
    const float cosine = from.Dot(to);
    // Leaves early so that a zero vector gives NaN whatever clamp and Acos would make of it.
    if (std::isnan(cosine)) return cosine;

    // Rounding can carry the cosine just past 1 or -1, where no arc cosine exists.
    const float angle = FastMath::Acos(std::clamp(cosine, -1.0f, 1.0f));
    // The arc cosine covers only 0 to 180, so the cross product tells which way the turn goes.
    // From (1, 0), the vector (0, 1) gives 90 and (0, -1) gives 360 - 90 = 270.
    return to.Cross(from) > 0.0f ? FULL_TURN - angle : angle;
}

float GetDifferenceAngle(float angle1, float angle2) {
    const float difference = std::abs(angle2 - angle1);
    if (difference <= HALF_TURN) return difference;

    // Moves `angle1` one turn toward `angle2`. For 350 and 10 the plain difference is 340; 350
    // becomes -10 and the result is 20.
    const float unwound = angle2 >= angle1 ? angle1 + FULL_TURN : angle1 - FULL_TURN;
    return std::abs(angle2 - unwound);
}

int DotProduct(int ax, int ay, int bx, int by, int cx, int cy, int dx, int dy) {
    return (dx - cx) * (bx - ax) + (dy - cy) * (by - ay);
}

float DotProduct(float ax, float ay, float bx, float by, float cx, float cy, float dx, float dy) {
    return DotProduct(dx - cx, dy - cy, bx - ax, by - ay);
}

int DotProduct(int ax, int ay, int bx, int by, int cx, int cy) {
    return DotProduct(ax, ay, bx, by, ax, ay, cx, cy);
}

float DotProduct(float ax, float ay, float bx, float by, float cx, float cy) {
    return DotProduct(ax, ay, bx, by, ax, ay, cx, cy);
}

float DotProduct(float v1x, float v1y, float v2x, float v2y) {
    return v1x * v2x + v1y * v2y;
}

float GetDistance(float x1, float y1, float x2, float y2) {
    return std::sqrt(GetDistanceSq(x1, y1, x2, y2));
}

float GetDistanceSq(float x1, float y1, float x2, float y2) {
    return PointF(x2 - x1, y2 - y1, 0.0f).Length2();
}

Vector3D GetNormalVector(const Vector3D& p1, const Vector3D& p2, const Vector3D& p3) {
    Vector3D normal;
    // The order of the corners sets the direction: swapping `p2` and `p3` reverses the normal.
    normal.Cross(p2 - p1, p3 - p1);
    normal.Normalize();
    return normal;
}

std::array<float, 2> GetNormalVector2D(float x1, float y1, float x2, float y2) {
    const PointF normal = GetNormalVector2D({x1, y1, 0.0f}, {x2, y2, 0.0f});
    return {normal.X, normal.Y};
}

PointF GetNormalVector2D(const PointF& v1, const PointF& v2) {
    const PointF direction = v2 - v1;
    // A segment from (0, 0) to (3, 4) gives (4, -3), which is scaled by its length 5 to (0.8,
    // -0.6).
    const PointF normal(direction.Y, -direction.X, 0.0f);
    // Only a length of 0 leaves the normal unscaled: a NaN length makes both components NaN.
    const float length = normal.Length();
    return length == 0.0f ? normal : PointF(normal.X / length, normal.Y / length, 0.0f);
}

float GetTriangleArea(float ax, float ay, float bx, float by, float cx, float cy) {
    // The cross product alone, without the side lengths that a whole `Triangle` works out.
    const PointF cornerA(ax, ay, 0.0f);
    return std::abs((PointF(bx, by, 0.0f) - cornerA).Cross(PointF(cx, cy, 0.0f) - cornerA)) * 0.5f;
}

std::array<float, 3> GetInscribedCircle(float ax, float ay, float bx, float by, float cx, float cy) {
    return Triangle(ax, ay, bx, by, cx, cy).TangentCircle();
}

std::array<float, 3> GetCircumscribedCircle(float ax, float ay, float bx, float by, float cx, float cy) {
    const Triangle triangle(ax, ay, bx, by, cx, cy);
    const float a2 = triangle.a * triangle.a;
    const float b2 = triangle.b * triangle.b;
    const float c2 = triangle.c * triangle.c;
    const float area = triangle.DoubleArea() * 0.5f;

    // These weights add up to 16 * area * area, hence the divisor below. With sides 5, 3 and 4
    // they are 0, 288 and 288, and the area is 6; for A (0, 0), B (4, 0), C (0, 3) the centre is
    // (1152, 864) / 576 = (2, 1.5) and the radius 60 / 24 = 2.5.
    const PointF weighed = triangle.WeighCorners(a2 * (b2 + c2 - a2), b2 * (c2 + a2 - b2), c2 * (a2 + b2 - c2));
    const PointF centre = weighed / (16.0f * area * area);
    return {centre.X, centre.Y, triangle.a * triangle.b * triangle.c / (4.0f * area)};
}

std::array<float, 3> GetEscribedCircle(float ax, float ay, float bx, float by, float cx, float cy, int side) {
    Triangle triangle(ax, ay, bx, by, cx, cy);
    // A negated length changes the weights and the sum in TangentCircle but not the area, which
    // comes from the corners.
    if (side == SIDE_AB) triangle.c = -triangle.c;
    if (side == SIDE_BC) triangle.a = -triangle.a;
    if (side == SIDE_CA) triangle.b = -triangle.b;
    return triangle.TangentCircle();
}

namespace {

Array<float> WriteCircle(const std::array<float, 3>& circle, Array<float> vout) {
    if (vout.IsNull()) vout = Array<float>(3);
    for (int i = 0; i < 3; i++) {
        vout[i] = circle[static_cast<size_t>(i)];
    }
    return vout;
}

}  // namespace

Array<float> GetInscribedCircle(float ax, float ay, float bx, float by, float cx, float cy, Array<float> vout) {
    // Six arguments select the form that returns a value, so this does not call itself.
    return WriteCircle(GetInscribedCircle(ax, ay, bx, by, cx, cy), std::move(vout));
}

Array<float> GetCircumscribedCircle(float ax, float ay, float bx, float by, float cx, float cy, Array<float> vout) {
    return WriteCircle(GetCircumscribedCircle(ax, ay, bx, by, cx, cy), std::move(vout));
}

Array<float> GetEscribedCircle(float ax, float ay, float bx, float by, float cx, float cy, Array<float> vout) {
    return GetEscribedCircle(ax, ay, bx, by, cx, cy, SIDE_AB, std::move(vout));
}

Array<float> GetEscribedCircle(float ax, float ay, float bx, float by, float cx, float cy, int side,
                               Array<float> vout) {
    return WriteCircle(GetEscribedCircle(ax, ay, bx, by, cx, cy, side), std::move(vout));
}

float GetArrivalDistance(float speed, float gravity, float angle) {
    // Speed 20, gravity 10 and angle 45 give about 40. The two functions below invert this:
    // distance 40 leads back to speed 20 and to angle 45.
    return FastMath::Cos(angle) * speed * (FastMath::Sin(angle) * speed) * 2.0f / gravity;
}

float GetArrivalSpeed(float gravity, float angle, float distance) {
    return std::sqrt(distance / (FastMath::Sin(angle + angle) / gravity));
}

float GetArrivalAngle(float speed, float gravity, float distance) {
    const float ratio = gravity * distance / (speed * speed);
    // A ratio of exactly 1 is the longest reach, at 45 degrees. Asin yields the doubled launch
    // angle, hence the half.
    return ratio > 1.0f ? std::numeric_limits<float>::quiet_NaN() : FastMath::Asin(ratio) * 0.5f;
}

std::array<float, 3> TransPoint(float x, float y, float z, Transform& viewMatrix, int viewAngle) {
    // Whole degrees only: 91 is halved to 45.
    const int halfAngle = viewAngle / 2;
    const float focalLength = 1.0f / FastMath::Tan(static_cast<float>(halfAngle)) * HALF_VIEW_SIZE;

    // Must precede TransVector: once the matrix includes this translation, transforming the origin
    // yields the point in view space.
    viewMatrix.Translate(x, y, z);
    Vector3D inView;
    viewMatrix.TransVector(Vector3D(), inView);

    // With a view angle of 90 the focal length is about 120, so x = 1 at depth 2 lands on 1 * 120
    // / 2 + 120 = 180. A depth of 0 gives infinity or NaN.
    const auto project = [&](float coordinate) { return coordinate * focalLength / inView.z_ + HALF_VIEW_SIZE; };
    return {project(inView.x_), project(inView.y_), inView.z_};
}

}  // namespace quorvel::QuorvelMath
