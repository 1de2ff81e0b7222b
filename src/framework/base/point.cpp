/*
 * Holds the point operations that need a square root or the full Vector3D type; both Normalize
 * methods share one helper.
 */
#include "framework/base/point.h"

#include <cmath>

#include "framework/base/vector3d.h"

namespace quorvel {
namespace {

// The test avoids dividing by zero. X = 3 and Y = 4 with length 5 give 0.6 and 0.8.
PointF ToUnitLength(const PointF& point, float length) {
    return length > 0.0f ? PointF(point.X / length, point.Y / length, point.H) : point;
}

}  // namespace

PointF::PointF(const Vector3D& vec) : PointF(vec.x_, vec.z_, vec.y_) {}

PointF::PointF(const Vector3D* vec) : PointF(vec != nullptr ? PointF(*vec) : Null) {}

float PointF::Length() const {
    return std::sqrt(Length2());
}

void PointF::SetLength(float length) {
    *this = Normalize() * length;
}

PointF PointF::Normalize() const {
    return ToUnitLength(*this, Length());
}

float Point::Length() const {
    return std::sqrt(Length2());
}

PointF Point::Normalize() const {
    return ToUnitLength(*this, Length());
}

}  // namespace quorvel
