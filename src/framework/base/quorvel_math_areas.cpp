// Hit tests of points and areas.
#include "framework/base/quorvel_math.h"

namespace quorvel::QuorvelMath {
namespace {

// Decides whether points, circles, boxes, triangles, rectangles and convex polygons touch. The
// public overloads mostly unpack their arguments and hand over to a few shared helpers, so the int
// and float forms of a test follow one edge rule. Overloads on Vector3D first turn their points
// into PointF. Nothing is stored, so the calls may come in any order.
template <class T>
bool IsStrictlyInside(T x, T y, T rcx, T rcy, T rcw, T rch) {
    return rcx < x && x < rcx + rcw && rcy < y && y < rcy + rch;
}

// Inclusive on all sides: a rectangle at x 0 with width 10 meets one at x 10, since 0 + 10 >= 10.
template <class T>
bool RectanglesMeet(T x1, T y1, T w1, T h1, T x2, T y2, T w2, T h2) {
    return x1 + w1 >= x2 && x2 + w2 >= x1 && y2 + h2 >= y1 && y1 + h1 >= y2;
}

// Comparing squares spares the root and keeps the rim inside: points 5 apart with a distance of 5
// give 25 <= 25. Squaring also drops the sign of `distance`.
bool IsWithin(const PointF& a, const PointF& b, float distance) {
    return (b - a).Length2() <= distance * distance;
}

template <class Vertex>
bool ConvexPolygonContains(std::span<const Vertex> vertices, const PointF& point) {
    const auto sideOfEdge = [&](size_t i) {
        const PointF start(vertices[i]);
        // The remainder closes the polygon, joining the last vertex to the first.
        const PointF end(vertices[(i + 1) % vertices.size()]);
        return (point - start).Cross(start - end);
    };

    // Has to come before the first edge is read, because an empty span has no vertex 0 and the
    // remainder would divide by 0.
    if (vertices.empty()) return true;
    const float first = sideOfEdge(0);
    for (size_t i = 1; i < vertices.size(); i++) {
        const float side = sideOfEdge(i);
        // Every edge must see the point on the same side as the first edge does, whichever side
        // that is. A point on a later edge gives side 0 and passes. A point on the first edge
        // gives first = 0, and then any side other than 0 rejects it.
        if ((first >= 0.0f && side < 0.0f) || (first <= 0.0f && side > 0.0f)) return false;
    }
    return true;
}

}  // namespace

bool CheckHitPointRect(int x, int y, int rcx, int rcy, int rcw, int rch) {
    return IsStrictlyInside(x, y, rcx, rcy, rcw, rch);
}

bool CheckHitPointRect(float x, float y, float rcx, float rcy, float rcw, float rch) {
    return IsStrictlyInside(x, y, rcx, rcy, rcw, rch);
}

bool CheckHitPointRect(const Point& p, const Rect& rc) {
    return IsStrictlyInside(p.X, p.Y, rc.X, rc.Y, rc.Width, rc.Height);
}

bool CheckHitPointRect(const PointF& p, const RectF& rc) {
    return IsStrictlyInside(p.X, p.Y, rc.X, rc.Y, rc.Width, rc.Height);
}

bool CheckHitPointCircle(const Vector3D& pos1, const Vector3D& pos2, float r) {
    return IsWithin(PointF(pos1), PointF(pos2), r);
}

bool CheckHitPointCircle(const PointF& p, const CircleF& circle) {
    return IsWithin(p, circle.Position, circle.Radius);
}

bool CheckHitCircle(const Vector3D& pos1, float rad1, const Vector3D& pos2, float rad2) {
    return IsWithin(PointF(pos1), PointF(pos2), rad1 + rad2);
}

bool CheckHitCircle(const CircleF& c1, const CircleF& c2) {
    return IsWithin(c1.Position, c2.Position, c1.Radius + c2.Radius);
}

bool CheckHitPointBox(const Vector3D& point, const Vector3D& min, const Vector3D& max) {
    return CheckHitPointBox(PointF(point), PointF(min), PointF(max));
}

bool CheckHitPointBox(const PointF& point, const PointF& min, const PointF& max) {
    // The member pointer lets one test serve all three axes. Each `min` must not exceed its `max`,
    // or no point passes.
    const auto isBetween = [&](float PointF::*axis) { return min.*axis <= point.*axis && point.*axis <= max.*axis; };
    return isBetween(&PointF::X) && isBetween(&PointF::Y) && isBetween(&PointF::H);
}

bool CheckHitPointTriangle(const Vector3D& p, const Vector3D& v1, const Vector3D& v2, const Vector3D& v3) {
    return CheckHitPointTriangle(PointF(p), PointF(v1), PointF(v2), PointF(v3));
}

bool CheckHitPointTriangle(const PointF& p, const PointF& v1, const PointF& v2, const PointF& v3) {
    const PointF a = v1 - p;
    const PointF b = v2 - p;
    const PointF c = v3 - p;
    const float ca = c.Cross(a);
    const float ab = a.Cross(b);
    const float bc = b.Cross(c);
    // Equal signs mean that the corners run round `p` in one direction; 0 is allowed so that edges
    // count. For (0, 0), (4, 0), (0, 4) and p = (1, 1) the products have sizes 4, 4 and 8 and
    // share one sign.
    return (ca >= 0.0f && ab >= 0.0f && bc >= 0.0f) || (ca <= 0.0f && ab <= 0.0f && bc <= 0.0f);
}

bool CheckHitRect(int x1, int y1, int w1, int h1, int x2, int y2, int w2, int h2) {
    return RectanglesMeet(x1, y1, w1, h1, x2, y2, w2, h2);
}

bool CheckHitRect(float x1, float y1, float w1, float h1, float x2, float y2, float w2, float h2) {
    return RectanglesMeet(x1, y1, w1, h1, x2, y2, w2, h2);
}

bool CheckHitRect(const Array<int>& rect1, const Array<int>& rect2) {
    // Both arrays need at least four elements.
    return RectanglesMeet(rect1[0], rect1[1], rect1[2], rect1[3], rect2[0], rect2[1], rect2[2], rect2[3]);
}

bool CheckHitRect(const RectF& rect1, const RectF& rect2) {
    return RectanglesMeet(rect1.X, rect1.Y, rect1.Width, rect1.Height, rect2.X, rect2.Y, rect2.Width, rect2.Height);
}

bool IsContainPoint(std::span<const Vector3D> v, float x, float z) {
    return ConvexPolygonContains(v, {x, z, 0.0f});
}

bool IsContainPoint(std::span<const PointF> v, float x, float z) {
    return ConvexPolygonContains(v, {x, z, 0.0f});
}

}  // namespace quorvel::QuorvelMath
