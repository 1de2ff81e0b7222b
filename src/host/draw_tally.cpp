/*
 * Measures what a draw covers by mapping its triangles to target pixels, cutting them to the
 * target and the scissor, and adding up the areas left. TallyDraw takes the corners quad by quad;
 * CoverOf gives the bounds and area of one triangle, and the two pieces of a quad are merged into
 * one entry of the current tally. A quad with no area left only raises the culled count.
 * SetDrawTally must have set a tally first, or TallyDraw returns at once.
 */
#include "host/draw_tally.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <span>

namespace host {
namespace {

// Not owned: the tally must stay alive until another one or null takes its place.
DrawTally* currentTally = nullptr;

struct Point {
    float x;
    float y;
};

/// A rectangle of the target, in pixels, y from the bottom.
struct Box {
    float left;
    float bottom;
    float right;
    float top;

    // Written as a negation so that a NaN side makes the box empty too. Boxes that lie apart come
    // out of Intersect with their sides crossed, which counts as empty here.
    bool IsEmpty() const { return !(left < right && bottom < top); }
};

Box BoundsOf(const std::span<const Point> points) {
    Box box{points[0].x, points[0].y, points[0].x, points[0].y};
    for (const Point& point : points.subspan(1)) {
        box = {std::min(box.left, point.x), std::min(box.bottom, point.y), std::max(box.right, point.x),
               std::max(box.top, point.y)};
    }
    return box;
}

Box Intersect(const Box& a, const Box& b) {
    return {std::max(a.left, b.left), std::max(a.bottom, b.bottom), std::min(a.right, b.right), std::min(a.top, b.top)};
}

Box Unite(const Box& a, const Box& b) {
    // An empty box must not count, or the zero box that a quad starts from would stretch its
    // bounds to the origin.
    if (a.IsEmpty()) return b;
    if (b.IsEmpty()) return a;
    return {std::min(a.left, b.left), std::min(a.bottom, b.bottom), std::max(a.right, b.right), std::max(a.top, b.top)};
}

float AreaOf(std::span<const Point> polygon) {
    float twice = 0.0f;
    for (size_t i = 0; i < polygon.size(); i++) {
        const Point& from = polygon[i];
        const Point& to = polygon[(i + 1) % polygon.size()];
        // The shoelace sum gives twice the signed area, so the order of the corners only changes
        // the sign: (0,0), (4,0), (0,2) adds up to 8, an area of 4.
        twice += from.x * to.y - to.x * from.y;
    }
    return std::abs(twice) / 2.0f;
}

/// A triangle cut by the four sides of a box has at most seven corners.
using Polygon = std::vector<Point>;

/// Keeps the part of `polygon` on the inner side of one side of the box: `inside` tells whether a point is, and
/// `crossing` where the edge between two points meets the side.
template <class Inside, class Crossing>
Polygon ClipBy(const Polygon& polygon, Inside inside, Crossing crossing) {
    Polygon kept;
    for (size_t i = 0; i < polygon.size(); i++) {
        const Point& from = polygon[i];
        const Point& to = polygon[(i + 1) % polygon.size()];
        if (inside(from)) kept.push_back(from);
        // Cut by x <= 2, the triangle (0,0), (4,0), (0,4) becomes (0,0), (2,0), (2,2), (0,4). The
        // two points lie on different sides here, so the divisor in `crossing` is not zero.
        if (inside(from) != inside(to)) kept.push_back(crossing(from, to));
    }
    return kept;
}

Polygon ClipToBox(Polygon polygon, const Box& box) {
    const auto atX = [](float x) {
        return [x](const Point& a, const Point& b) { return Point{x, a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x)}; };
    };
    const auto atY = [](float y) {
        return [y](const Point& a, const Point& b) { return Point{a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y), y}; };
    };
    polygon = ClipBy(
        polygon, [&](const Point& p) { return p.x >= box.left; }, atX(box.left));
    polygon = ClipBy(
        polygon, [&](const Point& p) { return p.x <= box.right; }, atX(box.right));
    polygon = ClipBy(
        polygon, [&](const Point& p) { return p.y >= box.bottom; }, atY(box.bottom));
    return ClipBy(
        polygon, [&](const Point& p) { return p.y <= box.top; }, atY(box.top));
}

/// The covered part of one triangle: its bounds within the box, and its area.
struct Piece {
    Box bounds{0.0f, 0.0f, 0.0f, 0.0f};
    float area = 0.0f;
};

Piece CoverOf(const std::array<Point, 3>& triangle, const Box& box) {
    const Box bounds = BoundsOf(triangle);
    if (Intersect(bounds, box).IsEmpty()) return {};
    const bool within =
        bounds.left >= box.left && bounds.right <= box.right && bounds.bottom >= box.bottom && bounds.top <= box.top;
    // A triangle wholly inside would come out of the clipping unchanged, so the vectors are
    // spared.
    if (within) return {bounds, AreaOf(triangle)};
    const Polygon clipped = ClipToBox({triangle.begin(), triangle.end()}, box);
    if (clipped.size() < 3) return {};
    return {BoundsOf(clipped), AreaOf(clipped)};
}

}  // namespace

void SetDrawTally(DrawTally* tally) {
    currentTally = tally;
}

bool IsTallying() {
    return currentTally != nullptr;
}

void TallyDraw(const DrawCall& call, int targetWidth, int targetHeight, bool sent, bool blended) {
    if (currentTally == nullptr || call.primitive == Primitive::Lines) return;
    DrawTally& tally = *currentTally;
    const auto start = std::chrono::steady_clock::now();

    Box box{0.0f, 0.0f, static_cast<float>(targetWidth), static_cast<float>(targetHeight)};
    if (call.scissor) {
        const PixelRect& scissor = *call.scissor;
        // The scissor's y counts from the top: on a target 100 high, y 10 and height 20 give
        // bottom 70 and top 90.
        const auto bottom = static_cast<float>(targetHeight - scissor.y - scissor.height);
        box = Intersect(box, {static_cast<float>(scissor.x), bottom, static_cast<float>(scissor.x + scissor.width),
                              bottom + static_cast<float>(scissor.height)});
    }
    const size_t corners = call.indices.empty() ? call.vertices.size() : call.indices.size();
    const auto pointAt = [&](size_t corner) {
        const Vertex& vertex = call.vertices[call.indices.empty() ? corner : call.indices[corner]];
        const Vector3 point = call.matrix.MultiplyPoint({vertex.x, vertex.y, vertex.z});
        return Point{point.x, point.y};
    };
    // A quad is two triangles: over four corners (0 1 2, 0 2 3), as OpenGL is handed them, or over six as they are
    // listed; a lone triangle at the end of a list counts as a quad.
    const bool quads = call.primitive == Primitive::Quads;
    const size_t cornersOfQuad = quads ? 4 : 6;
    for (size_t first = 0; first + (quads ? 4 : 3) <= corners; first += cornersOfQuad) {
        const std::array<std::array<size_t, 3>, 2> triangles =
            quads ? std::array<std::array<size_t, 3>, 2>{{{first, first + 1, first + 2}, {first, first + 2, first + 3}}}
                  : std::array<std::array<size_t, 3>, 2>{
                        {{first, first + 1, first + 2}, {first + 3, first + 4, first + 5}}};
        // Nine listed corners make a pair and then a lone triangle, since 6 + 6 > 9; the second
        // entry of `triangles` then points past the end and must not be read.
        const size_t count = quads || first + 6 <= corners ? 2 : 1;
        Piece quad{{0.0f, 0.0f, 0.0f, 0.0f}, 0.0f};
        // A draw that was not sent skips this loop, keeps area 0 and so counts as culled.
        for (size_t t = 0; sent && t < count; t++) {
            const auto& [a, b, c] = triangles[t];
            const Piece piece = CoverOf({pointAt(a), pointAt(b), pointAt(c)}, box);
            if (piece.area <= 0.0f) continue;
            quad = {Unite(quad.bounds, piece.bounds), quad.area + piece.area};
        }
        // The negation also counts a NaN area as culled.
        if (!(quad.area > 0.0f)) {
            tally.culledQuads++;
            continue;
        }
        tally.drawn.push_back(
            {quad.bounds.right - quad.bounds.left, quad.bounds.top - quad.bounds.bottom, quad.area, blended});
    }
    tally.seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace host
