/*
 * Turns a shape command into pixels. A reader for each kind of shape gives a box and an inside
 * test, both in drawing units, and only DrawFlatShape deals in pixels: it scales the box, then
 * tests the centre of each pixel in it. The same inside test, probed a little to the side, finds
 * edges and bevels. Fill turns a point's position within the box into a colour.
 */
#include "content/picture/shapes.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "content/source/words.h"

namespace content {
namespace {

// The trailing blank lets a reader append an option of its own.
constexpr std::string_view PAINT_OPTIONS = "edge bevel along dither ";

struct Point {
    double x = 0;
    double y = 0;
};

/// A shape in the drawing's units.
struct Shape {
    Point low;
    Point high;
    // ReadBox and BoxAround leave this empty, so each reader must set it before the shape is used.
    // It outlives the reader, hence the captures by value.
    std::function<bool(Point)> contains;
};

Shape ReadBox(const Command& command) {
    const Point low{command.Number(0), command.Number(1)};
    return {low, {low.x + command.Number(2), low.y + command.Number(3)}, {}};
}

Shape ReadRect(const Command& command) {
    command.Expect(5, 5, std::string(PAINT_OPTIONS) + "r");
    Shape shape = ReadBox(command);
    const Point low = shape.low;
    const Point high = shape.high;
    const double radius = std::min({command.Number("r", 0), (high.x - low.x) / 2, (high.y - low.y) / 2});
    shape.contains = [=](Point p) {
        if (p.x < low.x || p.y < low.y || p.x >= high.x || p.y >= high.y) return false;
        // How far the point lies past the straight part of the sides, into a corner. Both are
        // above 0 only in a corner, where the arc decides: with radius 3 at the origin, (0.5, 0.5)
        // gives 2.5 and 2.5, a distance of 3.54, and is out; (0.5, 1.5) gives 2.92 and is in.
        const double dx = std::max({low.x + radius - p.x, p.x - high.x + radius, 0.0});
        const double dy = std::max({low.y + radius - p.y, p.y - high.y + radius, 0.0});
        return dx == 0 || dy == 0 || std::hypot(dx, dy) <= radius;
    };
    return shape;
}

Shape ReadEllipse(const Command& command) {
    command.Expect(5, 5, std::string(PAINT_OPTIONS) + "hole");
    Shape shape = ReadBox(command);
    const Point radius{(shape.high.x - shape.low.x) / 2, (shape.high.y - shape.low.y) / 2};
    const Point centre{shape.low.x + radius.x, shape.low.y + radius.y};
    const double hole = command.Number("hole", 0);
    shape.contains = [=](Point p) {
        // Scaled so that the rim is at 1 whatever the proportions; a hole of 0.5 therefore clears
        // the inner half of both radii.
        const double distance = std::hypot((p.x - centre.x) / radius.x, (p.y - centre.y) / radius.y);
        return distance <= 1 && distance >= hole;
    };
    return shape;
}

/// Every argument but the last, which is the fill.
std::vector<Point> ReadPoints(const Command& command) {
    std::vector<Point> points;
    for (size_t i = 0; i + 1 < command.args.size(); ++i) {
        const std::vector<double> xy = command.ToNumbers(command.args[i], 2);
        points.push_back({xy[0], xy[1]});
    }
    return points;
}

// Needs at least one point. The callers demand enough arguments for three corners or two line
// points.
Shape BoxAround(const std::vector<Point>& points, double margin) {
    const auto [left, right] = std::ranges::minmax(points, {}, &Point::x);
    const auto [top, bottom] = std::ranges::minmax(points, {}, &Point::y);
    return {{left.x - margin, top.y - margin}, {right.x + margin, bottom.y + margin}, {}};
}

Shape ReadPolygon(const Command& command) {
    command.Expect(4, Command::ANY_NUMBER, PAINT_OPTIONS);
    const std::vector<Point> corners = ReadPoints(command);
    Shape shape = BoxAround(corners, 0);
    shape.contains = [=](Point p) {
        bool inside = false;
        Point a = corners.back();
        for (const Point& b : corners) {
            // Counts the edges crossed by a ray to the right; an odd count is inside. Comparing
            // with > on both ends counts a shared corner once and skips level edges, so the
            // division below cannot be by zero.
            const bool crosses = (a.y > p.y) != (b.y > p.y);
            if (crosses && p.x < a.x + (b.x - a.x) * (p.y - a.y) / (b.y - a.y)) inside = !inside;
            a = b;
        }
        return inside;
    };
    return shape;
}

double DistanceToSegment(Point p, Point a, Point b) {
    const Point run{b.x - a.x, b.y - a.y};
    const double squaredLength = run.x * run.x + run.y * run.y;
    const double along = squaredLength > 0 ? ((p.x - a.x) * run.x + (p.y - a.y) * run.y) / squaredLength : 0;
    // Clamping measures from the nearer end beyond the segment, which gives lines round ends.
    const double t = std::clamp(along, 0.0, 1.0);
    return std::hypot(p.x - a.x - run.x * t, p.y - a.y - run.y * t);
}

/// The points of a line name pixels, so it runs through their centres.
Shape ReadLine(const Command& command) {
    constexpr double CENTRE = 0.499;  // Just off the middle, so that a tie between two pixels inks only one.
    command.Expect(3, Command::ANY_NUMBER, std::string(PAINT_OPTIONS) + "width");
    std::vector<Point> points = ReadPoints(command);
    for (Point& point : points) {
        point = {point.x + CENTRE, point.y + CENTRE};
    }
    // With width 2 at y 0 the reach is 1: row centres -0.5 and 0.5 are within it, while 1.5 is
    // 1.001 away. From an exact middle, three rows would be inked.
    const double reach = command.Number("width", 1) / 2;
    Shape shape = BoxAround(points, reach);
    shape.contains = [=](Point p) {
        const auto near = [&](Point a, Point b) { return DistanceToSegment(p, a, b) <= reach; };
        // The predicate is no test for equality here: it finds a pair of successive points whose
        // segment passes near enough.
        return std::adjacent_find(points.begin(), points.end(), near) != points.end();
    };
    return shape;
}

Shape ReadShape(const Command& command) {
    if (command.name == "rect") return ReadRect(command);
    if (command.name == "ellipse") return ReadEllipse(command);
    return command.name == "poly" ? ReadPolygon(command) : ReadLine(command);
}

/// How far through its fill a point of the shape is.
double FillPosition(const Shape& shape, Point p, int direction) {
    const double down = (p.y - shape.low.y) / (shape.high.y - shape.low.y);
    const double across = (p.x - shape.low.x) / (shape.high.x - shape.low.x);
    // In the order of the `along` choices. The radius runs from 0 in the middle to 1 at the sides
    // of the box and about 1.41 in its corners, which Fill::At clamps.
    const double positions[] = {down, across, 2 * std::hypot(across - 0.5, down - 0.5)};
    return positions[direction];
}

/// True when the outside is within `reach` of `p`, straight towards the light (`side` -1) or away from it (1).
bool NearsOutside(const Shape& shape, Point p, double reach, int side) {
    return !shape.contains({p.x + side * reach, p.y}) || !shape.contains({p.x, p.y + side * reach});
}

}  // namespace

Fill::Fill(const Command& command, std::string_view word, const Palette& palette)
    : smooth_(word.find('>') != std::string_view::npos) {
    for (const std::string& stop : Split(word, smooth_ ? '>' : '|')) {
        stops_.push_back(palette.Read(command, stop));
    }
    if (stops_.empty()) command.Fail("a colour is missing");
}

Color Fill::At(double position) const {
    const size_t last = stops_.size() - 1;
    // Three bands scale by 3, so 0.5 gives 1.5 and picks the middle one. A gradient of three
    // scales by 2, so 0.75 gives 1.5, halfway from the second stop to the third. At position 1 the
    // index is held to the last stop.
    const double scaled = std::clamp(position, 0.0, 1.0) * static_cast<double>(smooth_ ? last : last + 1);
    const size_t stop = std::min(static_cast<size_t>(scaled), last);
    if (!smooth_ || stop == last) return stops_[stop];
    return Mix(stops_[stop], stops_[stop + 1], scaled - static_cast<double>(stop));
}

bool IsFlatShape(const Command& command) {
    return command.name == "rect" || command.name == "ellipse" || command.name == "poly" || command.name == "line";
}

void DrawFlatShape(const Command& command, const Style& style, Picture& picture) {
    const Palette& palette = style.kit.palette;
    const Shape shape = ReadShape(command);
    const Fill fill(command, command.args.back(), palette);
    const std::optional<Color> edge = palette.ReadOption(command, "edge");
    const int bevel = command.Int("bevel", 0);
    // An edge takes the outermost unit, so the bevel must look one unit further to show inside it.
    const double bevelReach = edge ? 2 : 1;
    const int direction = command.Choice("along", {"y", "x", "radius"});
    const bool dither = command.Flag("dither");
    const bool erases = command.args.back() == "clear";

    const auto colorAt = [&](Point p) {
        if (edge && (NearsOutside(shape, p, 1, -1) || NearsOutside(shape, p, 1, 1))) return *edge;
        const Color color = fill.At(FillPosition(shape, p, direction));
        if (bevel != 0 && NearsOutside(shape, p, bevelReach, -1)) return palette.Shade(color, bevel);
        if (bevel != 0 && NearsOutside(shape, p, bevelReach, 1)) return palette.Shade(color, -bevel);
        return color;
    };
    const int left = style.Pixels(shape.low.x);
    const int top = style.Pixels(shape.low.y);
    // The margin catches pixels lost to rounding: a side at 0.5 rounds to 1, yet pixel 0 has its
    // centre at 0.5 and belongs to the shape.
    const Area area = Area{left, top, style.Pixels(shape.high.x) - left, style.Pixels(shape.high.y) - top}.Grown(1);
    picture.Include(area);
    area.ForEach([&](int x, int y) {
        const Point p{(x + 0.5) / style.scale, (y + 0.5) / style.scale};
        // The chequer is tied to the picture's origin, so neighbouring dithered shapes line up.
        // Testing against 0 also works for negative sums, whose remainder is -1.
        if (!shape.contains(p) || (dither && (x + y) % 2 != 0)) return;
        // Blending a clear colour changes nothing, so erasing needs this step; an edge is still
        // laid on top afterwards.
        if (erases) picture.Set(x, y, {});
        picture.Blend(x, y, colorAt(p));
    });
}

}  // namespace content
