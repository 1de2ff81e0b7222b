// Hit tests and crossings of segments and lines.
#include <algorithm>
#include <cmath>

#include "framework/base/quorvel_math.h"

namespace quorvel::QuorvelMath {
namespace {

// Finds where segments, infinite lines and circles meet, and lists the pixels of a line. Overloads
// on Vector3D reduce their points to x and z, and OnGround turns a PointF back into a ground
// point. Two segments can be tested in two ways: CheckHitLine solves for the crossing point and
// rejects parallels, while CheckHitLinePlane only compares boxes and sides and so accepts
// overlaps; the rectangle test builds on the second. A "share" is a position along a segment, 0 at
// its start and 1 at its end. No state is kept between calls.
Vector3D OnGround(const PointF& point) {
    return {point.X, 0.0f, point.Y};
}

/// The share of `direction` after which a point moving from `start` enters the circle.
std::optional<float> FindEntry(const PointF& start, const PointF& direction, const PointF& centre, float radius) {
    // A zero vector would make the divisor 2a of the quadratic 0.
    if (direction.X == 0.0f && direction.Y == 0.0f) return std::nullopt;

    const PointF offset = start - centre;
    // Solves |offset + t * direction| = radius for t. From (-5, 0) along (10, 0) to a circle of
    // radius 3 at the origin: a = 100, b = -100, c = 16, discriminant 3600, share (100 - 60) / 200
    // = 0.2, which is the point (-3, 0).
    const float a = direction.Length2();
    const float b = 2.0f * direction.Dot(offset);
    const float c = offset.Length2() - radius * radius;
    const float discriminant = b * b + -4.0f * a * c;
    if (discriminant < 0.0f) return std::nullopt;

    // The smaller root is the entry, the larger one the exit. From a start inside the circle the
    // smaller root is negative, so the range test below turns it away. A tangent has discriminant
    // 0 and still hits.
    const float share = (-b - std::sqrt(discriminant)) / (2.0f * a);
    if (share < 0.0f || share > 1.0f) return std::nullopt;
    return share;
}

/// One coordinate of the crossing of AB and CD, exact where either segment does not move along that axis.
template <class T>
T CrossingCoordinate(T a, T b, T c, T d, float shareOfAB) {
    // Taking the fixed coordinate directly avoids the rounding of the float formula, which matters
    // most for ints, where a slight drift could end on the neighbouring value.
    if (c == d) return c;
    if (a == b) return a;

    const float coordinate = static_cast<float>(a) + shareOfAB * static_cast<float>(b - a);
    if constexpr (std::is_integral_v<T>) {
        return ToInt(coordinate);
    } else {
        return coordinate;
    }
}

/// Fills `cross` from `point`, a local that stands for the shared `checkHitLine_tmp` / `checkHitLineF_tmp`.
template <class P, class T>
bool CrossSegments(const P& a, const P& b, const P& c, const P& d, std::span<T> cross) {
    const P ab = b - a;
    const P cd = d - c;
    const P ac = c - a;
    const auto denominator = static_cast<float>(ab.Cross(cd));
    // Zero means parallel segments or one without length. The test must precede both divisions.
    if (denominator == 0.0f) return false;

    // Crossing a + s * ab = c + t * cd with ab removes s and leaves t; crossing it with cd leaves
    // s. For (0, 0)-(4, 0) and (1, -1)-(1, 3) the denominator is 16 and both shares are 4 / 16 =
    // 0.25, which gives the point (1, 0).
    const float shareOfCD = static_cast<float>(ac.Cross(ab)) / denominator;
    if (shareOfCD < 0.0f || shareOfCD > 1.0f) return false;
    const float shareOfAB = static_cast<float>(ac.Cross(cd)) / denominator;
    if (shareOfAB < 0.0f || shareOfAB > 1.0f) return false;

    const std::array<T, 2> point = {CrossingCoordinate(a.X, b.X, c.X, d.X, shareOfAB),
                                    CrossingCoordinate(a.Y, b.Y, c.Y, d.Y, shareOfAB)};
    // Must run before the copy, which would otherwise read past `point`. It is reached only on a
    // hit, so a miss neither throws nor changes `cross`. An empty span copies nothing and makes
    // this a plain test.
    if (cross.size() > point.size()) throw ArgumentException("A crossing point has only two coordinates.");
    std::copy_n(point.begin(), cross.size(), cross.begin());
    return true;
}

bool RangesAreApart(float a1, float a2, float b1, float b2) {
    // The comparisons are strict, so ranges that share an end value are not apart. The ends of a
    // range may come in either order.
    return std::max(a1, a2) < std::min(b1, b2) || std::min(a1, a2) > std::max(b1, b2);
}

/// Whether `p` and `q` lie strictly on one side of the line through `start` and `end`.
bool AreOnOneSide(const PointF& start, const PointF& end, const PointF& p, const PointF& q) {
    const auto side = [&](const PointF& point) {
        return (start.Y - end.Y) * (start.X - point.X) + (start.X - end.X) * (point.Y - start.Y);
    };
    // A point on the line has side 0, which makes the product 0, so touching does not count as
    // lying on one side.
    return side(p) * side(q) > 0.0f;
}

/// The line a x + b y + c = 0.
struct LineEquation {
    float a;
    float b;
    float c;

    // The coefficients are chosen so that both points satisfy the equation. Two equal points give
    // a = b = 0, which describes no line.
    LineEquation(float x1, float y1, float x2, float y2) : a(y2 - y1), b(x1 - x2), c(-(a * x1) - b * y1) {}
};

/// Bresenham's line, for a line that is no steeper than the diagonal.
std::vector<Point> RasteriseAlongX(int x1, int y1, int x2, int y2) {
    const int dx = std::abs(x2 - x1);
    const int dy = std::abs(y2 - y1);
    const int stepX = x2 < x1 ? -1 : 1;
    const int stepY = y2 < y1 ? -1 : 1;

    std::vector<Point> points = {{x1, y1, 0}};
    // Y moves at most one pixel per step of X, so a steeper line would not reach y2. From (0, 0)
    // to (4, 2) the error starts at 0 and the pixels are (0, 0), (1, 1), (2, 1), (3, 2), (4, 2).
    int error = 2 * dy - dx;
    // `point` is a copy, so it survives the vector growing. Each pixel is pushed before the end
    // test, which is how the last one gets in; equal ends give a single pixel.
    for (Point point = points.front(); point.X != x2; points.push_back(point)) {
        if (error >= 0) {
            point.Y += stepY;
            error -= 2 * dx;
        }
        point.X += stepX;
        error += 2 * dy;
    }
    return points;
}

}  // namespace

bool CheckHitLineCircle(const Vector3D& pos1, const Vector3D& vec1, const Vector3D& pos2, float r, Vector3D* cross) {
    const PointF start(pos1);
    const PointF direction(vec1);
    const std::optional<float> share = FindEntry(start, direction, PointF(pos2), r);
    // `vec1` is a displacement from `pos1`, not an end point. `cross` is left alone on a miss.
    if (share && cross != nullptr) *cross = OnGround(start + direction * *share);
    return share.has_value();
}

Hit CheckHitLineCircle(const PointF& p1, const PointF& p2, const CircleF& circle) {
    const PointF direction = p2 - p1;
    const std::optional<float> share = FindEntry(p1, direction, circle.Position, circle.Radius);
    return share ? Hit(p1 + direction * *share, *share) : Hit(false);
}

bool CheckHitLine(int ax, int ay, int bx, int by, int cx, int cy, int dx, int dy, std::span<int> cross) {
    return CrossSegments<Point>({ax, ay, 0}, {bx, by, 0}, {cx, cy, 0}, {dx, dy, 0}, cross);
}

bool CheckHitLine(float ax, float ay, float bx, float by, float cx, float cy, float dx, float dy,
                  std::span<float> cross) {
    return CrossSegments<PointF>({ax, ay, 0}, {bx, by, 0}, {cx, cy, 0}, {dx, dy, 0}, cross);
}

Hit CheckHitLine(const PointF& a, const PointF& b, const PointF& c, const PointF& d) {
    std::array<float, 2> cross{};
    if (!CrossSegments(a, b, c, d, std::span<float>(cross))) return false;
    // The height is that of `a`; it is not interpolated along the segment.
    return {cross[0], cross[1], a.H, 1.0f};
}

bool CheckHitLinePlane(float a1x, float a1y, float a2x, float a2y, float b1x, float b1y, float b2x, float b2y) {
    return CheckHitLinePlane(PointF(a1x, a1y, 0), PointF(a2x, a2y, 0), PointF(b1x, b1y, 0), PointF(b2x, b2y, 0));
}

bool CheckHitLinePlane(const PointF& a1, const PointF& a2, const PointF& b1, const PointF& b2) {
    // The side test alone would accept (0, 0)-(1, 0) against (2, 0)-(3, 0), as all four sides are
    // 0. The box test rejects them, because 0..1 and 2..3 are apart.
    return CheckLineCrossRough(a1, a2, b1, b2) && CheckLineCrossLeftRight(a1, a2, b1, b2);
}

bool CheckHitLinePlane(const Vector3D& a1, const Vector3D& a2, const Vector3D& b1, const Vector3D& b2) {
    return CheckHitLinePlane(PointF(a1), PointF(a2), PointF(b1), PointF(b2));
}

bool CheckLineCrossRough(float a1x, float a1y, float a2x, float a2y, float b1x, float b1y, float b2x, float b2y) {
    return !RangesAreApart(a1x, a2x, b1x, b2x) && !RangesAreApart(a1y, a2y, b1y, b2y);
}

bool CheckLineCrossRough(const PointF& a1, const PointF& a2, const PointF& b1, const PointF& b2) {
    return CheckLineCrossRough(a1.X, a1.Y, a2.X, a2.Y, b1.X, b1.Y, b2.X, b2.Y);
}

bool CheckLineCrossLeftRight(float a1x, float a1y, float a2x, float a2y, float b1x, float b1y, float b2x, float b2y) {
    return CheckLineCrossLeftRight({a1x, a1y, 0}, {a2x, a2y, 0}, {b1x, b1y, 0}, {b2x, b2y, 0});
}

bool CheckLineCrossLeftRight(const PointF& a1, const PointF& a2, const PointF& b1, const PointF& b2) {
    // Both directions are needed: (5, -1)-(5, 1) straddles the line of (0, 0)-(1, 0), yet the
    // latter lies wholly on one side of the former.
    return !AreOnOneSide(a1, a2, b1, b2) && !AreOnOneSide(b1, b2, a1, a2);
}

bool CheckHitLineRect(const Vector3D& p1, const Vector3D& p2, float rcx, float rcy, float rcw, float rch) {
    return CheckHitLineRect(PointF(p1), PointF(p2), rcx, rcy, rcw, rch);
}

bool CheckHitLineRect(const PointF& p1, const PointF& p2, float rcx, float rcy, float rcw, float rch) {
    const RectF rect(rcx, rcy, rcw, rch);
    // Catches a segment that lies wholly inside and crosses no edge. An end exactly on an edge
    // fails this strict test but is caught by the edge tests below.
    if (CheckHitPointRect(p1, rect) || CheckHitPointRect(p2, rect)) return true;

    const PointF topLeft(rect.Left(), rect.Top(), 0.0f);
    const PointF topRight(rect.Right(), rect.Top(), 0.0f);
    const PointF bottomLeft(rect.Left(), rect.Bottom(), 0.0f);
    const PointF bottomRight(rect.Right(), rect.Bottom(), 0.0f);
    return CheckHitLinePlane(p1, p2, topLeft, topRight) || CheckHitLinePlane(p1, p2, bottomLeft, bottomRight) ||
           CheckHitLinePlane(p1, p2, topLeft, bottomLeft) || CheckHitLinePlane(p1, p2, topRight, bottomRight);
}

std::optional<Vector3D> GetCrossPlane(const Vector3D& a1, const Vector3D& a2, const Vector3D& p) {
    const Hit foot = GetCrossPlane(PointF(a1), PointF(a2), PointF(p));
    if (!foot) return std::nullopt;
    return OnGround(foot.CrossPoint);
}

Hit GetCrossPlane(const PointF& a1, const PointF& a2, const PointF& p) {
    const PointF direction = a2 - a1;
    if (direction.Length2() == 0.0f) return false;
    // The share is not limited to 0..1, so the foot may lie beyond the two points. For (0, 0), (4,
    // 0) and p = (6, 3) it is 24 / 16 = 1.5, giving (6, 0).
    return {a1 + direction * (direction.Dot(p - a1) / direction.Length2()), 1.0f};
}

Vector3D GetCrossLine(const Vector3D& v1, const Vector3D& v2, const Vector3D& v3, const Vector3D& v4) {
    return GetCrossLine(v1.x_, v1.z_, v2.x_, v2.z_, v3.x_, v3.z_, v4.x_, v4.z_);
}

Vector3D GetCrossLine(float v1x, float v1y, float v2x, float v2y, float v3x, float v3y, float v4x, float v4y) {
    Vector3D cross;
    // Fills x and z only; y keeps its default value.
    GetCrossLine(v1x, v1y, v2x, v2y, v3x, v3y, v4x, v4y, cross.x_, cross.z_);
    return cross;
}

void GetCrossLine(float v1x, float v1y, float v2x, float v2y, float v3x, float v3y, float v4x, float v4y, float& cx,
                  float& cy) {
    const LineEquation first(v1x, v1y, v2x, v2y);
    const LineEquation second(v3x, v3y, v4x, v4y);
    // Cramer's rule for the two equations. For (0, 0)-(2, 2) and (0, 2)-(2, 0) they are (2, -2, 0)
    // and (-2, -2, 4), the determinant is 8, and both coordinates come out as 8 / 8 = 1.
    const float determinant = first.b * second.a - first.a * second.b;
    cx = (first.c * second.b - first.b * second.c) / determinant;
    cy = (first.a * second.c - first.c * second.a) / determinant;
}

PointF GetCrossLine(const PointF& v1, const PointF& v2, const PointF& v3, const PointF& v4) {
    return PointF(GetCrossLine(v1.X, v1.Y, v2.X, v2.Y, v3.X, v3.Y, v4.X, v4.Y));
}

int GetLineSide(float px, float py, float x1, float y1, float x2, float y2) {
    // For a line from (0, 0) to (4, 0) and the point (2, 3) this is 3 * 4 = 12, so the result is
    // 1.
    const float side = (py - y1) * x2 + ((y1 - y2) * px + (y2 - py) * x1);
    if (side > 0.0f) return 1;
    return side < 0.0f ? -1 : 0;
}

std::vector<Point> GetLine(int x1, int y1, int x2, int y2) {
    bool isXInc = false;
    return GetLine(x1, y1, x2, y2, isXInc);
}

std::vector<Point> GetLine(int x1, int y1, int x2, int y2, bool& isXInc) {
    isXInc = std::abs(x2 - x1) >= std::abs(y2 - y1);
    if (isXInc) return RasteriseAlongX(x1, y1, x2, y2);

    // A steep line is drawn with the axes exchanged, which meets the slope rule of
    // RasteriseAlongX, and each pixel is then exchanged back. The order still runs from the first
    // end to the second.
    std::vector<Point> points = RasteriseAlongX(y1, x1, y2, x2);
    for (Point& point : points) {
        std::swap(point.X, point.Y);
    }
    return points;
}

}  // namespace quorvel::QuorvelMath
