/*
 * Draws the small chart of a course, with the road coloured by its ground and a red start line.
 * ChartScale finds the factor that fits the centre line into the chart, and DrawChart places each
 * straight with it. Edges and road go into two separate pictures that are joined at the end, so
 * the ink of one straight never covers the road of another.
 */
#include "content/map/chart.h"

#include <algorithm>

namespace content {
namespace {

/// The centre line fits into this; the game shows charts at half size.
constexpr MapPoint CHART_SIZE = {116, 80};
constexpr double PER_MILLE = 1000;
constexpr double ROAD_RADIUS = 2.5;
// Reaches 2 pixels further than the road on either side, which is the visible width of the ink.
constexpr double EDGE_RADIUS = 4.5;
constexpr double START_LINE_REACH = 4.5;
constexpr double START_LINE_RADIUS = 1.5;

/// By the kind of ground: road, earth, grass, sand, snow, ice, water, magma, ranch, fine sand, wet.
constexpr std::array<std::string_view, 11> GROUND_COLOURS = {"white+1", "tan",    "lime", "sand", "ice+2", "ice",
                                                             "sky",     "orange", "lime", "sand", "sky"};

/// A line with round ends and smooth sides.
void Stroke(Picture& picture, MapPoint from, MapPoint to, double radius, Color color) {
    const MapPoint span = to - from;
    const Area ends = Area{static_cast<int>(from.x), static_cast<int>(from.y), 1, 1}.United(
        {static_cast<int>(to.x), static_cast<int>(to.y), 1, 1});
    const Area area = ends.Grown(static_cast<int>(radius) + 1);
    picture.Include(area);
    area.ForEach([&](int x, int y) {
        const MapPoint pixel = MapPoint{x + 0.5, y + 0.5} - from;
        // The nearest point of the line as a fraction of its length; clamping it to the ends is
        // what makes them round. `from` and `to` must differ, since the length is a divisor.
        const double along = std::clamp(pixel.Dot(span) / span.Dot(span), 0.0, 1.0);
        // Fades over one pixel: at radius 2.5 a pixel centre 2 away is fully covered, one 2.6 away
        // to 0.4 and one 3 away not at all.
        const double cover = std::clamp(radius + 0.5 - (pixel - span * along).Length(), 0.0, 1.0);
        if (cover > 0) picture.Blend(x, y, color.WithAlpha(static_cast<uint8_t>(cover * Color::OPAQUE)));
    });
}

}  // namespace

int ChartScale(const Track& track) {
    std::vector<MapPoint> points;
    // The starting points are enough for a closed course, where each straight ends at the start of
    // another.
    for (const Straight& straight : track.Straights()) {
        points.push_back(DrawPoint(straight.from));
    }
    const auto [left, right] = std::ranges::minmax(points, {}, &MapPoint::x);
    const auto [top, bottom] = std::ranges::minmax(points, {}, &MapPoint::y);
    const double fit = std::min(CHART_SIZE.x / (right.x - left.x), CHART_SIZE.y / (bottom.y - top.y));
    // Even, because the race screen halves it in whole numbers.
    return static_cast<int>(fit * PER_MILLE / 2) * 2;
}

Picture DrawChart(const Track& track, const StagePlan& plan, const Palette& palette, const Command& author) {
    const double scale = ChartScale(track) / PER_MILLE;
    // The cell in the first column and last row is the leftmost of the drawn map, so subtracting
    // its x keeps places on the chart from going negative.
    const MapPoint origin{DrawPoint({0, track.MapSize().y - 1}).x, 0};
    const auto place = [&](GridPoint cell) { return (CellCentre(cell) - origin) * scale; };

    Picture edge;
    Picture road;
    for (size_t i = 0; i < track.Straights().size(); ++i) {
        const Straight& straight = track.Straights()[i];
        const MapPoint from = place(straight.from);
        const MapPoint to = place(straight.At(straight.length));
        // `plan.surfaces` runs parallel to the straights, one entry for each.
        const auto ground = static_cast<size_t>(plan.theme.surfaces[plan.surfaces[i]].ground);
        Stroke(edge, from, to, EDGE_RADIUS, palette.Read(author, "ink"));
        Stroke(road, from, to, ROAD_RADIUS, palette.Read(author, GROUND_COLOURS[ground]));
    }
    // Brought to unit length after projection, so the line reaches 4.5 pixels to each side
    // whatever the heading.
    const MapPoint across = DrawPoint(StepOf(FarSide(track.Straights().front().heading))).Unit() * START_LINE_REACH;
    const MapPoint start = place(track.Start());
    Stroke(road, start - across, start + across, START_LINE_RADIUS, palette.Read(author, "red"));
    edge.Draw(road);
    // Cropping from 0,0 instead of the drawn bounds keeps chart positions equal to pixel positions
    // in the picture.
    return edge.Cropped({0, 0, edge.Bounds().Right(), edge.Bounds().Bottom()});
}

}  // namespace content
