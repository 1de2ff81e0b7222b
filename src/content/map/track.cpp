/*
 * Turns a ring of corner points into what a circuit's shape decides: straights, map size, centre
 * cells, starting grid, racing lines and walls. The constructor does this in a fixed order, each
 * step building on fields filled before it, and reports a shape that fails a check at the command.
 * Corners are read in the command's coordinates and shifted once to those of the map. Afterwards
 * the object only answers questions, and the lap length is worked out anew from the stored edges
 * on each call.
 */
#include "content/map/track.h"

#include <fmt/format.h>

#include <algorithm>
#include <numbers>

namespace content {
namespace {

constexpr size_t MIN_POINTS = 4;
/// Shorter straights leave cars no room to settle between two bends.
constexpr double MIN_STRAIGHT_PIXELS = 150;
/// Laps count only on the start straight, and the grid must fit on both sides of the line.
constexpr int MIN_START_CELLS = 32;
constexpr int GRID_PLACES = 12;
/// On a wider surface the cars' racing lines no longer fit the bends.
constexpr double MAX_HALF_WIDTH = 50;

/// Walls stand this far inside the rails, since the game tests only a car's centre.
constexpr double WALL_INSET = 8;
constexpr double WALL_PUSH = 3;

/// Places on the screen are counted in half cells, as (x - y, x + y).
constexpr GridPoint VIEW_MARGIN = {12, 18};
/// Ground goes on a little beyond the view; most of all below it, from where tall things reach in.
constexpr GridPoint SPILL_BEFORE = {3, 3};
constexpr GridPoint SPILL_AFTER = {3, 5};

// Both results have the same parity for a whole cell: (5, 2) becomes (3, 7), and FromScreen
// returns (10 >> 1, 4 >> 1).
GridPoint ToScreen(GridPoint cell) {
    return {cell.x - cell.y, cell.x + cell.y};
}

/// Halving rounds down, so that a place between two cells picks the same neighbour anywhere.
GridPoint FromScreen(GridPoint place) {
    return {(place.x + place.y) >> 1, (place.y - place.x) >> 1};
}

GridPoint ReadPoint(const Command& line, size_t index) {
    // The index wraps, so the point after the last is the first and the course closes.
    const std::vector<double> xy = line.ToNumbers(line.Arg(index % line.args.size()), 2);
    return {static_cast<int>(xy[0]), static_cast<int>(xy[1])};
}

/// Half the width of the racing surface in pixels; the projection makes it differ by heading.
double HalfWidth(int heading, int width) {
    // The step to the side is projected on the drawn normal of the road, which gives the pixels
    // per cell of width for this heading.
    const MapPoint across = DrawPoint(StepOf(heading)).Unit().Right();
    const bool isDiagonal = heading % QUARTER_TURN != 0;
    const double cells = (isDiagonal ? Band::DiagonalReach(width) : width) / 2.0;
    return std::min(DrawPoint(StepOf(Turned(heading, QUARTER_TURN))).Dot(across) * cells, MAX_HALF_WIDTH);
}

double Inradius(MapPoint a, MapPoint b) {
    // The cross product is twice the area of the triangle with sides a, b and a - b; divided by
    // the perimeter it gives the inscribed radius. Sides 3 and 4 at a right angle give 12 / 12 =
    // 1.
    return std::abs(a.Cross(b)) / (a.Length() + b.Length() + (a - b).Length());
}

std::vector<Wall> WallsAlong(const std::vector<GridPoint>& outline) {
    std::vector<MapPoint> rail(outline.size());
    std::ranges::transform(outline, rail.begin(), TopCorner);
    // A positive offset lies to the right, as does the push below, so the outline must run with
    // the road on its right.
    const std::vector<MapPoint> ring = OffsetPolygon(rail, std::vector(rail.size(), WALL_INSET));
    std::vector<Wall> walls;
    for (size_t i = 0; i < ring.size(); ++i) {
        const MapPoint next = ring[(i + 1) % ring.size()];
        walls.push_back({ring[i], next, (next - ring[i]).Unit().Right() * WALL_PUSH});
    }
    return walls;
}

}  // namespace

bool TrackCell::IsOutside(MapPoint point) const {
    // The cross product is negative for a point on the left, which is the outside of a right bend.
    // A point in line with the heading gives 0 and is not outside.
    return DrawPoint(StepOf(heading)).Cross(point - CellCentre(cell)) * turn < 0;
}

Track::Track(const Command& line) : width_(line.Int("width", 3)) {
    line.Expect(MIN_POINTS, MAX_MAP_COUNT, "width");
    if (width_ != 3 && width_ != 5) line.Fail("a road is 3 or 5 cells wide");
    ReadStraights(line);
    CheckStraights(line);
    // This shifts the corners, so whatever stores map positions must come after it. LayWalls also
    // needs the cells from ListCells.
    PlaceOnMap();
    if (std::max(size_.x, size_.y) > MAX_MAP_COUNT) line.Fail("this course is too large for a map");
    ListCells();
    LayStartingGrid();
    LayLines(line);
    LayWalls(line);
}

void Track::ReadStraights(const Command& line) {
    for (size_t i = 0; i < line.args.size(); ++i) {
        const GridPoint from = ReadPoint(line, i);
        const GridPoint span = ReadPoint(line, i + 1) - from;
        const int length = std::max(std::abs(span.x), std::abs(span.y));
        // From (0, 0) to (10, 10) the length is 10 and the step (1, 1) fits; to (10, 4) none does.
        // Two equal points fit with length 0, and CheckStraights then refuses them as too short.
        const auto step = std::ranges::find_if(HEADING_STEPS, [&](GridPoint s) { return s * length == span; });
        if (step == HEADING_STEPS.end())
            line.Fail("the straight from " + line.Arg(i) + " follows none of the 8 headings");
        straights_.push_back({from, static_cast<int>(step - HEADING_STEPS.begin()), length});
    }
    for (size_t i = 0; i < straights_.size(); ++i) {
        const int next = straights_[(i + 1) % straights_.size()].heading;
        // Adding half a turn before wrapping gives a range of -4 to 3 instead of 0 to 7: heading 6
        // followed by 0 gives 6 - 4 = 2, a quarter to the right.
        straights_[i].turn = Turned(next, HALF_TURN - straights_[i].heading) - HALF_TURN;
    }
}

void Track::CheckStraights(const Command& line) const {
    for (size_t i = 0; i < straights_.size(); ++i) {
        const Straight& straight = straights_[i];
        const std::string name = "the straight from " + line.Arg(i);
        if (DrawPoint(StepOf(straight.heading) * straight.length).Length() < MIN_STRAIGHT_PIXELS) {
            line.Fail(fmt::format("{} is shorter than {} pixels", name, MIN_STRAIGHT_PIXELS));
        }
        if (straight.turn == 0 || std::abs(straight.turn) > QUARTER_TURN) {
            line.Fail(name + " must end in a bend of an eighth or a quarter of a turn");
        }
    }
    const Straight& start = straights_.front();
    // Even headings run along the grid, and LayStartingGrid relies on that when it halves this
    // one.
    if (start.heading % QUARTER_TURN != 0 || start.length < MIN_START_CELLS) {
        line.Fail(fmt::format("the first straight must run along the grid for at least {} cells", MIN_START_CELLS));
    }
}

/// The view is a rectangle on the screen, and the map is the smallest diamond around it.
void Track::PlaceOnMap() {
    GridPoint low = ToScreen(straights_.front().from);
    GridPoint high = low;
    for (const Straight& straight : straights_) {
        const GridPoint place = ToScreen(straight.from);
        low = {std::min(low.x, place.x), std::min(low.y, place.y)};
        high = {std::max(high.x, place.x), std::max(high.y, place.y)};
    }
    const GridPoint first = low - VIEW_MARGIN - SPILL_BEFORE;
    const GridPoint last = high + VIEW_MARGIN + SPILL_AFTER;
    // Map x is least at the top left of the screen and map y at the top right, so the origin takes
    // one coordinate from each. The size uses the opposite corners, plus 1 because both ends
    // count.
    const GridPoint origin{FromScreen(first).x, FromScreen({last.x, first.y}).y};
    size_ = GridPoint{FromScreen(last).x + 1, FromScreen({first.x, last.y}).y + 1} - origin;
    viewCorners_ = {FromScreen(low - VIEW_MARGIN) - origin, FromScreen(high + VIEW_MARGIN) - origin};
    for (Straight& straight : straights_) {
        straight.from = straight.from - origin;
    }
}

bool Track::IsInSight(GridPoint cell) const {
    const GridPoint place = ToScreen(cell);
    const GridPoint first = ToScreen(viewCorners_[0]) - SPILL_BEFORE;
    const GridPoint last = ToScreen(viewCorners_[1]) + SPILL_AFTER;
    return place.x >= first.x && place.y >= first.y && place.x <= last.x && place.y <= last.y;
}

void Track::ListCells() {
    int turnBefore = straights_.back().turn;
    int index = 0;
    for (const Straight& straight : straights_) {
        for (int step = 0; step < straight.length; ++step) {
            const int toEnd = straight.length - step;
            // With length 10, step 4 belongs to the bend behind, 4 cells away, and step 5,
            // halfway, to the bend ahead.
            const int turn = step < toEnd ? turnBefore : straight.turn;
            cells_.push_back({straight.At(step), index, straight.heading, std::min(step, toEnd), turn});
        }
        turnBefore = straight.turn;
        ++index;
    }
}

const TrackCell& Track::Nearest(GridPoint cell) const {
    return *std::ranges::min_element(cells_, {}, [&](const TrackCell& candidate) {
        const GridPoint apart = candidate.cell - cell;
        return apart.x * apart.x + apart.y * apart.y;
    });
}

Band Track::Widened(int margin) const {
    Band band(size_);
    for (const TrackCell& centre : cells_) {
        band.Stamp(centre.cell, width_ + 2 * margin);
    }
    return band;
}

void Track::LayStartingGrid() {
    const int heading = straights_.front().heading;
    const GridPoint aside = StepOf(FarSide(heading));
    race_.direction = heading / QUARTER_TURN;
    race_.startPoint = CellCentre(Start());
    // A road 3 wide covers one cell on each side of the centre, so 2 cells aside is the first one
    // off it.
    race_.tower = Start() + aside * (width_ / 2 + 1) + StepOf(heading);
    for (int place = 0; place < GRID_PLACES; ++place) {
        // Places alternate sides, each a cell further back. The last lies 12 cells behind the
        // line, within the 16 or more that the start straight has there.
        race_.startingGrid.push_back(Start() - StepOf(heading) * (place + 1) + aside * (place % 2 == 0 ? 1 : -1));
    }
}

void Track::LayLines(const Command& line) {
    std::vector<MapPoint> centre;
    std::vector<double> toLeft;
    std::vector<double> toRight;
    for (const Straight& straight : straights_) {
        centre.push_back(CellCentre(straight.from));
        toRight.push_back(HalfWidth(straight.heading, width_));
        toLeft.push_back(-toRight.back());
    }
    left_ = OffsetPolygon(centre, toLeft);
    right_ = OffsetPolygon(centre, toRight);
    for (size_t i = 0; i < centre.size(); ++i) {
        const size_t next = (i + 1) % centre.size();
        const MapPoint ahead = (centre[next] - centre[i]).Unit();
        // Inside a bend an edge is shorter than the centre line and could even turn round, so at
        // least STEP_X must be left along the heading.
        if (std::min((left_[next] - left_[i]).Dot(ahead), (right_[next] - right_[i]).Dot(ahead)) < STEP_X) {
            line.Fail("the straight from " + line.Arg(i) + " is too short for the width of the road");
        }
    }
    // The game takes the left line for the inside one when the start straight runs to the right.
    const bool insideIsLeft = straights_.front().heading < HALF_TURN;
    race_.lines = {insideIsLeft ? left_ : right_, insideIsLeft ? right_ : left_};
}

void Track::LayWalls(const Command& line) {
    std::vector<std::vector<GridPoint>> rails = Widened(RAIL_MARGIN).Outlines();
    if (rails.size() != 2) line.Fail("two stretches of this course come too close to each other");
    // Outlines are found from the left of the grid, so the outer one is first.
    race_.walls = {WallsAlong(rails[1]), WallsAlong(rails[0])};
}

double Track::LapLength() const {
    const size_t count = straights_.size();
    // Corner i + 1 ends straight i, and the inner edge of a left bend is the left one.
    const auto apexAfter = [&](size_t i) { return (straights_[i].turn < 0 ? left_ : right_)[(i + 1) % count]; };
    const auto ahead = [&](size_t i) { return DrawPoint(StepOf(straights_[i].heading)).Unit(); };
    const auto across = [&](size_t i) { return ahead(i).Right() * (2 * HalfWidth(straights_[i].heading, width_)); };
    double length = 0;
    for (size_t i = 0; i < count; ++i) {
        // Apexes on opposite edges can pass each other along the heading; such a negative length
        // counts as 0.
        length += std::max((apexAfter(i) - apexAfter((i + count - 1) % count)).Dot(ahead(i)), 0.0);
        length += std::numbers::pi * Inradius(across(i), across((i + 1) % count));
    }
    return length;
}

int FarSide(int heading) {
    const int left = Turned(heading, -QUARTER_TURN);
    // Screen y grows downwards, so a step with negative y leads away from the viewer.
    return DrawPoint(StepOf(left)).y < 0 ? left : Turned(heading, QUARTER_TURN);
}

}  // namespace content
