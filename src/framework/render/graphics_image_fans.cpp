// Pictures drawn as polygons: tiled by wrapping, or cut to a pie shape.
#include <algorithm>
#include <cmath>

#include "framework/base/fast_math.h"
#include "framework/base/quorvel_math.h"
#include "framework/render/graphics_internal.h"
#include "framework/render/image.h"

namespace quorvel {
namespace {

using host::Vector2;

constexpr float FULL_TURN = 360;
/// The centre, the two ends of the arc and the four corners.
constexpr size_t FAN_POINTS_MAX = 7;

struct FanPoint {
    Vector2 position;
    Vector2 texel;
    /// Counter-clockwise from the start of the arc.
    float angle = 0;
};

Vector2 CentreOf(const RectangleF& rect) {
    return {rect.left + rect.Width() / 2, rect.top + rect.Height() / 2};
}

/// Where the line of a ray meets the line of the side (or else the top or bottom) that the ray points at.
Vector2 CrossEdge(Vector2 from, Vector2 direction, const RectangleF& rect, bool side) {
    const float x = direction.x < 0 ? rect.left : rect.right;
    const float y = direction.y < 0 ? rect.top : rect.bottom;
    const RectangleF edge = side ? RectangleF(x, rect.top, x, rect.bottom) : RectangleF(rect.left, y, rect.right, y);
    Vector2 cross;
    QuorvelMath::GetCrossLine(from.x, from.y, from.x + direction.x, from.y + direction.y, edge.left, edge.top,
                              edge.right, edge.bottom, cross.x, cross.y);
    return cross;
}

/// The point where a ray from the centre leaves the picture.
std::optional<FanPoint> FindRimPoint(float angle, const RectangleF& screen, const RectangleF& source) {
    constexpr float TOLERANCE = 0.5f;
    constexpr float TEXEL_BIAS = 0.01f;
    const Vector2 direction{FastMath::Cos(angle), -FastMath::Sin(angle)};
    const Vector2 texelCentre{CentreOf(source).x - TEXEL_BIAS, CentreOf(source).y - TEXEL_BIAS};
    for (const bool side : {true, false}) {
        if ((side ? direction.x : direction.y) == 0) continue;
        const Vector2 cross = CrossEdge(CentreOf(screen), direction, screen, side);
        if (QuorvelMath::CheckHitPointRect(cross.x, cross.y, screen.left - TOLERANCE, screen.top - TOLERANCE,
                                           screen.Width() + 2 * TOLERANCE, screen.Height() + 2 * TOLERANCE)) {
            return FanPoint{cross, CrossEdge(texelCentre, direction, source, side)};
        }
    }
    return std::nullopt;
}

/// The centre, then the rim from `start` to `end`; ends that coincide make the full turn.
std::span<const FanPoint> BuildFan(std::array<FanPoint, FAN_POINTS_MAX>& fan, const FanPoint& start,
                                   const FanPoint& end, const RectangleF& screen, const RectangleF& source) {
    const Vector2 centre = CentreOf(screen);
    const auto heading = [&](Vector2 point) { return QuorvelMath::VecToAngle(point.x - centre.x, point.y - centre.y); };
    const float startHeading = heading(start.position);
    const float endAngle = heading(end.position) - startHeading;

    size_t count = 0;
    fan[count++] = {centre, CentreOf(source)};
    fan[count++] = start;
    const Graphics::Quad corners = CornersOf(screen);
    const Graphics::Quad texels = CornersOf(source);
    for (size_t i = 0; i < corners.size(); ++i) {
        const Vector2 corner{corners[i].x, corners[i].y};
        const float angle = heading(corner) - startHeading;
        const bool outside = endAngle > 0 ? angle < 0 || angle > endAngle : angle < 0 && angle > endAngle;
        if (!outside) fan[count++] = {corner, {texels[i].x, texels[i].y}, angle < 0 ? angle + FULL_TURN : angle};
    }
    std::ranges::sort(std::span(fan).subspan(2, count - 2), {}, &FanPoint::angle);
    fan[count++] = end;
    return std::span(fan).first(count);
}

void DrawFan(Graphics& g, const Ref<Image>& image, std::span<const FanPoint> fan, const std::array<float, 2>& pivot) {
    static constexpr std::array TRIANGLES = {0, 1, 2, 0, 2, 3, 0, 3, 4, 0, 4, 5, 0, 5, 6};
    std::array<float, 3 * FAN_POINTS_MAX> positions{};
    std::array<float, 2 * FAN_POINTS_MAX> texels{};
    for (size_t i = 0; i < fan.size(); ++i) {
        positions[3 * i] = fan[i].position.x;
        positions[3 * i + 1] = fan[i].position.y;
        texels[2 * i] = fan[i].texel.x;
        texels[2 * i + 1] = fan[i].texel.y;
    }
    g.DrawPolygons(image, std::span(positions).first(3 * fan.size()), texels, {},
                   std::span(TRIANGLES).first(3 * (fan.size() - 2)), pivot);
}

}  // namespace

void Graphics::DrawImageRepeat(const Ref<Image>& image, float x, float y, int sx, int sy, int width, int height) {
    if (!IsPresent(image)) return;
    image->CheckUse();
    image->SetWrapMode(true);
    const RectangleF to = RectangleF::FromSize(x, y, width, height);
    const RectangleF from = RectangleF::FromSize(sx, sy, width, height);
    std::array<float, 12> positions = {to.left,  to.top,    0, to.right, to.top,    0,
                                       to.right, to.bottom, 0, to.left,  to.bottom, 0};
    const std::array texels = {from.left,  from.top,    from.right, from.top,
                               from.right, from.bottom, from.left,  from.bottom};
    DrawPolygons(image, positions, texels, {}, QUAD_INDICES);
}

void Graphics::DrawImageArc(const Ref<Image>& image, float x, float y, float startAngle, float arcAngle) {
    if (!IsPresent(image)) return;
    image->CheckUse();
    DrawImageArc(image, x, y, 0, 0, image->width_, image->height_, startAngle, arcAngle);
}

void Graphics::DrawImageArc(const Ref<Image>& image, float x, float y, int sx, int sy, int width, int height,
                            float startAngle, float arcAngle) {
    constexpr float SWEEP_MIN = 0.1f;
    if (!IsPresent(image)) return;
    image->CheckUse();
    const float sweep = std::min(std::abs(arcAngle), FULL_TURN);
    if (sweep < SWEEP_MIN) return;
    float from = arcAngle < 0 ? startAngle + arcAngle : startAngle;
    // Raised by whole turns until not negative, in one step: the remainder is exact, so a start on a whole negative
    // turn becomes 0, and an angle too large to move by a turn cannot hold the draw in a loop.
    if (from < 0) {
        from = std::fmod(from, FULL_TURN);
        from = from < 0 ? from + FULL_TURN : 0.0f;
    }

    const RectangleF screen = Expanded(RectangleF::FromSize(x, y, width, height));
    const RectangleF source = RectangleF::FromSize(sx, sy, width, height);
    const std::optional<FanPoint> start = FindRimPoint(from, screen, source);
    const std::optional<FanPoint> end = FindRimPoint(from + std::fmod(sweep, FULL_TURN), screen, source);
    if (!start || !end) return;

    std::array<FanPoint, FAN_POINTS_MAX> storage;
    DrawFan(*this, image, BuildFan(storage, *start, *end, screen, source), {x, y});
}

}  // namespace quorvel
