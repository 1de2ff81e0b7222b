// Hit tests of points, segments, arcs, circles and polygons.

#include "framework/base/fast_math.h"
#include "framework/base/quorvel_math.h"
#include "framework/base/vector3d.h"
#include "game/core/util_geometry.h"

namespace game {
namespace {

using Points = std::span<const float>;

struct Vec {
    float x;
    float y;

    Vec operator+(Vec other) const { return {x + other.x, y + other.y}; }
    Vec operator-(Vec other) const { return {x - other.x, y - other.y}; }
    Vec operator*(float factor) const { return {x * factor, y * factor}; }
};

float Dot(Vec a, Vec b) {
    return a.x * b.x + a.y * b.y;
}

// The sign tells the side: above 0 when b is turned from a the way that leads from the x axis to
// the y axis, below 0 for the other way, and 0 when they are parallel. For a = (1, 0) and b = (0,
// 1) it is 1.
float Cross(Vec a, Vec b) {
    return a.x * b.y - a.y * b.x;
}

// The index counts points, not floats: the list holds x and y in turn, so point 3 is floats 6 and
// 7.
Vec PointAt(Points points, int index) {
    return {At(points, 2 * index), At(points, 2 * index + 1)};
}

/// Tests the segments that begin at every `stride`-th point of two lists against each other.
bool AnySegmentsCross(Points points1, int count1, Points points2, int count2, int stride) {
    // Stride 2 takes the points as separate pairs (0-1, 2-3), stride 1 as a chain (0-1, 1-2). A
    // last point without a partner starts no segment.
    for (int first = 0; first + 1 < count1; first += stride) {
        const Vec a1 = PointAt(points1, first);
        const Vec a2 = PointAt(points1, first + 1);
        for (int second = 0; second + 1 < count2; second += stride) {
            const Vec b1 = PointAt(points2, second);
            const Vec b2 = PointAt(points2, second + 1);
            if (QuorvelMath::CheckHitLinePlane(a1.x, a1.y, a2.x, a2.y, b1.x, b1.y, b2.x, b2.y)) return true;
        }
    }
    return false;
}

bool ContainsAnyPoint(Points polygon, int corners, Points points, int count) {
    // IsContainPoint answers true for an empty polygon, so without this test a list with no
    // corners would contain every point.
    if (corners <= 2) return false;
    for (int index = 0; index < count; index++) {
        const Vec point = PointAt(points, index);
        if (Util::IsContainPoint(polygon, corners, point.x, point.y)) return true;
    }
    return false;
}

// The ends may come in either order, and spans that merely touch are not apart.
bool SpansApart(float a1, float a2, float b1, float b2) {
    return std::min(b1, b2) > std::max(a1, a2) || std::max(b1, b2) < std::min(a1, a2);
}

/// All three are taken from the circle's centre.
bool IsOnArc(Vec point, Vec start, Vec end) {
    const bool afterStart = Cross(start, point) >= 0.0f;
    const bool beforeEnd = Cross(end, point) <= 0.0f;
    // Up to half a turn a point must pass both end tests; beyond that one is enough. For start (1,
    // 0) and end (0, -1), three quarters of a turn, the point (-1, 0) passes the start test and is
    // on the arc, while (1, -1) fails both.
    const bool withinHalfTurn = Cross(start, end) >= 0.0f;
    return withinHalfTurn ? afterStart && beforeEnd : afterStart || beforeEnd;
}

/// Finds the first crossing of segment and circle that `accept` takes, which it is shown relative to the centre.
template <class Accept>
bool CrossCircle(Vec from, Vec to, Vec centre, float radius, Vector3D* cross, Accept accept) {
    const Vec along = to - from;
    const Vec offset = from - centre;
    // Solves for the t, 0 at `from` and 1 at `to`, at which the distance to the centre equals the
    // radius. From (-2, 0) to (2, 0) against radius 1 round the origin, a is 16, b is -16 and the
    // discriminant 64, so t is 0.25 and 0.75, which are x = -1 and x = 1.
    const float a = Dot(along, along);
    const float b = 2.0f * Dot(along, offset);
    const float discriminant = b * b - 4.0f * a * (Dot(offset, offset) - radius * radius);
    if (discriminant < 0.0f) return false;

    const float root = FastMath::Sqrt(discriminant);
    // The smaller t comes first, so the crossing nearer `from` wins; the far one is tried when the
    // near one is off the segment or refused. For a segment of no length both are NaN and fail the
    // range test.
    for (const float t : {(-b - root) / (2.0f * a), (-b + root) / (2.0f * a)}) {
        const Vec point = from + along * t;
        if (t >= 0.0f && t <= 1.0f && accept(point - centre)) {
            // The caller gets the point itself, not the one relative to the centre, with the
            // second coordinate in z. On a miss `cross` keeps its old value.
            if (cross != nullptr) cross->Set(point.x, 0.0f, point.y);
            return true;
        }
    }
    return false;
}

}  // namespace

bool Util::CheckHitLinePoint(int x, int y, int x1, int y1, int x2, int y2) {
    if (x < std::min(x1, x2) || x > std::max(x1, x2)) return false;
    if (y < std::min(y1, y2) || y > std::max(y1, y2)) return false;
    // Comparing products instead of slopes needs no division, so upright segments work too. For
    // (0, 0) to (4, 2) and the point (2, 1) both sides are 4. The box tests above keep out points
    // on the line but past its ends.
    return (x2 - x1) * (y - y1) == (x - x1) * (y2 - y1);
}

bool Util::CheckHitLinePlane(float a1x, float a1y, float a2x, float a2y, float b1x, float b1y, float b2x, float b2y) {
    // Needed for segments on one line: all four side values below are 0 then, and only the spans
    // can tell that they do not meet.
    if (SpansApart(a1x, a2x, b1x, b2x) || SpansApart(a1y, a2y, b1y, b2y)) return false;
    const auto sideOfA = [&](float x, float y) { return (a1y - a2y) * (a1x - x) + (a1x - a2x) * (y - a1y); };
    const auto sideOfB = [&](float x, float y) { return (y - b1y) * (b1x - b2x) + (b1x - x) * (b1y - b2y); };
    // Each segment must have the other's ends on opposite sides of its line; a 0 means an end on
    // the line, so touching counts as a hit.
    return sideOfA(b1x, b1y) * sideOfA(b2x, b2y) <= 0.0f && sideOfB(a1x, a1y) * sideOfB(a2x, a2y) <= 0.0f;
}

bool Util::CheckHitLines(Points points1, int count1, Points points2, int count2) {
    return AnySegmentsCross(points1, count1, points2, count2, 2);
}

// The point must be on the same side of every edge, so the corners may run either way round, but
// the polygon has to be convex. CheckPointInPolygon has no such limit.
bool Util::IsContainPoint(Points points, int count, float x, float z) {
    if (count <= 0) return true;
    const auto sideOfEdge = [&](int index) {
        const Vec toPoint = Vec{x, z} - PointAt(points, index);
        const Vec nextToPoint = Vec{x, z} - PointAt(points, (index + 1) % count);
        return Cross(toPoint, nextToPoint - toPoint);
    };
    const float first = sideOfEdge(0);
    for (int index = 1; index < count; index++) {
        const float side = sideOfEdge(index);
        if ((first >= 0.0f && side < 0.0f) || (first <= 0.0f && side > 0.0f)) return false;
    }
    return true;
}

// When one polygon lies wholly inside the other no edges cross, hence the point tests in both
// directions.
bool Util::CheckContainPolygons(Points points1, int count1, Points points2, int count2) {
    return AnySegmentsCross(points1, count1, points2, count2, 1) ||
           ContainsAnyPoint(points2, count2, points1, count1) || ContainsAnyPoint(points1, count1, points2, count2);
}

bool Util::CheckHitCylinder(float x, float y, float vx, float vy, float r, float px, float py) {
    const Vec direction{vx, vy};
    const float lengthSq = Dot(direction, direction);
    // A direction of no length names no line, and it would divide by 0 below.
    if (lengthSq == 0.0f) return false;
    const Vec toPoint{px - x, py - y};
    // Taking away the part along the direction leaves the shortest way to the line, which runs on
    // past both ends of the vector. For direction (2, 0) from the origin and the point (5, 3) this
    // is (0, 3), a hit from r = 3 up.
    const Vec across = toPoint - direction * (Dot(toPoint, direction) / lengthSq);
    return Dot(across, across) <= r * r;
}

bool Util::CheckHitCircle(float x1, float y1, float vx1, float vy1, float radius1, float x2, float y2, float vx2,
                          float vy2, float radius2, Vector3D* cross) {
    // Only the relative motion matters: the second circle is held still and given both radii, so
    // the first shrinks to its centre.
    const Vector3D motion(vx1 - vx2, 0.0f, vy1 - vy2);
    return QuorvelMath::CheckHitLineCircle({x1, 0.0f, y1}, motion, {x2, 0.0f, y2}, radius1 + radius2, cross);
}

bool Util::CheckHitLineArc(float x1, float y1, float x2, float y2, float cx, float cy, float cr, float startAngle,
                           float arcAngle, Vector3D* cross) {
    // A negative arc is turned round so that the ends come in rising order, as IsOnArc needs them:
    // start 90 with arc -30 becomes start 60 with sweep 30.
    const float start = std::min(startAngle, startAngle + arcAngle);
    const float sweep = std::min(FastMath::Abs(arcAngle), 360.0f);
    // Guards against a full turn, which longer sweeps are capped to, missing most of the circle: its two ends are one
    // point, so that the test by ends takes it for an arc of no length unless rounding sets them apart the other way.
    if (sweep == 360.0f) return CrossCircle({x1, y1}, {x2, y2}, {cx, cy}, cr, cross, [](Vec) { return true; });

    const auto onCircle = [&](float angle) {
        return Vec{cx + FastMath::Sin(angle) * cr, cy - FastMath::Cos(angle) * cr};
    };
    const Vec first = onCircle(start);
    const Vec last = onCircle(start + sweep);
    return CheckHitLineArc(x1, y1, x2, y2, cx, cy, cr, first.x, first.y, last.x, last.y, cross);
}

// The arc runs from the first end to the second by rising angle, so swapping them selects the rest
// of the circle.
bool Util::CheckHitLineArc(float x1, float y1, float x2, float y2, float cx, float cy, float cr, float arc1x,
                           float arc1y, float arc2x, float arc2y, Vector3D* cross) {
    const Vec start{arc1x - cx, arc1y - cy};
    const Vec end{arc2x - cx, arc2y - cy};
    return CrossCircle({x1, y1}, {x2, y2}, {cx, cy}, cr, cross, [&](Vec point) { return IsOnArc(point, start, end); });
}

// The borders do not count as inside, unlike in the overload for two rectangles, where touching
// borders are a hit.
bool app::ColRect(int x, int y, int left, int top, int right, int bottom) {
    return left < x && x < right && top < y && y < bottom;
}

bool app::ColRect(int left1, int top1, int right1, int bottom1, int left2, int top2, int right2, int bottom2) {
    return right1 >= left2 && bottom1 >= top2 && right2 >= left1 && bottom2 >= top1;
}

bool app::CheckPointInPolygon(int x, int y, const Array<Array<int>>& aPoint) {
    int winding = 0;
    for (int index = 0; index < aPoint.Length(); index++) {
        const Array<int>& from = aPoint[index];
        const Array<int>& to = aPoint[(index + 1) % aPoint.Length()];
        const bool endsBelow = y <= to[1];
        // Edges that do not pass the point's height are skipped, level ones among them, so the
        // division below never has a divisor of 0.
        if ((y <= from[1]) == endsBelow) continue;

        // With both ends on one side of x either end gives the same answer as the true crossing.
        // Otherwise it is worked out: for the edge (0, 0) to (10, 10) and the point (3, 5) it is
        // 5, so the edge counts.
        const bool endsOnOneSide = (x <= from[0]) == (x <= to[0]);
        const int crossing =
            endsOnOneSide ? from[0] : from[0] + Div((y - from[1]) * (to[0] - from[0]), to[1] - from[1]);
        if (x <= crossing) winding += endsBelow ? 1 : -1;
    }
    return winding != 0;
}

}  // namespace game
