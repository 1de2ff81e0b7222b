#include "host/draw_coverage.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace host {
namespace {

/// How far beyond the corners that are worked out here a covered pixel centre may lie. The rasteriser snaps vertices
/// to a fraction of a pixel, and the vertex stage rounds a little differently from this code: a few units in the last
/// place of the largest term that it adds up. A line is a pixel wide and may reach half a pixel beyond its ends.
constexpr float TRIANGLE_SLACK = 1.0f / 16.0f;
constexpr float LINE_SLACK = 1.0f + TRIANGLE_SLACK;
constexpr float RELATIVE_SLACK = 1.0f / (1 << 18);

bool IsEmpty(const PixelRect& rect) {
    return rect.width <= 0 || rect.height <= 0;
}

PixelRect Intersect(const PixelRect& a, const PixelRect& b) {
    const int left = std::max(a.x, b.x);
    const int bottom = std::max(a.y, b.y);
    const int right = std::min(a.x + a.width, b.x + b.width);
    const int top = std::min(a.y + a.height, b.y + b.height);
    return {left, bottom, std::max(right - left, 0), std::max(top - bottom, 0)};
}

/// The least and the most that one coordinate of the transformed box takes, and the largest sum of the magnitudes of
/// the terms that make it.
struct Extent {
    float low;
    float high;
    float reach;
};

Extent AlongAxis(const Matrix4& matrix, int axis, const Vector3& low, const Vector3& high) {
    const float offset = matrix.m[12 + axis];
    Extent extent{offset, offset, std::abs(offset)};
    const std::array<std::array<float, 2>, 3> ends{{{low.x, high.x}, {low.y, high.y}, {low.z, high.z}}};
    for (int input = 0; input < 3; input++) {
        const float factor = matrix.m[input * 4 + axis];
        const float first = factor * ends[input][0];
        const float second = factor * ends[input][1];
        extent.low += std::min(first, second);
        extent.high += std::max(first, second);
        extent.reach += std::max(std::abs(first), std::abs(second));
    }
    return extent;
}

/// The start and the length of the run of pixels in [limitStart, limitEnd) whose centres lie within the extent, widened
/// by `slack` on both sides.
std::array<int, 2> CentresWithin(const Extent& extent, float slack, int limitStart, int limitEnd) {
    const auto clamp = [&](float value) {
        return std::clamp(value, static_cast<float>(limitStart - 1), static_cast<float>(limitEnd + 1));
    };
    const int first = static_cast<int>(clamp(std::ceil(extent.low - slack - 0.5f)));
    const int end = static_cast<int>(clamp(std::floor(extent.high + slack - 0.5f))) + 1;
    const int start = std::max(first, limitStart);
    return {start, std::max(std::min(end, limitEnd) - start, 0)};
}

/// What a draw call's vertices span on its target.
struct Span {
    /// The pixels of the target within the scissor, y from the bottom.
    PixelRect bounds;
    Extent across;
    Extent up;
    /// How far beyond the worked-out corners a covered pixel centre may lie.
    float slack;
    /// False when a vertex or the matrix is not finite: then any pixel may be covered.
    bool finite;
};

std::optional<Span> SpanOf(const DrawCall& call, int targetWidth, int targetHeight) {
    PixelRect bounds{0, 0, targetWidth, targetHeight};
    if (call.scissor) {
        const PixelRect& scissor = *call.scissor;
        bounds =
            Intersect(bounds, {scissor.x, targetHeight - scissor.y - scissor.height, scissor.width, scissor.height});
    }
    if (IsEmpty(bounds) || call.vertices.empty()) return std::nullopt;

    Vector3 low{call.vertices.front().x, call.vertices.front().y, call.vertices.front().z};
    Vector3 high = low;
    // Any NaN or infinity makes the sum one too, where the comparisons would pass over it.
    float sum = 0.0f;
    for (const Vertex& vertex : call.vertices) {
        low = {std::min(low.x, vertex.x), std::min(low.y, vertex.y), std::min(low.z, vertex.z)};
        high = {std::max(high.x, vertex.x), std::max(high.y, vertex.y), std::max(high.z, vertex.z)};
        sum += vertex.x + vertex.y + vertex.z;
    }
    const Extent across = AlongAxis(call.matrix, 0, low, high);
    const Extent up = AlongAxis(call.matrix, 1, low, high);
    const float reach = std::max({across.reach, up.reach, static_cast<float>(std::max(targetWidth, targetHeight))});
    const bool finite = std::isfinite(sum + reach + across.low + across.high + up.low + up.high);
    const float slack = (call.primitive == Primitive::Lines ? LINE_SLACK : TRIANGLE_SLACK) + reach * RELATIVE_SLACK;
    return Span{bounds, across, up, slack, finite};
}

/// True when a primitive whose corners span [low, high] may cover the centre of a pixel of `covered`.
bool MayCover(const Vector2& low, const Vector2& high, float slack, const PixelRect& covered) {
    constexpr float CENTRE = 0.5f;
    return high.x + slack >= static_cast<float>(covered.x) + CENTRE &&
           low.x - slack <= static_cast<float>(covered.x + covered.width) - CENTRE &&
           high.y + slack >= static_cast<float>(covered.y) + CENTRE &&
           low.y - slack <= static_cast<float>(covered.y + covered.height) - CENTRE;
}

}  // namespace

std::optional<Coverage> CoverageOf(const DrawCall& call, int targetWidth, int targetHeight) {
    const std::optional<Span> span = SpanOf(call, targetWidth, targetHeight);
    if (!span) return std::nullopt;
    const PixelRect& bounds = span->bounds;
    if (!span->finite) return Coverage{bounds, span->slack, false};
    const auto [x, width] = CentresWithin(span->across, span->slack, bounds.x, bounds.x + bounds.width);
    const auto [y, height] = CentresWithin(span->up, span->slack, bounds.y, bounds.y + bounds.height);
    const PixelRect covered{x, y, width, height};
    if (IsEmpty(covered)) return std::nullopt;
    return Coverage{covered, span->slack, true};
}

std::optional<PixelRect> CoveredPixels(const DrawCall& call, int targetWidth, int targetHeight) {
    const std::optional<Coverage> coverage = CoverageOf(call, targetWidth, targetHeight);
    if (!coverage) return std::nullopt;
    return coverage->pixels;
}

bool DropUncovering(const DrawCall& call, const Coverage& coverage, std::vector<Vertex>& keptVertices) {
    if (call.primitive == Primitive::Lines || !coverage.finite) return false;
    const bool indexed = !call.indices.empty();
    const size_t corners = indexed ? call.indices.size() : call.vertices.size();
    const size_t cornersEach = call.primitive == Primitive::Quads ? 4 : 3;
    const std::array<float, 16>& m = call.matrix.m;
    const auto keep = [&](size_t first) {
        for (size_t corner = first; corner < first + cornersEach; corner++) {
            keptVertices.push_back(call.vertices[indexed ? call.indices[corner] : corner]);
        }
    };
    // Without turning or depth in the matrix, each coordinate on the target follows its own in the vertices, in the
    // same order or the reverse (rounding keeps the order), so only the extremes need transforming: the same bounds
    // for a quarter of the work, in the scenes that hand over thousands of quads.
    const bool upright = m[1] == 0.0f && m[4] == 0.0f && m[8] == 0.0f && m[9] == 0.0f;
    const auto across = [&](float x) { return m[0] * x + m[12]; };
    const auto up = [&](float y) { return m[5] * y + m[13]; };
    keptVertices.clear();
    bool dropped = false;
    for (size_t first = 0; first + cornersEach <= corners; first += cornersEach) {
        Vector2 low{INFINITY, INFINITY};
        Vector2 high{-INFINITY, -INFINITY};
        for (size_t corner = first; corner < first + cornersEach; corner++) {
            const uint32_t index = indexed ? call.indices[corner] : static_cast<uint32_t>(corner);
            if (index >= call.vertices.size()) return false;
            const Vertex& v = call.vertices[index];
            const float x = upright ? v.x : m[0] * v.x + m[4] * v.y + m[8] * v.z + m[12];
            const float y = upright ? v.y : m[1] * v.x + m[5] * v.y + m[9] * v.z + m[13];
            low = {std::min(low.x, x), std::min(low.y, y)};
            high = {std::max(high.x, x), std::max(high.y, y)};
        }
        if (upright) {
            const float left = across(low.x);
            const float right = across(high.x);
            const float bottom = up(low.y);
            const float top = up(high.y);
            low = {std::min(left, right), std::min(bottom, top)};
            high = {std::max(left, right), std::max(bottom, top)};
        }
        const bool covers = MayCover(low, high, coverage.slack, coverage.pixels);
        // Nothing is copied until the first primitive is dropped: most draws lose none.
        if (!covers && !dropped) {
            dropped = true;
            for (size_t before = 0; before < first; before += cornersEach) {
                keep(before);
            }
        }
        if (covers && dropped) keep(first);
    }
    return dropped;
}

}  // namespace host
