/*
 * Builds the cells of one stage by laying chips layer on layer, from the ground up to the scenery.
 * The order of the calls is the stacking order, since each new chip goes on top of its cell's
 * stack. A second grid marks the cells that are no longer free: the railed band and the terrain
 * claim theirs early, and what stands beside the road then takes what is left, first come, first
 * served. Most placements start from the nearest cell of the centre line, with its heading and its
 * distance to a bend.
 */
#include "content/map/circuit_stage.h"

#include "content/map/scatter.h"

namespace content {
namespace {

/// Frames by the way out of the road or the rails, and by the way from a tyre barrier to the track. They agree with
/// the lines along which the game cuts these chips.
using FramesByHeading = std::array<int, HEADINGS>;
constexpr FramesByHeading ROAD_EDGE_FRAMES = {1, 6, 2, 7, 3, 5, 4, 8};
constexpr FramesByHeading RAIL_FRAMES = {4, 2, 1, 3, 0, 6, 5, 7};
constexpr FramesByHeading TYRE_FRAMES = {1, 8, 7, 4, 0, 2, 6, 5};

/// The shapes of the road repeat every 43 frames: plain, with kerbs, and four that mark the middle.
constexpr int ROAD_KERBS = 43;
constexpr int ROAD_MIDDLE = 86;
constexpr int RAIL_ADVERTS = 10;
constexpr int ARCH_LEG = 0;
constexpr int ARCH_BEAM = 6;
/// Of a stand that looks at the viewer, and of one that looks away.
constexpr int STAND_FRONT = 0;
constexpr int STAND_BACK = 3;
constexpr int BILLBOARD_DESIGNS = 3;
constexpr int FAN_DESIGNS = 2;

/// How many cells from a bend each of these reaches.
constexpr int KERB_REACH = 2;
constexpr int VERGE_REACH = 3;
constexpr int TYRE_REACH = 1;
constexpr int FAN_REACH = 1;
/// The adverts on the rails reach this far from the start line.
constexpr int ADVERT_REACH = 10;

/// In cells beside the road.
constexpr int SCENERY_MARGIN = 4;
constexpr int LAKE_MARGIN = 4;
constexpr int LAKE_SPACING = 7;
constexpr int LIGHT_SPACING = 5;
constexpr int BILLBOARD_SPACING = 3;

constexpr int MAIN_STANDS = 8;
constexpr int OPPOSITE_STANDS = 4;
constexpr int BACK_STRAIGHT_STANDS = 3;
constexpr int MIN_CELLS_FOR_STANDS = 16;

int FrameFor(const FramesByHeading& frames, int heading) {
    return frames[static_cast<size_t>(heading)];
}

bool RunsAlongX(int heading) {
    return StepOf(heading).y == 0;
}

/// Lays chips from the bottom up.
class StageDresser {
public:
    StageDresser(const Track& track, const StagePlan& plan, const ChipCatalogue& chips, const Command& author)
        : track_(track),
          plan_(plan),
          theme_(plan.theme),
          chips_(chips),
          author_(author),
          road_(track.Widened(0)),
          railed_(track.Widened(Track::RAIL_MARGIN)),
          cells_(track.MapSize()),
          taken_(track.MapSize()) {}

    // Moves the finished cells out at the end, so a dresser can be used only once. Lakes and
    // verges must come before the road, which wipes them from the cells it covers whole.
    MapStage Dress() {
        LayGround();
        if (theme_.lake) LayLakes(*theme_.lake);
        if (theme_.verge) LayVerges(*theme_.verge);
        LayRoad();
        LayRails();
        LayStart();
        LayStands();
        if (theme_.light) LayLights(*theme_.light);
        LayBillboards();
        LayFans();
        LayScenery();
        // These go on last and so end on top of their stacks.
        for (const GridPoint corner : track_.ViewCorners()) {
            Put(corner, Model("CHIP_EYE"), 0);
        }
        // Three road slots are filled from two surfaces: the first and the last hold the same
        // road.
        const int mainRoad = theme_.surfaces[0].roadType;
        return {{mainRoad, theme_.surfaces[1].roadType, mainRoad}, std::move(cells_)};
    }

private:
    int Model(const std::string& name) const { return chips_.Find(author_, name); }
    // Index 0 of a stack is its topmost chip.
    void Put(GridPoint cell, int model, int frame) { cells_[cell].insert(cells_[cell].begin(), {model, frame}); }
    /// From the centre line to the first cell behind the rails.
    int Trackside() const { return track_.Width() / 2 + Track::RAIL_MARGIN + 1; }

    void LayGround() {
        cells_.ForEach([&](GridPoint cell) {
            if (track_.IsInSight(cell)) cells_[cell] = {theme_.ground.At(cell)};
            // Cells out of sight stay empty and count as taken, which keeps the later steps that
            // look for free cells away from them.
            taken_[cell] = cells_[cell].empty() || railed_.Covers(cell);
        });
    }

    void LayTerrain(const Band& patches, int model) {
        cells_.ForEach([&](GridPoint cell) {
            // The mask is itself the frame number; 0 means that the patches do not touch this
            // cell.
            const int mask = patches.Mask(cell);
            if (mask == 0 || cells_[cell].empty()) return;
            Put(cell, model, mask);
            taken_[cell] = true;
        });
    }

    void LayLakes(int model) {
        const Band shore = track_.Widened(LAKE_MARGIN);
        Band lakes(track_.MapSize());
        cells_.ForEach([&](GridPoint corner) {
            // Noise is sampled at corners, not cells. Neighbouring cells share corners, so their
            // frames agree on where the shore runs.
            if (!shore.Has(corner) && Noise(plan_.seed, corner, LAKE_SPACING) < theme_.lakeLevel) lakes.Add(corner);
        });
        LayTerrain(lakes, model);
    }

    void LayVerges(int model) {
        Band verges(track_.MapSize());
        for (const TrackCell& centre : track_.Cells()) {
            if (centre.toBend >= VERGE_REACH) continue;
            // The stamp is 2 wider than the road, and its filter keeps only the corners on the
            // outer side of the bend. A corner is tested at its own pixel position, hence
            // `TopCorner` and not `CellCentre`.
            verges.Stamp(centre.cell, track_.Width() + 2,
                         [&](GridPoint corner) { return track_.Nearest(corner).IsOutside(TopCorner(corner)); });
        }
        LayTerrain(verges, model);
    }

    // The edge is tested first. A way out of 2 gives frame 2, or 45 with kerbs, which begin 2
    // cells from a bend. Inside the road only the centre line outside the bends is marked, and
    // opposite headings share a mark: 2 and 6 both give 88.
    int RoadFrame(GridPoint cell, const TrackCell& centre) const {
        const bool isInBend = centre.toBend <= KERB_REACH;
        if (const auto out = road_.WayOut(cell)) return FrameFor(ROAD_EDGE_FRAMES, *out) + (isInBend ? ROAD_KERBS : 0);
        return cell == centre.cell && centre.toBend > 0 ? ROAD_MIDDLE + centre.heading % HALF_TURN : 0;
    }

    void LayRoad() {
        const std::array models = {Model("main_road"), Model("rough_road")};
        cells_.ForEach([&](GridPoint cell) {
            if (!road_.Covers(cell)) return;
            const TrackCell& centre = track_.Nearest(cell);
            // The slot, 0 or 1, picks both the road chip and the coat, which goes on after the
            // road in order to cover it.
            const size_t slot = plan_.SlotAt(centre);
            // A cell wholly on the road starts afresh from the ground and loses any lake or verge
            // chip. An edge cell keeps them, since part of it lies off the road.
            if (road_.IsWhole(cell)) cells_[cell] = {theme_.ground.At(cell)};
            Put(cell, models[slot], RoadFrame(cell, centre));
            if (const auto coat = theme_.surfaces[slot].coat) Put(cell, *coat, 0);
        });
    }

    void LayRails() {
        const int rail = Model("CHIP_GUARDRAIL");
        const int tyres = Model("tyre_barrier");
        cells_.ForEach([&](GridPoint cell) {
            const auto out = railed_.WayOut(cell);
            if (!out) return;
            const TrackCell& centre = track_.Nearest(cell);
            const GridPoint toStart = centre.cell - track_.Start();
            // On a straight along the grid one coordinate of the offset is 0, so the sum is the
            // distance from the start. The straight must be checked too, because a cell elsewhere,
            // say at offset (12, -8), sums to only 4.
            const bool hasAdverts = centre.straight == 0 && std::abs(toStart.x + toStart.y) <= ADVERT_REACH;
            Put(cell, rail, (hasAdverts ? RAIL_ADVERTS : theme_.rail) + FrameFor(RAIL_FRAMES, *out));
            if (railed_.IsWhole(cell) && centre.toBend <= TYRE_REACH && centre.IsOutside(CellCentre(cell))) {
                // The frames are indexed by the way to the track, opposite to the way out: 2
                // becomes 6, which gives frame 6.
                Put(cell, tyres, FrameFor(TYRE_FRAMES, Turned(*out, HALF_TURN)));
            }
        });
    }

    void LayStart() {
        const RaceGeometry& race = track_.Race();
        const int heading = track_.Straights().front().heading;
        const GridPoint aside = StepOf(FarSide(heading));
        const int reach = track_.Width() / 2;
        // A width of 5 gives a reach of 2 and five lines, from lane -2 to lane 2. The legs of the
        // arch then stand at -3 and 3.
        for (int lane = -reach; lane <= reach; ++lane) {
            Put(track_.Start() + aside * lane, Model("CHIP_STARTLINE"), race.direction);
        }
        for (const GridPoint place : race.startingGrid) {
            Put(place, Model("CHIP_GRID"), race.direction);
        }
        const int arch = Model(RunsAlongX(heading) ? "CHIP_ARCH1" : "CHIP_ARCH0");
        Put(track_.Start(), arch, ARCH_BEAM);
        for (const int side : {-1, 1}) {
            Put(track_.Start() + aside * (side * (reach + 1)), arch, ARCH_LEG);
        }
        Put(race.tower, Model("start_post"), race.direction % 2);
    }

    /// A row of stands beside the middle of a straight.
    void LayStandRow(const Straight& straight, int side, int count) {
        const bool alongX = RunsAlongX(straight.heading);
        const int model = Model(alongX ? "CHIP_AUDIENCE_W" : "CHIP_AUDIENCE_H");
        const GridPoint along = alongX ? GridPoint{1, 0} : GridPoint{0, 1};
        const GridPoint middle = straight.At(straight.length / 2) + StepOf(side) * Trackside();
        const int frame = side == FarSide(straight.heading) ? STAND_FRONT : STAND_BACK;
        for (int i = 0; i < count; ++i) {
            // Anchors lie two cells apart: 3 stands go to 3, 1 and -1 from the middle. Footprints
            // reach back towards lower x and y, so stands two cells long fill the cells from -2 to
            // 3.
            const GridPoint anchor = middle + along * (count - 2 * i);
            // A stand that finds its cells taken is left out, not moved.
            if (TryTake(taken_, anchor, chips_.FactsOf(model).size)) Put(anchor, model, frame);
        }
    }

    void LayStands() {
        const Straight& start = track_.Straights().front();
        LayStandRow(start, FarSide(start.heading), MAIN_STANDS);
        LayStandRow(start, Turned(FarSide(start.heading), HALF_TURN), OPPOSITE_STANDS);
        for (const Straight& straight : track_.Straights()) {
            // Odd headings cross the grid diagonally, and there is a stand model only for each of
            // the two axes.
            if (straight.heading % QUARTER_TURN != 0 || straight.length < MIN_CELLS_FOR_STANDS) continue;
            // The start straight already has its rows; it is told apart by its address.
            if (&straight != &start) LayStandRow(straight, FarSide(straight.heading), BACK_STRAIGHT_STANDS);
        }
    }

    /// Masts stand on either side in turn, on the first free cell, and shine back at the road.
    void LayLights(int model) {
        for (size_t i = 0; i < track_.Cells().size(); i += LIGHT_SPACING) {
            const TrackCell& centre = track_.Cells()[i];
            // With side 2 the mast shines back along heading 6, which is frame 7.
            const int side = Turned(centre.heading, i / LIGHT_SPACING % 2 == 0 ? QUARTER_TURN : -QUARTER_TURN);
            // The search begins beside the centre line, but the cells of the road and the rails
            // are already taken, so the mast lands beyond them. When no cell within reach is free,
            // this place gets no mast.
            for (int distance = 1; distance <= Trackside() + 1; ++distance) {
                const GridPoint cell = centre.cell + StepOf(side) * distance;
                if (!TryTake(taken_, cell, {1, 1})) continue;
                // The game counts the directions of light from straight up, one step before heading 0.
                Put(cell, model, Turned(side, HALF_TURN + 1));
                break;
            }
        }
    }

    void LayBillboards() {
        const int model = Model("billboard");
        for (const TrackCell& centre : track_.Cells()) {
            const int place = centre.cell.x + centre.cell.y;
            if (centre.heading % QUARTER_TURN != 0 || centre.toBend <= KERB_REACH) continue;
            // Along the grid x + y changes by 1 from cell to cell, so this keeps every third one.
            if (place % BILLBOARD_SPACING != 0) continue;
            const GridPoint cell = centre.cell + StepOf(FarSide(centre.heading)) * Trackside();
            // Each design has a frame for either axis: place 12 gives design 1, and beside a
            // straight along x that is frame 3.
            const int design = place / BILLBOARD_SPACING % BILLBOARD_DESIGNS;
            if (TryTake(taken_, cell, {1, 1})) Put(cell, model, 2 * design + (RunsAlongX(centre.heading) ? 1 : 0));
        }
    }

    /// Knots of fans gather behind the rails on the outer side of the bends, and face the track.
    void LayFans() {
        const int model = Model("fans");
        cells_.ForEach([&](GridPoint cell) {
            // What passes are free cells that touch the railed band without being covered by it.
            if (taken_[cell] || railed_.Mask(cell) == 0) return;
            const TrackCell& centre = track_.Nearest(cell);
            if (centre.toBend > FAN_REACH || !centre.IsOutside(CellCentre(cell))) return;
            // The track lies a quarter turn from the heading, on the side to which the bend turns.
            // Each design has 8 frames, so facing 3 on a cell with an odd x + y gives frame 11.
            const int facing = Turned(centre.heading, centre.turn > 0 ? QUARTER_TURN : -QUARTER_TURN);
            taken_[cell] = true;
            Put(cell, model, facing + HEADINGS * ((cell.x + cell.y) % FAN_DESIGNS));
        });
    }

    void LayScenery() {
        const Band clearing = track_.Widened(SCENERY_MARGIN);
        // The clearing is claimed only now, because stands, masts, billboards and fans could not
        // have used its cells once they were taken.
        cells_.ForEach([&](GridPoint cell) { taken_[cell] = taken_[cell] || clearing.Covers(cell); });
        for (const Command& scatter : theme_.scenery) {
            Scatter(scatter, chips_, plan_.seed, cells_, taken_);
        }
    }

    const Track& track_;
    const StagePlan& plan_;
    const Theme& theme_;
    const ChipCatalogue& chips_;
    const Command& author_;
    Band road_;
    Band railed_;
    Grid<ChipStack> cells_;
    /// The cells on which nothing more may stand.
    Grid<bool> taken_;
};

}  // namespace

MapStage DressTrack(const Track& track, const StagePlan& plan, const ChipCatalogue& chips, const Command& author) {
    return StageDresser(track, plan, chips, author).Dress();
}

}  // namespace content
