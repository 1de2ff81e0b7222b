// Rectangles, lines, arcs, triangles and indexed triangle lists.
#include <algorithm>
#include <cmath>
#include <limits>

#include "framework/base/fast_math.h"
#include "framework/base/profiler.h"
#include "framework/base/quorvel_math.h"
#include "framework/render/canvas_paint.h"
#include "framework/render/graphics_internal.h"
#include "framework/render/image.h"

namespace quorvel {
namespace {

using host::Vector2;
using host::Vector3;

constexpr float FULL_TURN = 360;
constexpr std::array TRIANGLE_INDICES = {0, 1, 2};

/// Storage that every shape reuses, so that drawing allocates nothing.
struct Scratch {
    std::vector<float> angles;  ///< The segment ends of an arc.
    /// The corners of a shape in the caller's coordinates, for `FillRect_Vertices`, `DrawRect_Vertices1` and
    /// `DrawRect_Vertices2`, `DrawLine_Vertices`, `fillArcPoints` and `FillTriangle_tmp1` to `FillTriangle_tmp3`.
    std::vector<Vector3> points;
    std::vector<int> indices;  ///< For `addIndiciesBuffer`, holding a whole arc's indices at once.
    /// For `DrawPolygon_VertexBuffer` and `DrawPolygon_TexCoordBuffer`, each vertex with its texture coordinates, and
    /// `DrawPolygon_Pt`.
    std::vector<host::Vertex> vertices;
    std::vector<host::Color> colors;  ///< For `DrawPolygon_ColorBuffer`; one entry stands for every vertex.
} scratch;

struct Ellipse {
    Vector3 PointAt(float angle, float inset = 0) const {
        return {centre.x + (radius.x - inset) * FastMath::Cos(angle),
                centre.y - (radius.y - inset) * FastMath::Sin(angle)};
    }

    Vector2 centre;
    Vector2 radius;
};

Ellipse EllipseIn(float x, float y, float width, float height) {
    return {{x + width / 2, y + height / 2}, {width / 2, height / 2}};
}

/// The ascending angles that cut an arc into segments. The inner ones are multiples of `step`, so that an arc does not
/// shimmer as it grows.
std::span<const float> SweepAngles(float startAngle, float arcAngle, float step) {
    const float arc = std::clamp(arcAngle, -FULL_TURN, FULL_TURN);
    float start = std::fmod(startAngle, FULL_TURN);
    if (start < 0) start += FULL_TURN;
    if (arc < 0) start += arc;
    const float end = start + std::abs(arc);

    scratch.angles.assign(1, start);
    for (float next = step + step * std::trunc((start + step) / step); scratch.angles.back() < end; next += step) {
        scratch.angles.push_back(std::min(next, end));
    }
    return scratch.angles;
}

/// Larger ellipses get finer segments. The count is bounded so that the sweep always reaches its end: below by 1, since
/// a negative box gives a step of zero or below, and above by the finest step that still moves every angle of a sweep
/// on, which only a huge box reaches and no box on a screen comes near.
float BandStep(float width, float height) {
    // The spacing of floats from 512 to 1024, above every angle of a sweep, which ends below two turns.
    constexpr float ANGLE_SPACING = std::numeric_limits<float>::epsilon() * 512;
    constexpr int SEGMENTS_MAX = static_cast<int>(FULL_TURN / ANGLE_SPACING);
    const int segments = ToInt(((width + height) * 2 / 50 + 1) * 8 + 8);
    return FULL_TURN / std::clamp(segments, 1, SEGMENTS_MAX);
}

Vector3 Shifted(Vector2 point, Vector2 shift) {
    return {point.x + shift.x, point.y + shift.y};
}

std::optional<Vector2> Crossing(const std::array<Vector2, 2>& a, const std::array<Vector2, 2>& b) {
    std::array<float, 2> cross{};
    if (!QuorvelMath::CheckHitLine(a[0].x, a[0].y, a[1].x, a[1].y, b[0].x, b[0].y, b[1].x, b[1].y, cross)) return {};
    return Vector2{cross[0], cross[1]};
}

/// The top-left of the vertices' bounds, before the expansion that pictures are given.
Vector2 DefaultPivot(std::span<const float> positions) {
    Vector2 corner{At(positions, 0), At(positions, 1)};
    for (size_t i = 0; i + 2 < positions.size(); i += 3) {
        corner = {std::min(corner.x, positions[i]), std::min(corner.y, positions[i + 1])};
    }
    return {corner.x + Graphics::GetImageExpand() / 2, corner.y + Graphics::GetImageExpand() / 2};
}

void MapTexture(std::span<host::Vertex> vertices, std::span<const float> texCoords, const TextureSource& source) {
    const host::Texture& texture = *source.texture->image_;
    const auto width = static_cast<float>(texture.GetWidth());
    const auto height = static_cast<float>(texture.GetHeight());
    for (int i = 0; i < std::ssize(vertices); ++i) {
        vertices[i].u = (At(texCoords, 2 * i) + source.x) / width;
        vertices[i].v = (height - (At(texCoords, 2 * i + 1) + source.y)) / height;
    }
}

/// The texture pixels that the triangles cover, each triangle's truncated.
int TexturedArea(std::span<const host::Vertex> vertices, std::span<const int> indices, const host::Texture& texture) {
    const auto width = static_cast<float>(texture.GetWidth());
    const auto height = static_cast<float>(texture.GetHeight());
    int area = 0;
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        const host::Vertex& a = vertices[indices[i]];
        const host::Vertex& b = vertices[indices[i + 1]];
        const host::Vertex& c = vertices[indices[i + 2]];
        area += ToInt(QuorvelMath::GetTriangleArea(a.u, a.v, b.u, b.v, c.u, c.v) * width * height);
    }
    return area;
}

std::span<const host::Color> VertexColors(std::span<const int> colors, int vertexCount, int fallback) {
    if (colors.empty()) {
        scratch.colors.assign(1, Graphics::ArgbToColor(fallback));
        return scratch.colors;
    }
    scratch.colors.clear();
    for (int i = 0; i < vertexCount; ++i) {
        scratch.colors.push_back(Graphics::ArgbToColor(At(colors, i)));
    }
    return scratch.colors;
}

}  // namespace

/// Draws `points`, given in the caller's coordinates, in the current colour.
void Graphics::SubmitShape(const char* logName, std::span<const Vector3> points, std::span<const int> indices,
                           bool hairlines) {
    UpdateGLClip();
    scratch.vertices.clear();
    for (const Vector3& point : points) {
        const auto [x, y] = GetTransPointGL(point.x, point.y);
        scratch.vertices.push_back({x, y});
    }
    const std::array color = {ArgbToColor(color_)};
    Submit({.logName = logName,
            .vertices = scratch.vertices,
            .indices = indices,
            .colors = color,
            .kind = hairlines ? host::Primitive::Lines : host::Primitive::Triangles});
    NoteShapeDrawn();
}

void Graphics::FillRect(float x, float y, float width, float height) {
    const RenderMatrixScope pivot(*this, x, y);
    SubmitShape("* FillRect", CornersOf(RectangleF::FromSize(x, y, width, height)), QUAD_INDICES);
}

void Graphics::FillClipRect(float x, float y, float width, float height) {
    std::array<host::Vertex, 4> vertices;
    std::ranges::transform(GetTransRectGL(RectangleF::FromSize(x, y, width, height), false), vertices.begin(),
                           [](const Vector3& corner) {
                               return host::Vertex{corner.x, corner.y};
                           });
    Submit({.logName = "* FillClipRect",
            .vertices = vertices,
            .indices = QUAD_INDICES,
            .colors = {&host::COLOR_WHITE, 1}});
}

void Graphics::DrawRect(float x, float y, float width, float height) {
    static constexpr std::array FRAME_INDICES = {0, 1, 5, 0, 5, 4, 1, 2, 6, 1, 6, 5,
                                                 2, 3, 7, 2, 7, 6, 3, 0, 4, 3, 4, 7};
    const RenderMatrixScope pivot(*this, x, y);
    const Quad outer = CornersOf(RectangleF::FromSize(x, y, width + 1, height + 1));
    const Quad inner = CornersOf(RectangleF::FromSize(x + 1, y + 1, width - 1, height - 1));
    const std::array corners = {outer[0], outer[1], outer[2], outer[3], inner[0], inner[1], inner[2], inner[3]};
    SubmitShape("* DrawRect", corners, FRAME_INDICES);
}

void Graphics::DrawLine(float x1, float y1, float x2, float y2, float lineWidth) {
    if (lineWidth == 1 && !beginLineGraph_ && (x1 == x2 || y1 == y2)) {
        FillRect(x1, y1, x2 - x1 + 1, y2 - y1 + 1);
        return;
    }

    constexpr float LENGTH_MIN = 0.00001f;
    const float length = std::sqrt((x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1));
    const Vector2 normal = length > LENGTH_MIN ? Vector2{(y2 - y1) / length, (x1 - x2) / length} : Vector2{};
    const auto edgeAt = [&](float distance) -> LineEdges::Segment {
        return {{{x1 + distance * normal.x, y1 + distance * normal.y},
                 {x2 + distance * normal.x, y2 + distance * normal.y}}};
    };
    // An odd width puts its extra pixel on the side of the normal.
    const float behind = std::trunc(lineWidth / 2);
    const LineEdges line{edgeAt(0), edgeAt(-behind), edgeAt(lineWidth - behind)};

    const RenderMatrixScope pivot(*this, x1, y1);
    // The joint is part of the line's own shape, so that each pass draws both and the line counts once.
    static constexpr std::array JOINED_INDICES = {0, 1, 2, 0, 2, 3, 4, 5, 6};
    std::array<Vector3, 7> corners = {Shifted(line.edgeA[0], pivot.shift), Shifted(line.edgeA[1], pivot.shift),
                                      Shifted(line.edgeB[1], pivot.shift), Shifted(line.edgeB[0], pivot.shift)};
    const std::optional<std::array<Vector2, 3>> joint =
        beginLineGraph_ && IsRenderGUIMode() ? LineJoint(line) : std::nullopt;
    if (joint) {
        std::ranges::transform(*joint, corners.begin() + 4, [&](Vector2 point) { return Shifted(point, pivot.shift); });
        SubmitShape("* DrawLine", corners, JOINED_INDICES);
    } else {
        SubmitShape("* DrawLine", std::span(corners).first<4>(), QUAD_INDICES);
    }
    lastLinePoints_ = line;
}

/// The wedge on the outside of the bend, when `line` continues the last one.
std::optional<std::array<Vector2, 3>> Graphics::LineJoint(const LineEdges& line) const {
    if (!lastLinePoints_ || lastLinePoints_->middle[1] != line.middle[0]) return std::nullopt;
    const LineEdges& last = *lastLinePoints_;
    if (const auto crossA = Crossing(line.edgeA, last.edgeA)) {
        return std::array{*crossA, line.edgeB[0], last.edgeB[1]};
    }
    if (const auto crossB = Crossing(line.edgeB, last.edgeB)) {
        return std::array{*crossB, line.edgeA[0], last.edgeA[1]};
    }
    return std::nullopt;
}

void Graphics::BeginLineGraph() {
    lastLinePoints_.reset();
    beginLineGraph_ = true;
}

void Graphics::EndLineGraph() {
    lastLinePoints_.reset();
    beginLineGraph_ = false;
}

void Graphics::DrawArc(float x, float y, float width, float height, float startAngle, float arcAngle, float lineWidth) {
    const RenderMatrixScope pivot(*this, x, y);
    const Ellipse ellipse = EllipseIn(x, y, width, height);
    scratch.points.clear();
    for (const float angle : SweepAngles(startAngle, arcAngle, BandStep(width, height))) {
        scratch.points.push_back(ellipse.PointAt(angle, lineWidth));
        scratch.points.push_back(ellipse.PointAt(angle));
    }

    const bool hairlines = lineWidth == 0 && IsRenderGUIMode();
    scratch.indices.clear();
    for (int first = 0; first + 3 < std::ssize(scratch.points); first += 2) {
        if (hairlines) {
            scratch.indices.insert(scratch.indices.end(), {first, first + 2, first + 3, first + 1});
        } else {
            scratch.indices.insert(scratch.indices.end(), {first, first + 1, first + 3, first, first + 3, first + 2});
        }
    }
    SubmitShape("* DrawArc", scratch.points, scratch.indices, hairlines);
}

void Graphics::FillArc(float x, float y, float width, float height, float startAngle, float arcAngle) {
    constexpr float STEP = 8;
    const RenderMatrixScope pivot(*this, x, y);
    const Ellipse ellipse = EllipseIn(x, y, width, height);
    scratch.points.assign(1, {ellipse.centre.x, ellipse.centre.y});
    for (const float angle : SweepAngles(startAngle, arcAngle, STEP)) {
        scratch.points.push_back(ellipse.PointAt(angle));
    }
    scratch.indices.clear();
    for (int rim = 1; rim + 1 < std::ssize(scratch.points); ++rim) {
        scratch.indices.insert(scratch.indices.end(), {0, rim, rim + 1});
    }
    SubmitShape("* FillArc", scratch.points, scratch.indices);
}

void Graphics::FillRoundRect(float x, float y, float width, float height, float r) {
    const float d = 2 * r;
    FillArc(x, y, d, d, 90, 90);
    FillArc(x + width - d, y, d, d, 0, 90);
    FillArc(x + width - d, y + height - d, d, d, 270, 90);
    FillArc(x, y + height - d, d, d, 180, 90);
    FillRect(x, y + r, r, height - d);
    FillRect(x + r, y, width - d, height);
    FillRect(x + width - r, y + r, r, height - d);
}

void Graphics::FillTriangle(float x1, float y1, float x2, float y2, float x3, float y3) {
    const RenderMatrixScope pivot(*this, x1, y1);
    const std::array corners = {Vector3{x1, y1}, Shifted({x2, y2}, pivot.shift), Shifted({x3, y3}, pivot.shift)};
    SubmitShape("* FillTriangle", corners, TRIANGLE_INDICES);
}

void Graphics::DrawPolygons(const Ref<Image>& image, std::span<float> verticies, std::span<const float> texCoords,
                            std::span<const int> colors, std::span<const int> indicies, std::span<const float> pivot) {
    const auto sample = Profiler::BeginSample("DrawPolygons");
    const int vertexCount = static_cast<int>(verticies.size() / 3);
    // An index beyond the vertices would read past the end of the caller's list, so it is refused before drawing.
    for (const int index : indicies) {
        CheckIndex(index, vertexCount);
    }
    // Guards against a read past the end of the list: no vertices have no smallest corner, so without a pivot there is
    // no reference point and nothing is drawn or counted. With a pivot, no vertices run every step all the same.
    if (vertexCount == 0 && pivot.empty()) return;

    // Texture coordinates count only when both are given. A picture without them still gives the draw its texture,
    // its passes and a picture's shading, and the draw counts as a shape; it is not drawn as an untextured shape,
    // which would take a shape's passes and shading and no texture.
    const bool textured = image && !texCoords.empty();
    const TextureSource source = image ? GetTextureSource(image) : TextureSource();
    if (image) source.texture->CheckUse();
    // Guards against ending the frame on a picture that could not be loaded: its missing pixels would throw a null
    // reference out of the draw, so it draws nothing here, as in every other drawing of it.
    if (image && !source.texture->image_) return;

    Vector2 reference = pivot.empty() ? DefaultPivot(verticies) : Vector2{pivot[0], At(pivot, 1)};
    const RenderMatrixScope bracket(*this, reference.x, reference.y);
    const RenderQueueScope queue(*this, textured ? image->renderQueue_ : 0);
    UpdateGLClip();

    // As `GetTransPointGL` point by point, with the target's height looked up once.
    const float glHeight = GetGLHeight();
    scratch.vertices.clear();
    for (size_t i = 0; i + 2 < verticies.size(); i += 3) {
        verticies[i] += bracket.shift.x;
        verticies[i + 1] += bracket.shift.y;
        float x = verticies[i];
        float y = verticies[i + 1];
        screenMatrix_.MapPoints(x, y);
        scratch.vertices.push_back({x, glHeight - y, verticies[i + 2]});
    }
    int area = 0;
    if (textured) {
        MapTexture(scratch.vertices, texCoords, source);
        area = TexturedArea(scratch.vertices, indicies, *source.texture->image_);
    }
    // A list without a picture is logged as a draw of no picture.
    Submit({.logName = "null",
            .logImage = image.Get(),
            .texture = source.texture,
            .vertices = scratch.vertices,
            .indices = indicies,
            .colors = VertexColors(colors, vertexCount, image ? WHITE : color_)});

    if (textured) {
        NoteImageDrawn(*image, area);
    } else {
        NoteShapeDrawn();
    }
}

void Graphics::FillRectPoint(float left, float top, float right, float bottom) {
    FillRect(left, top, right - left, bottom - top);
}

void Graphics::ClearRect(float x, float y, float width, float height) {
    FillRect(x, y, width, height, CanvasPaint::background_);
}

void Graphics::DrawRect2(float x, float y, float width, float height) {
    DrawRect(x, y, width - 1, height - 1);
}

void Graphics::DrawRectPoint(float left, float top, float right, float bottom) {
    DrawRect2(left, top, right - left, bottom - top);
}

void Graphics::DrawArc2(float x, float y, float width, float height, float startAngle, float arcAngle) {
    DrawArc(x, y, width - 1, height - 1, startAngle, arcAngle);
}

void Graphics::FillRect(float x, float y, float width, float height, int color) {
    const ColorScope scope(*this, color);
    FillRect(x, y, width, height);
}

void Graphics::FillRectPoint(float left, float top, float right, float bottom, int color) {
    const ColorScope scope(*this, color);
    FillRectPoint(left, top, right, bottom);
}

void Graphics::DrawRect(float x, float y, float width, float height, int color) {
    const ColorScope scope(*this, color);
    DrawRect(x, y, width, height);
}

void Graphics::DrawRect2(float x, float y, float width, float height, int color) {
    const ColorScope scope(*this, color);
    DrawRect2(x, y, width, height);
}

void Graphics::DrawRectPoint(float left, float top, float right, float bottom, int color) {
    const ColorScope scope(*this, color);
    DrawRectPoint(left, top, right, bottom);
}

void Graphics::DrawLine(float x1, float y1, float x2, float y2, float lineWidth, int color) {
    const ColorScope scope(*this, color);
    DrawLine(x1, y1, x2, y2, lineWidth);
}

void Graphics::FillArc(float x, float y, float width, float height, float startAngle, float arcAngle, int color) {
    const ColorScope scope(*this, color);
    FillArc(x, y, width, height, startAngle, arcAngle);
}

void Graphics::FillRoundRect(float x, float y, float width, float height, float r, int color) {
    const ColorScope scope(*this, color);
    FillRoundRect(x, y, width, height, r);
}

void Graphics::FillTriangle(float x1, float y1, float x2, float y2, float x3, float y3, int color) {
    const ColorScope scope(*this, color);
    FillTriangle(x1, y1, x2, y2, x3, y3);
}

}  // namespace quorvel
