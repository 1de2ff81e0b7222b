/*
 * Does the map geometry by passing coordinates to `QuorvelMath` and `FastMath`, and converts
 * between a car's angle and a direction on the map with one shared offset, so that the two
 * conversions undo each other.
 */
#include "game/race/plane.h"

#include "framework/base/fast_math.h"
#include "framework/base/quorvel_math.h"
#include "game/core/app_data.h"

namespace game {
namespace {

/// From the screen's up to a car's angle 0.
constexpr float CAR_ANGLE_OFFSET = 45;

}  // namespace

Vec2 Vec2::Unit() const {
    Vector3D unit = *this;
    unit.Normalize();
    return unit;
}

Vec2 Line::Cross(const Line& other) const {
    return QuorvelMath::GetCrossLine(from.x, from.y, to.x, to.y, other.from.x, other.from.y, other.to.x, other.to.y);
}

// `from` and `to` must differ, since the squared length between them is the divisor. With (0, 0),
// (4, 0) and the point (3, 5) the factor is 12 / 16, which gives (3, 0).
Vec2 Line::Foot(Vec2 point) const {
    const Vec2 along = to - from;
    return from + along * (along.Dot(point - from) / along.LengthSq());
}

int Line::Side(Vec2 point) const {
    return QuorvelMath::GetLineSide(point.x, point.y, from.x, from.y, to.x, to.y);
}

bool Line::Hits(const Line& other) const {
    return QuorvelMath::CheckHitLinePlane(from.x, from.y, to.x, to.y, other.from.x, other.from.y, other.to.x,
                                          other.to.y);
}

Vec2 Heading(int heading) {
    return At(App().ROTATE8VECTOR, heading);
}

Vec2 AngleToDirection(float angle) {
    return {FastMath::Sin(angle + CAR_ANGLE_OFFSET), -FastMath::Cos(angle + CAR_ANGLE_OFFSET)};
}

float DirectionToAngle(Vec2 direction) {
    // Adding 360 first keeps the result from going negative: 10 - 45 becomes 325.
    return std::fmod(QuorvelMath::VecToAngle(direction.x, -direction.y) - CAR_ANGLE_OFFSET + 360, 360.0f);
}

float GetSignedAngle(Vec2 from, Vec2 to) {
    const float angle = QuorvelMath::VecToAngle(from.x, from.y, to.x, to.y);
    return angle > 180 ? angle - 360 : angle;
}

}  // namespace game
