#include "content/model/renderer.h"

#include <algorithm>
#include <limits>

#include "content/source/hash.h"

namespace content {
namespace {

/// All points along this direction land on the same pixel.
constexpr Vec AWAY = {-1, -1, -1};
/// Faces are shaded as if lit from the upper left: tops light, left walls plain, right walls dark.
constexpr Vec LIGHT = {-0.25, 0.50, 0.83};
/// Shadows are cast by a higher sun, so that they stay close to what casts them.
constexpr Vec SUN = {-0.30, 0.16, 1};
/// Walls see a lower sun, or the least eave would darken them to the ground.
constexpr Vec WALL_SUN = {-0.35, 1, 0.9};
/// The normal that mirrors the light into the viewer's eye.
constexpr Vec GLINT = {0.20, 0.60, 0.775};
constexpr double GLINT_WIDTH = 0.965;

/// The least cosine to the light for shades +1, 0 and -1.
constexpr std::array<double, 3> SHADE_LIMITS = {0.68, 0.14, -0.42};
/// Rays miss the pixel's centre by a hair, so that edges on whole coordinates always fall the same way.
constexpr double SAMPLE_X = 0.5013;
constexpr double SAMPLE_Y = 0.5031;
/// How far behind its neighbour, in pixels, a surface must be for a contour to part them.
constexpr double CONTOUR_GAP = 1.7;
/// Normals whose cosine is below this meet in an edge that catches the light.
constexpr double SHARP_EDGE = 0.55;
/// Of two surfaces in one plane the later shows; paint reaches this far inside.
constexpr double SKIN = 1e-3;
/// A stamp shows unless its point lies deeper than this behind the surface.
constexpr double STAMP_DEPTH = 1.6;

constexpr int CONTACT_SHADE = -1;
constexpr int CONTOUR_SHADE = -2;
constexpr int LIT_OUTLINE_SHADE = -3;
constexpr int OUTLINE_SHADE = -4;
/// The way to the four neighbours of a pixel: up and left, which face the light, come first.
constexpr std::array<std::array<int, 2>, 4> NEIGHBOURS = {{{0, -1}, {-1, 0}, {1, 0}, {0, 1}}};

/// The surface that a pixel shows.
struct Sample {
    const Body* body = nullptr;
    const Material* material = nullptr;
    Color color;
    Vec point;
    Vec normal;
    double distance = 0;

    explicit operator bool() const { return body != nullptr; }
};

int Floor(double value) {
    return static_cast<int>(std::floor(value));
}

bool Lists(const std::vector<std::string>& parts, const std::string& part) {
    return std::ranges::find(parts, part) != parts.end();
}

class Renderer {
public:
    Renderer(const Scene& scene, const View& view, const Palette& palette)
        : scene_(scene), view_(view), palette_(palette) {}

    Picture Run() {
        MeasureBodies();
        TraceSurfaces();
        RemoveSpurs();
        Picture picture(area_);
        area_.ForEach([&](int x, int y) { picture.Set(x, y, ColorOf(x, y)); });
        for (const Stamp& stamp : scene_.stamps) {
            DrawStamp(stamp, picture);
        }
        return picture.Trimmed();
    }

private:
    Area PixelOf(Vec p) const {
        return {Floor((p.x - p.y) * view_.zoom + SKIN), Floor(((p.x + p.y) / 2 - p.z) * view_.zoom + SKIN), 1, 1};
    }

    /// The ray of a pixel, which starts on the ground plane.
    Ray RayOf(int x, int y) const {
        const double across = (x + SAMPLE_X) / view_.zoom;
        const double down = (y + SAMPLE_Y) / view_.zoom;
        return {{down + across / 2, down - across / 2, 0}, AWAY};
    }

    void MeasureBodies() {
        for (const Body& body : scene_.bodies) {
            Area covered;
            for (const Vec corner : body.solid.Corners()) {
                covered = covered.United(PixelOf(corner).Grown(1));
                if (view_.groundShadow) area_ = area_.United(PixelOf(corner - SUN * corner.z));
            }
            bodyAreas_.push_back(covered);
            area_ = area_.United(covered);
        }
    }

    void TraceSurfaces() {
        samples_.resize(static_cast<size_t>(area_.width) * static_cast<size_t>(area_.height));
        for (size_t i = 0; i < scene_.bodies.size(); ++i) {
            bodyAreas_[i].ForEach([&](int x, int y) {
                const Sample hit = Trace(scene_.bodies[i], RayOf(x, y), -std::numeric_limits<double>::infinity());
                Sample& nearest = samples_[Offset(x, y)];
                if (hit && (!nearest || hit.distance < nearest.distance + SKIN)) nearest = hit;
            });
        }
        for (Sample& sample : samples_) {
            if (sample) ApplyPaint(sample);
        }
    }

    /// A curve that just grazes a row of pixels leaves one sticking out, which a pixel artist would rub away.
    void RemoveSpurs() {
        std::vector<size_t> spurs;
        area_.ForEach([&](int x, int y) {
            if (At(x, y) && IsSpur(x, y)) spurs.push_back(Offset(x, y));
        });
        for (const size_t offset : spurs) {
            samples_[offset] = {};
        }
    }

    /// True for a pixel that stands alone on a flat stretch of the silhouette.
    bool IsSpur(int x, int y) const {
        return std::ranges::any_of(NEIGHBOURS, [&](const auto& step) {
            const auto [dx, dy] = step;
            const bool onFlat = At(x + dx, y + dy) && At(x + dx + dy, y + dy + dx) && At(x + dx - dy, y + dy - dx);
            return onFlat && !At(x - dx, y - dy) && !At(x + dy, y + dx) && !At(x - dy, y - dx);
        });
    }

    /// The first point of `body` beyond the distance `from` that no carving has removed.
    Sample Trace(const Body& body, const Ray& ray, double from) const {
        const auto passage = body.solid.Intersect(ray);
        if (!passage) return {};
        Crossing surface{std::max(passage->entry.distance, from), passage->entry.normal};
        const Material* material = &body.material;
        for (bool moved = true; moved;) {
            moved = false;
            for (const size_t index : body.carvings) {
                const Tool& carving = scene_.tools[index];
                const auto hollow = carving.solid.Intersect(ray);
                if (!hollow || hollow->entry.distance > surface.distance + SKIN) continue;
                if (hollow->exit.distance <= surface.distance) continue;
                surface = {hollow->exit.distance, hollow->exit.normal * -1};
                material = &carving.material;
                moved = true;
            }
        }
        if (surface.distance >= passage->exit.distance - SKIN) return {};
        return {&body, material, material->color, ray.At(surface.distance), surface.normal, surface.distance};
    }

    void ApplyPaint(Sample& sample) const {
        const Vec inside = sample.point - sample.normal * SKIN;
        for (const size_t index : sample.body->paints) {
            const Tool& paint = scene_.tools[index];
            if (!paint.solid.Contains(inside)) continue;
            const Vec pixel = paint.toPicture.Point(inside);
            const bool isDecal = !paint.picture.Bounds().IsEmpty();
            const Color color = isDecal ? paint.picture.At(Floor(pixel.x), Floor(pixel.y)) : paint.material.color;
            if (color.IsClear()) continue;
            sample.color = color;
            sample.material = &paint.material;
        }
    }

    bool IsInShadow(Vec point, Vec sun, const Body* self) const {
        return std::ranges::any_of(scene_.bodies, [&](const Body& body) {
            const bool solid = body.material.finish != Finish::GLOW && body.material.color.a == Color::OPAQUE;
            const bool mayShade = solid && (&body != self || !body.carvings.empty());
            return mayShade && Trace(body, {point, sun}, SKIN);
        });
    }

    bool IsKept(const std::string& part, Vec point) const {
        if (view_.before && point.x + point.y <= view_.before->x + view_.before->y) return false;
        return (view_.only.empty() || Lists(view_.only, part)) && !Lists(view_.hidden, part);
    }

    bool IsKept(const Sample& sample) const { return IsKept(sample.material->part, sample.point); }

    Color ColorOf(int x, int y) const {
        if (const Sample& sample = At(x, y); sample && IsKept(sample)) {
            if (sample.material->finish == Finish::GLOW) return sample.color;
            return palette_.Shade(sample.color, SurfaceShade(sample, x, y) + PatternShade(sample));
        }
        if (const auto outline = OutlineColor(x, y)) return *outline;
        if (view_.groundShadow && IsInShadow(RayOf(x, y).start, SUN, nullptr)) return *view_.groundShadow;
        return {};
    }

    int SurfaceShade(const Sample& sample, int x, int y) const {
        const double light = Dot(sample.normal, LIGHT);
        const int lit = 1 - static_cast<int>(std::ranges::count_if(SHADE_LIMITS, [&](double l) { return light < l; }));
        if (view_.outline && IsBehindNeighbour(sample, x, y)) return std::min(lit - 1, CONTOUR_SHADE);
        if (view_.outline && lit > 0 && IsAtFootOfNeighbour(sample, x, y)) return CONTACT_SHADE;
        const Vec sun = lit > 0 ? SUN : WALL_SUN;
        const bool facesSun = lit >= 0 && Dot(sample.normal, sun) > 0;
        if (facesSun && IsInShadow(sample.point + sample.normal * (10 * SKIN), sun, sample.body)) return lit - 1;
        const bool glints = sample.material->finish == Finish::GLOSS && Dot(sample.normal, GLINT) > GLINT_WIDTH;
        const bool rim = view_.outline && lit > 0 && IsAboveEdge(sample, At(x, y + 1));
        return glints || rim ? lit + 1 : lit;
    }

    /// True when another body stands clear in front of this pixel's neighbour: the contour is drawn on the far side.
    bool IsBehindNeighbour(const Sample& sample, int x, int y) const {
        return std::ranges::any_of(NEIGHBOURS, [&](const auto& step) {
            const Sample& other = At(x + step[0], y + step[1]);
            if (!other || other.body == sample.body || other.material->finish == Finish::GLOW) return false;
            const double gap = (sample.distance - other.distance) * view_.zoom;
            const double lift = Dot(other.point - sample.point, sample.normal) * view_.zoom;
            return gap > CONTOUR_GAP && lift > CONTOUR_GAP / 2;
        });
    }

    /// True where something of another colour stands on this surface: a line there keeps it from seeming to float.
    bool IsAtFootOfNeighbour(const Sample& sample, int x, int y) const {
        return std::ranges::any_of(NEIGHBOURS, [&](const auto& step) {
            const Sample& other = At(x + step[0], y + step[1]);
            if (!other || other.body->material.color == sample.body->material.color) return false;
            return Dot(other.normal, sample.normal) < SHARP_EDGE && Dot(other.point - sample.point, sample.normal) > 0;
        });
    }

    static bool IsAboveEdge(const Sample& sample, const Sample& below) {
        return below.body == sample.body && Dot(sample.normal, below.normal) < SHARP_EDGE &&
               Dot(below.point - sample.point, sample.normal) < 0;
    }

    int PatternShade(const Sample& sample) const {
        const Material& material = *sample.material;
        const Vec point = material.toWritten.Point(sample.point) + Vec{SKIN, SKIN, SKIN};
        const Vec normal = Unit(material.toWritten.Direction(sample.normal));
        for (const Ruling& ruling : material.rulings) {
            const double offset = point[ruling.axis] - ruling.spacing * std::floor(point[ruling.axis] / ruling.spacing);
            const bool crossesFace = std::abs(normal[ruling.axis]) < 0.99;
            if (crossesFace && offset * view_.zoom < 1) return -1;
        }
        if (material.speckle == 0) return 0;
        Hash hash;
        for (int axis = 0; axis < 3; ++axis) {
            hash.Add(static_cast<uint64_t>(Floor(point[axis] * view_.zoom)));
        }
        if (hash.Fraction() >= material.speckle) return 0;
        return hash.Fraction() < material.speckle / 2 ? -1 : 1;
    }

    /// The outline lies just outside the silhouette, in a dark shade of what it borders.
    std::optional<Color> OutlineColor(int x, int y) const {
        if (!view_.outline || At(x, y)) return std::nullopt;
        for (const auto& [dx, dy] : NEIGHBOURS) {
            const Sample& other = At(x + dx, y + dy);
            if (!other || !IsKept(other)) continue;
            return palette_.Shade(other.color, dx + dy > 0 ? LIT_OUTLINE_SHADE : OUTLINE_SHADE);
        }
        return std::nullopt;
    }

    void DrawStamp(const Stamp& stamp, Picture& picture) const {
        const Area pixel = PixelOf(stamp.point);
        const Sample& surface = At(pixel.x, pixel.y);
        const bool covered = surface && surface.point.z - stamp.point.z > STAMP_DEPTH;
        const bool turnedAway = stamp.facing.x + stamp.facing.y + stamp.facing.z < -SKIN;
        if (!covered && !turnedAway && IsKept(stamp.part, stamp.point)) picture.Draw(stamp.picture, pixel.x, pixel.y);
    }

    size_t Offset(int x, int y) const { return static_cast<size_t>((y - area_.y) * area_.width + x - area_.x); }
    const Sample& At(int x, int y) const { return area_.Contains(x, y) ? samples_[Offset(x, y)] : nothing_; }

    const Scene& scene_;
    const View& view_;
    const Palette& palette_;
    Area area_;
    std::vector<Area> bodyAreas_;
    std::vector<Sample> samples_;
    Sample nothing_;
};

}  // namespace

Picture Render(const Scene& scene, const View& view, const Palette& palette) {
    return Renderer(scene, view, palette).Run();
}

}  // namespace content
