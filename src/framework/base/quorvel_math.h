// Plane geometry: hit tests, crossings, angles, measures and a few number routines.
//
// Angles are degrees. Overloads on `Vector3D` work on the ground plane (x, z) and give points with y = 0; overloads on
// `PointF` work on (X, Y). Shapes that only touch count as a hit unless a comment says otherwise.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <vector>

#include "framework/base/circle.h"
#include "framework/base/hit.h"
#include "framework/base/rect.h"
#include "framework/base/vector3d.h"

namespace quorvel {
class Transform;
}

namespace quorvel::QuorvelMath {

inline constexpr float PI = 3.1415927f;

// Points and areas.

/// A point on an edge is outside.
bool CheckHitPointRect(int x, int y, int rcx, int rcy, int rcw, int rch);
bool CheckHitPointRect(float x, float y, float rcx, float rcy, float rcw, float rch);
bool CheckHitPointRect(const Point& p, const Rect& rc);
bool CheckHitPointRect(const PointF& p, const RectF& rc);

bool CheckHitPointCircle(const Vector3D& pos1, const Vector3D& pos2, float r);
bool CheckHitPointCircle(const PointF& p, const CircleF& circle);

bool CheckHitCircle(const Vector3D& pos1, float rad1, const Vector3D& pos2, float rad2);
bool CheckHitCircle(const CircleF& c1, const CircleF& c2);

/// Tests the height too.
bool CheckHitPointBox(const Vector3D& point, const Vector3D& min, const Vector3D& max);
bool CheckHitPointBox(const PointF& point, const PointF& min, const PointF& max);

/// Either winding.
bool CheckHitPointTriangle(const Vector3D& p, const Vector3D& v1, const Vector3D& v2, const Vector3D& v3);
bool CheckHitPointTriangle(const PointF& p, const PointF& v1, const PointF& v2, const PointF& v3);

bool CheckHitRect(int x1, int y1, int w1, int h1, int x2, int y2, int w2, int h2);
bool CheckHitRect(float x1, float y1, float w1, float h1, float x2, float y2, float w2, float h2);
/// Each array holds x, y, width and height.
bool CheckHitRect(const Array<int>& rect1, const Array<int>& rect2);
bool CheckHitRect(const RectF& rect1, const RectF& rect2);

/// Whether a convex polygon of either winding holds the point. Its first edge is outside, the other edges are inside.
bool IsContainPoint(std::span<const Vector3D> v, float x, float z);
bool IsContainPoint(std::span<const PointF> v, float x, float z);

// Segments and lines.

/// Where the segment first enters the circle: one that starts inside does not hit.
bool CheckHitLineCircle(const Vector3D& pos1, const Vector3D& vec1, const Vector3D& pos2, float r,
                        Vector3D* cross = nullptr);
Hit CheckHitLineCircle(const PointF& p1, const PointF& p2, const CircleF& circle);

/// Segment AB against segment CD; parallel segments never hit. `cross` takes x and y, as far as it has room.
/// The crossing point is held in a local array of each call, in place of the shared `checkHitLine_tmp` (int form)
/// and `checkHitLineF_tmp` (float form), before it is copied into `cross`.
bool CheckHitLine(int ax, int ay, int bx, int by, int cx, int cy, int dx, int dy, std::span<int> cross = {});
bool CheckHitLine(float ax, float ay, float bx, float by, float cx, float cy, float dx, float dy,
                  std::span<float> cross = {});
Hit CheckHitLine(const PointF& a, const PointF& b, const PointF& c, const PointF& d);

/// Segment against segment without the crossing point; segments that overlap along one line hit.
bool CheckHitLinePlane(float a1x, float a1y, float a2x, float a2y, float b1x, float b1y, float b2x, float b2y);
bool CheckHitLinePlane(const PointF& a1, const PointF& a2, const PointF& b1, const PointF& b2);
bool CheckHitLinePlane(const Vector3D& a1, const Vector3D& a2, const Vector3D& b1, const Vector3D& b2);

/// Whether the bounding boxes of two segments meet.
bool CheckLineCrossRough(float a1x, float a1y, float a2x, float a2y, float b1x, float b1y, float b2x, float b2y);
bool CheckLineCrossRough(const PointF& a1, const PointF& a2, const PointF& b1, const PointF& b2);

/// Whether each segment reaches the other's line.
bool CheckLineCrossLeftRight(float a1x, float a1y, float a2x, float a2y, float b1x, float b1y, float b2x, float b2y);
bool CheckLineCrossLeftRight(const PointF& a1, const PointF& a2, const PointF& b1, const PointF& b2);

bool CheckHitLineRect(const Vector3D& p1, const Vector3D& p2, float rcx, float rcy, float rcw, float rch);
bool CheckHitLineRect(const PointF& p1, const PointF& p2, float rcx, float rcy, float rcw, float rch);

/// The foot of the perpendicular from `p` to the line through `a1` and `a2`; none when those two coincide.
std::optional<Vector3D> GetCrossPlane(const Vector3D& a1, const Vector3D& a2, const Vector3D& p);
Hit GetCrossPlane(const PointF& a1, const PointF& a2, const PointF& p);

/// The crossing of the infinite lines v1-v2 and v3-v4; parallel lines give infinity or NaN.
Vector3D GetCrossLine(const Vector3D& v1, const Vector3D& v2, const Vector3D& v3, const Vector3D& v4);
Vector3D GetCrossLine(float v1x, float v1y, float v2x, float v2y, float v3x, float v3y, float v4x, float v4y);
void GetCrossLine(float v1x, float v1y, float v2x, float v2y, float v3x, float v3y, float v4x, float v4y, float& cx,
                  float& cy);
PointF GetCrossLine(const PointF& v1, const PointF& v2, const PointF& v3, const PointF& v4);

/// 1 when the point lies to the right of the directed line on screen (y down), -1 to its left, 0 on it.
int GetLineSide(float px, float py, float x1, float y1, float x2, float y2);

/// The pixels of a line, both ends included. `isXInc` tells whether x is its major axis.
std::vector<Point> GetLine(int x1, int y1, int x2, int y2);
std::vector<Point> GetLine(int x1, int y1, int x2, int y2, bool& isXInc);

// Angles and measures.

/// The heading of a ground vector in [0, 360): 0 along +z, 90 along +x; 0 for the zero vector.
float VecToAngle(float x, float z);
/// The angle from v1 to v2 in [0, 360], turning from +x toward +y; NaN when either is zero.
float VecToAngle(float v1x, float v1y, float v2x, float v2y);
/// The smaller difference of two headings that lie within one turn of each other.
float GetDifferenceAngle(float angle1, float angle2);

/// AB . CD
int DotProduct(int ax, int ay, int bx, int by, int cx, int cy, int dx, int dy);
float DotProduct(float ax, float ay, float bx, float by, float cx, float cy, float dx, float dy);
/// AB . AC
int DotProduct(int ax, int ay, int bx, int by, int cx, int cy);
float DotProduct(float ax, float ay, float bx, float by, float cx, float cy);
float DotProduct(float v1x, float v1y, float v2x, float v2y);

float GetDistance(float x1, float y1, float x2, float y2);
float GetDistanceSq(float x1, float y1, float x2, float y2);

/// The unit normal of a triangle; collinear points are an arithmetic error. Its edge vectors are locals, in place of
/// the shared `getNormalVector_tmp`.
Vector3D GetNormalVector(const Vector3D& p1, const Vector3D& p2, const Vector3D& p3);
/// The unit normal (dy, -dx) of a segment; zero when it has no length. Returned by value in place of the shared
/// `getNormalVector2D_tmp`.
std::array<float, 2> GetNormalVector2D(float x1, float y1, float x2, float y2);
PointF GetNormalVector2D(const PointF& v1, const PointF& v2);

// Triangles. A circle is (x, y, radius); a degenerate triangle gives infinity or NaN.

inline constexpr int SIDE_AB = 0;
inline constexpr int SIDE_BC = 1;
inline constexpr int SIDE_CA = 2;

float GetTriangleArea(float ax, float ay, float bx, float by, float cx, float cy);
std::array<float, 3> GetInscribedCircle(float ax, float ay, float bx, float by, float cx, float cy);
std::array<float, 3> GetCircumscribedCircle(float ax, float ay, float bx, float by, float cx, float cy);
/// The circle that touches `side` from outside; any other value of `side` gives the inscribed circle.
std::array<float, 3> GetEscribedCircle(float ax, float ay, float bx, float by, float cx, float cy, int side = SIDE_AB);
// The forms with `vout` write the circle into it and return it, or a new array of three when it is null; a shorter one
// fails on its first missing element. The forms without it return the circle as a value, not as a new array.
Array<float> GetInscribedCircle(float ax, float ay, float bx, float by, float cx, float cy, Array<float> vout);
Array<float> GetCircumscribedCircle(float ax, float ay, float bx, float by, float cx, float cy, Array<float> vout);
Array<float> GetEscribedCircle(float ax, float ay, float bx, float by, float cx, float cy, Array<float> vout);
Array<float> GetEscribedCircle(float ax, float ay, float bx, float by, float cx, float cy, int side, Array<float> vout);

// Throws over level ground.

float GetArrivalDistance(float speed, float gravity, float angle);
float GetArrivalSpeed(float gravity, float angle, float distance);
/// The flatter of the two launch angles; NaN when the distance is out of reach.
float GetArrivalAngle(float speed, float gravity, float distance);

/// Projects a point into a 240 x 240 view as (screen x, screen y, depth). `viewMatrix` keeps the translation by it.
/// Returned by value, with the origin and its view-space position held in locals, in place of the shared
/// `transPoint_tmp1`, `transPoint_tmp2` and `transPoint_tmp3`.
std::array<float, 3> TransPoint(float x, float y, float z, Transform& viewMatrix, int viewAngle);

// Numbers.

/// Wraps on overflow; 1 when `y` is below 1.
int Pow(int x, int y);
/// The floor of the root, but n for n * n - 1; a negative value gives a meaningless result (0 where it reaches 0).
int64_t Sqrt(int64_t c);
float Cbrt(float c);

/// Sorts ascending, in place.
void Sort(Array<int> list);
/// Sorts the rows ascending by column `target`, in place and not stably. Returns `data` when `upOrDown` is true, else a
/// new array of the rows in reverse.
Array<Array<int>> QSort(Array<Array<int>> data, int target, bool upOrDown);

}  // namespace quorvel::QuorvelMath
