// The game's hit tests, angles, rectangles and isometric crossings. Angles are in degrees.
#pragma once

#include <array>
#include <optional>
#include <span>

#include "runtime/runtime.h"

namespace quorvel {
class Matrix;
class Seb;
struct Vector3D;
}  // namespace quorvel

namespace game {

/// x, y, width and height.
using IntRect = std::array<int, 4>;
using IntPoint = std::array<int, 2>;
using FloatPoint = std::array<float, 2>;

}  // namespace game

namespace game::Util {

/// True when the point lies exactly on the segment.
bool CheckHitLinePoint(int x, int y, int x1, int y1, int x2, int y2);

/// True when two segments cross or touch.
bool CheckHitLinePlane(float a1x, float a1y, float a2x, float a2y, float b1x, float b1y, float b2x, float b2y);

// Lists of points are flat, x and z in turn, and `count` is the number of points.

/// True when a segment of one list crosses one of the other; every two points are a segment.
bool CheckHitLines(std::span<const float> points1, int count1, std::span<const float> points2, int count2);

/// True inside a convex polygon and on any of its edges but the first. The vertex differences are locals in place of
/// the shared `isContainPoint_vec1` and `isContainPoint_vec2`.
bool IsContainPoint(std::span<const float> points, int count, float x, float z);

/// True when two convex polygons overlap.
bool CheckContainPolygons(std::span<const float> points1, int count1, std::span<const float> points2, int count2);

/// True when (px, py) is within `r` of the line through (x, y) along (vx, vy).
bool CheckHitCylinder(float x, float y, float vx, float vy, float r, float px, float py);

/// True when two moving circles meet within the step; `cross` receives where.
bool CheckHitCircle(float x1, float y1, float vx1, float vy1, float radius1, float x2, float y2, float vx2, float vy2,
                    float radius2, Vector3D* cross = nullptr);

/// True when the segment meets the arc. Angle 0 points up the screen, and angles grow clockwise. The circle's crossings
/// are locals in place of the shared `getHitLineArc_tmp`.
bool CheckHitLineArc(float x1, float y1, float x2, float y2, float cx, float cy, float cr, float startAngle,
                     float arcAngle, Vector3D* cross = nullptr);

/// The same for the arc that runs clockwise from one point of the circle to another.
bool CheckHitLineArc(float x1, float y1, float x2, float y2, float cx, float cy, float cr, float arc1x, float arc1y,
                     float arc2x, float arc2y, Vector3D* cross = nullptr);

float GetDistanceSq(float x1, float y1, float x2, float y2);
float GetVectorScaleSq(std::span<const float> vec);
float GetVectorScale(std::span<const float> vec);

/// As long as the segment, not of unit length; returned by value in place of the shared `getNormalVector_tmp`.
FloatPoint GetNormalVector(float x1, float y1, float x2, float y2);
/// The centroid, returned by value in place of the shared `getTriangleCenter_tmp`.
FloatPoint GetTriangleCenter(float x1, float y1, float x2, float y2, float x3, float y3);

/// The angle between two vectors, 0 to 180; 0 when one has next to no length. The two vectors are locals in place of
/// the shared `vecToAngle_tmp1` and `vecToAngle_tmp2`.
float VecToAngle(float x1, float y1, float z1, float x2, float y2, float z2);

/// Brought into 0 up to 360.
int AdjustAngle(int angle);
float AdjustAngle(float angle);

/// The shortest signed way from `v1` to `v2` on a circle of `max` units.
int GetCircularDifference(int v1, int v2, int max);
float GetCircularDifference(float v1, float v2, float max);

/// Returned by value in place of the shared `rotatePoint_result`.
FloatPoint RotatePoint(float x, float y, float angle);

/// A zero on the diagonal gives infinities, not an error.
Matrix GetInvertMatrix(const Matrix& mtx);

/// Of one frame, or with -1 of the whole animation; returned by value in place of the shared `getBoundingRect_result`.
IntRect GetBoundingRect(Seb& seb, int frame);

/// The foot of the perpendicular from P to the line A1-A2 in isometric space; none when the two are one point.
/// Returned by value in place of the shared `getCrossPlane_result`.
std::optional<IntPoint> GetCrossIsometriPlane(int a1x, int a1y, int a2x, int a2y, int px, int py);

/// Eases from `v0` to `v1` in the first half of `length`, and back in the second.
int Easing2(int v0, int v1, int length, int frame, int edging);
float Easing2(float v0, float v1, float length, float frame, float edging);

}  // namespace game::Util

namespace game::app {

/// True when the point is inside the rectangle and not on its edge.
bool ColRect(int x, int y, int left, int top, int right, int bottom);

/// True when two rectangles overlap or touch.
bool ColRect(int left1, int top1, int right1, int bottom1, int left2, int top2, int right2, int bottom2);

/// By the winding number, so the polygon need not be convex.
bool CheckPointInPolygon(int x, int y, const Array<Array<int>>& aPoint);

/// Turned by `dir` quarters; returned by value in place of the shared `rotatePoint_tmp`.
IntPoint RotatePoint(int x, int y, int dir);

/// sin(angle) times `scale`, rounded half away from zero in float.
int RotaryMotion(int angle, int scale);

/// The intersection, whose sides are never negative, returned by value in place of the shared `getContainRect_tmp`.
IntRect GetContainRect(int x1, int y1, int w1, int h1, int x2, int y2, int w2, int h2);

/// The smallest rectangle that holds both, returned by value in place of the shared `compositeRect_`.
IntRect CompositeRect(int x1, int y1, int w1, int h1, int x2, int y2, int w2, int h2);

/// The same for shorts, its values cut to 16 bits as a rectangle of shorts holds them.
std::array<int16_t, 4> CompositeRect(int16_t x1, int16_t y1, int16_t w1, int16_t h1, int16_t x2, int16_t y2, int16_t w2,
                                     int16_t h2);

/// The same for rectangles of ints or shorts (a new array in place of the shared `compositeRect_` and
/// `compositeRectShort_`); when one is null, the other itself.
template <class T>
Array<T> CompositeRect(const Array<T>& rc1, const Array<T>& rc2) {
    if (!rc1) return rc2;
    if (!rc2) return rc1;
    return Array<T>::From(CompositeRect(rc1[0], rc1[1], rc1[2], rc1[3], rc2[0], rc2[1], rc2[2], rc2[3]));
}

/// Where a grid line through one point crosses the other kind of grid line through the other.
/// Returned by value in place of the shared `crossPointTmp_`.
IntPoint GetCrossPoint(int x1, int y1, int x2, int y2, bool side);

/// Both crossings: that of `side` true, then that of false, returned by value in place of the shared `crossPoint2Tmp_`.
std::array<IntPoint, 2> GetCrossPoint(int x1, int y1, int x2, int y2);

// A triangle's circles, as centre and radius, returned by value in place of the shared `getInscribedCircle_result`,
// `getCircumscribedCircle_result` and `getEscribedCircle_result`.
std::array<float, 3> GetInscribedCircle(float ax, float ay, float bx, float by, float cx, float cy);
std::array<float, 3> GetCircumscribedCircle(float ax, float ay, float bx, float by, float cx, float cy);
std::array<float, 3> GetEscribedCircle(float ax, float ay, float bx, float by, float cx, float cy, int side);

}  // namespace game::app
