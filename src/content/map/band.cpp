/*
 * Answers questions about the shape of a region held as cell corners and traces its edges.
 * Outlines asks WayOut about each cell, turns each answer into one directed link between two
 * corners, chains the links into loops and keeps only the corners where a loop turns.
 * OffsetPolygon then works on such closed polygons, moving each edge sideways by its own distance.
 */
#include "content/map/band.h"

#include <map>
#include <numbers>

namespace content {
namespace {

constexpr GridPoint TOP = {0, 0};
constexpr GridPoint RIGHT = {1, 0};
constexpr GridPoint LEFT = {0, 1};
constexpr GridPoint BOTTOM = {1, 1};

/// In the order of their bits, each with the heading in which it lies from the cell's centre.
struct Corner {
    GridPoint offset;
    int heading;
};

// The position is the bit number that Mask uses: LEFT is third and counts 1 << 2 = 4. These
// diagonal headings are odd; the even ones lead across a side to a neighbour.
constexpr std::array<Corner, 4> CORNERS = {{{TOP, 7}, {RIGHT, 1}, {LEFT, 5}, {BOTTOM, 3}}};

/// By the way out of a cell, the corners between which the edge runs.
constexpr std::array<std::array<GridPoint, 2>, HEADINGS> EDGES = {{{TOP, RIGHT},
                                                                   {TOP, BOTTOM},
                                                                   {RIGHT, BOTTOM},
                                                                   {RIGHT, LEFT},
                                                                   {BOTTOM, LEFT},
                                                                   {BOTTOM, TOP},
                                                                   {LEFT, TOP},
                                                                   {LEFT, RIGHT}}};

using Links = std::map<GridPoint, GridPoint>;

/// Takes one loop out of `links`; empty when the links break off.
std::vector<GridPoint> TakeLoop(Links& links) {
    std::vector<GridPoint> loop;
    GridPoint corner = links.begin()->first;
    do {
        // Extracting the link uses it up, so the walk ends even when it never returns to its
        // start. `links` must not be empty.
        const auto link = links.extract(corner);
        if (link.empty()) return {};
        loop.push_back(corner);
        corner = link.mapped();
    } while (corner != loop.front());
    return loop;
}

std::vector<GridPoint> TurningPoints(const std::vector<GridPoint>& loop) {
    std::vector<GridPoint> turns;
    for (size_t i = 0; i < loop.size(); ++i) {
        const GridPoint before = loop[(i + loop.size() - 1) % loop.size()];
        const GridPoint after = loop[(i + 1) % loop.size()];
        // Compares whole steps, so a change from a cell's side to a half cell's diagonal counts as
        // a turn.
        if (loop[i] - before != after - loop[i]) turns.push_back(loop[i]);
    }
    return turns;
}

}  // namespace

int Band::DiagonalReach(int width) {
    // Width 3 gives 2.12, rounded to 2, and width 5 gives 3.54, rounded to 4.
    return static_cast<int>(std::lround(width / std::numbers::sqrt2));
}

void Band::Add(GridPoint corner) {
    // Corners off the map are dropped silently, so a brush may overhang the border.
    if (corners_.Contains(corner)) corners_[corner] = true;
}

int Band::Mask(GridPoint cell) const {
    int mask = 0;
    for (size_t bit = 0; bit < CORNERS.size(); ++bit) {
        if (Has(cell + CORNERS[bit].offset)) mask |= 1 << bit;
    }
    return mask;
}

std::optional<int> Band::WayOut(GridPoint cell) const {
    if (!Covers(cell)) return std::nullopt;
    for (const Corner& corner : CORNERS) {
        // In a half cell the missing corner is the way out: without its top the mask is 14 and the
        // heading 7. A whole cell has none missing and goes on to its neighbours, the first
        // uncovered one deciding.
        if (!Has(cell + corner.offset)) return corner.heading;
    }
    for (int heading = 0; heading < HEADINGS; heading += QUARTER_TURN) {
        if (!Covers(cell + StepOf(heading))) return heading;
    }
    return std::nullopt;
}

std::vector<std::vector<GridPoint>> Band::Outlines() const {
    Links links;
    bool touchesItself = false;
    corners_.ForEach([&](GridPoint cell) {
        const std::optional<int> wayOut = WayOut(cell);
        if (!wayOut) return;
        const auto& [from, to] = EDGES[static_cast<size_t>(*wayOut)];
        // A second link from the same corner means that two edges meet there, and a map of single
        // successors cannot hold both.
        if (!links.emplace(cell + from, cell + to).second) touchesItself = true;
    });
    if (touchesItself) return {};

    std::vector<std::vector<GridPoint>> outlines;
    while (!links.empty()) {
        const std::vector<GridPoint> loop = TakeLoop(links);
        if (loop.empty()) return {};
        outlines.push_back(TurningPoints(loop));
    }
    return outlines;
}

std::vector<MapPoint> OffsetPolygon(const std::vector<MapPoint>& points, const std::vector<double>& distances) {
    std::vector<MapPoint> offset;
    for (size_t i = 0; i < points.size(); ++i) {
        const size_t before = (i + points.size() - 1) % points.size();
        const MapPoint in = (points[i] - points[before]).Unit();
        const MapPoint out = (points[(i + 1) % points.size()] - points[i]).Unit();
        // The shift that puts the corner on both moved edges. Going along +x and then +y with
        // distances 10 and 4, the corner moves by -4,10. The two edges must not be parallel, as
        // the cross product would be zero; dropping points without a turn, as Outlines does,
        // avoids straight runs.
        const MapPoint mitre = (out * distances[before] - in * distances[i]) * (1 / in.Cross(out));
        offset.push_back((points[i] + mitre).Rounded());
    }
    return offset;
}

}  // namespace content
