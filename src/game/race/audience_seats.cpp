// Finding a circuit's seats, and the place on the course that each one watches.
#include <algorithm>

#include "framework/base/graph.h"
#include "framework/render/matrix.h"
#include "game/base/bsp_map.h"
#include "game/base/isometric.h"
#include "game/core/game_tables.h"
#include "game/core/map_chip.h"
#include "game/core/records/chip_model.h"
#include "game/race/audience.h"
#include "game/race/bend.h"
#include "game/race/race_car.h"

namespace game {
namespace {

constexpr int INDEX_CELL = 120;
// `LevelMax` of each stand cell, so a stand that covers two cells adds 10 to `seatMax_`.
constexpr int STAND_LEVELS = 5;
constexpr int STAND_SEAT_HEIGHT = 20;
/// From the middle of a stand's cell to each of its two seats.
constexpr int SEAT_OFFSET = 8;

// Distance between neighbouring samples within one section.
constexpr float SAMPLE_STEP = 20;
/// How far from the middle of the road a seat can watch it.
constexpr float SIGHT = 200;

/// A point of the road's centre line.
struct Sample {
    // Runs 200 to each side of the point. In a corner `across` is a blend of two unit vectors and
    // may be shorter than 1, and the line shrinks with it.
    Line GetSightLine() const { return {point - across * SIGHT, point + across * SIGHT}; }

    Vec2 point;
    Vec2 across;  ///< Of unit length.
    float distance = 0;
};

// Builds the audience cell at (`xi`, `yi`) for a model that may cover several cells. Any cell
// other than the chip's own is marked `IsChild`.
Ref<AudienceChip> MakeAudienceChip(const Ref<MapChip>& mapChip, int xi, int yi) {
    const Ref<ChipModel> model = mapChip->GetModel();
    const Int2 center = app::GetCellCenter(xi, yi);
    const auto chip = Make<AudienceChip>();
    chip->Chip = mapChip;
    chip->Xi = xi;
    chip->Yi = yi;
    chip->X = center[0];
    chip->Y = center[1];
    chip->SightLine = model->GetSightLine(mapChip->GetFrame());
    chip->IsStand = model->Check(ChipModel::FLAG_STAND);
    chip->IsChild = xi != mapChip->GetXi() || yi != mapChip->GetYi();
    // Outside a stand the frame fixes the level, so the minimum and the maximum are equal.
    chip->LevelMin = chip->IsStand ? 1 : model->GetAttentionLevel(mapChip->GetFrame());
    chip->LevelMax = chip->IsStand ? STAND_LEVELS : chip->LevelMin;

    chip->Spots = Array<Ref<AudienceSpot>>(chip->IsStand ? 2 : 1);
    // Picks the diagonal on which a stand's two seats lie: (+8, +4) and (-8, -4) from the middle
    // for a model wider than one cell, (-8, +4) and (+8, -4) otherwise.
    const int alongRow = model->sizeWidth_ > 1 ? 1 : -1;
    // `side` goes 1, then -1 for a stand. For a single spot it stays 0, which leaves the spot in
    // the middle of the cell.
    for (int side = chip->IsStand ? 1 : 0; Ref<AudienceSpot> & spot : chip->Spots) {
        spot = Make<AudienceSpot>();
        spot->chip_ = chip;
        spot->x_ = chip->X + side * alongRow * SEAT_OFFSET;
        spot->y_ = chip->Y + side * SEAT_OFFSET / 2;
        spot->h_ = chip->IsStand ? STAND_SEAT_HEIGHT : 0;
        side = -side;
    }
    return chip;
}

/// Across a road that runs along `forward`, as the slanted map shows it.
Vec2 GetAcross(Vec2 forward) {
    // Halving x tilts the result away from a plain perpendicular: (2, 1) gives (-1, 1) before
    // scaling, not (-1, 2). Only the direction of `forward` counts, not its length.
    return Vec2(-forward.y, forward.x / 2).Unit();
}

// Swings a line round the apex from the entry straight to the exit straight. The corner two
// sections back supplies the entry direction, as its `targetVec_` is the heading of the straight
// between the two.
void SampleCorner(const Map& map, int section, std::vector<Sample>& samples) {
    const CourseRing ring(map);
    const CheckPoint& arc = *map.checkPoints_[section];
    const Vec2 acrossBefore = GetAcross(map.checkPoints_[ring.Wrap(section - 2)]->targetVec_);
    const Vec2 acrossAfter = GetAcross(arc.targetVec_);
    const auto widthBefore = static_cast<float>(ring.Straight(arc.section_ - 1).width_);
    const auto widthAfter = static_cast<float>(ring.Straight(arc.section_ + 1).width_);
    const Vec2 centre = *arc.arcPos_;
    // An arc of length 50 gets samples at 0, 20 and 40, whose distances are 10, 30 and 50 past
    // `untilDist_`. An arc of length 0 gets none.
    for (float along = 0; along < arc.dist_; along += SAMPLE_STEP) {
        const auto ease = [&](float from, float to) { return Graph::Easing(from, to, arc.dist_, along, 0.0f); };
        // Starts afresh from the entry direction at each step, because the angle below is the
        // whole turn so far, not an increment.
        Vec2 outward = arc.arcVec1_;
        Matrix::RotateTemporary(ease(0, arc.arcAngle_), 0, 0).MapPoints(outward.x, outward.y);
        const float width = ease(widthBefore, widthAfter);
        samples.push_back({centre + outward * (width / 2),
                           Vec2(ease(acrossBefore.x, acrossAfter.x), ease(acrossBefore.y, acrossAfter.y)),
                           along + arc.untilDist_ + SAMPLE_STEP / 2});
    }
}

// Walks along the middle of the road, starting abeam of the apex of the corner before. `across` is
// the same for the whole section.
void SampleStraight(const Map& map, int section, std::vector<Sample>& samples) {
    const CourseRing ring(map);
    const CheckPoint& stretch = *map.checkPoints_[section];
    // The corner before hands on the line that ends it: through its apex, along its exit straight.
    const CheckPoint& before = *map.checkPoints_[ring.Wrap(section - 1)];
    const StraightNode& straight = ring.Straight(stretch.section_);
    // `normal_` points from the inside course line to the outside one. A reversed corner has its
    // apex on the outside line, so the middle of the road lies against the normal.
    const float side = ring.Corner(before.section_).CheckReverse() ? -0.5f : 0.5f;
    const Vec2 target = before.targetPos_;
    const Vec2 forward = before.targetVec_;
    const Vec2 across = GetAcross(forward);
    const Vec2 start = target + Vec2(straight.normal_) * (static_cast<float>(straight.width_) * side);
    for (float along = 0; along < stretch.dist_; along += SAMPLE_STEP) {
        const Vec2 point = start + forward * along;
        // `across` need not be square to `forward`, so the sight line can meet the line through
        // the apex ahead of or behind `along`. Lap distance is measured there, and the clamp keeps
        // it within this section.
        const Vec2 abeam = Line{target, target + forward}.Cross({point, point + across});
        samples.push_back(
            {point, across, stretch.untilDist_ + std::clamp(forward.Dot(abeam - target), 0.0f, stretch.dist_)});
    }
}

// Samples follow the order of the lap, which `AssignPositions` needs to pair neighbours. A map
// without checkpoints gives an empty list, and then no seat is assigned.
std::vector<Sample> SampleCourse(const Map& map) {
    std::vector<Sample> samples;
    for (int section = 0; map.checkPoints_ && section < map.checkPoints_.Length(); section++) {
        (map.checkPoints_[section]->IsCorner() ? SampleCorner : SampleStraight)(map, section, samples);
    }
    return samples;
}

// Means "between the lines" only while both run the same way; if one is turned round, the answer
// flips.
bool Separate(const Line& first, const Line& second, Vec2 point) {
    return first.Side(point) != second.Side(point);
}

/// The strip of the map between the sight lines of two samples; a wedge where the road turns.
class Strip {
public:
    Strip(const Sample& from, const Sample& to) : near_(from.GetSightLine()), far_(to.GetSightLine()) {
        // Cosine of the angle between the two sight lines. The division is needed because a
        // corner's `across` may be shorter than 1.
        const float alignment = from.across.Dot(to.across) / (from.across.Length() * to.across.Length());
        // Makes both lines run the same way, as `Separate` requires.
        if (alignment < 0) std::swap(far_.from, far_.to);
        // True below an angle of about 8 degrees.
        parallel_ = std::abs(alignment) > 0.99f;
    }

    std::array<Vector3D, 4> GetCorners() const { return {near_.from, near_.to, far_.from, far_.to}; }

    bool Contains(Vec2 point) const {
        if (!Separate(near_, far_, point)) return false;
        // Lines this close to parallel have no usable crossing point, so the strip is closed by
        // the lines that join their ends.
        if (parallel_) return Separate({near_.from, far_.from}, {near_.to, far_.to}, point);
        // The lines cross here, and the test above also admits the space beyond the crossing. The
        // reach is limited to that of the farthest corner: with one corner 400 from the pivot, a
        // point 300 away passes.
        const Vec2 pivot = near_.Cross(far_);
        return std::ranges::any_of(
            GetCorners(), [&](Vec2 corner) { return (point - pivot).LengthSq() <= (corner - pivot).LengthSq(); });
    }

private:
    Line near_;
    Line far_;
    bool parallel_;
};

// A `SightLine` of -1 looks every way. Any other value sees the half of the map ahead of it,
// including points exactly abeam.
bool Faces(const AudienceSpot& spot, Vec2 point) {
    const int side = spot.chip_->SightLine;
    return side == -1 || (point - Vec2(spot.x_, spot.y_)).Dot(At(app::DIRECT4, side)) >= 0;
}

// Gives each seat the lap distance of the first strip that holds it and that it faces. Strips
// overlap, so the order of the samples decides; a seat that no strip takes keeps its -1.
void AssignPositions(BspMap<AudienceSpot>& index, const Map& map) {
    const std::vector<Sample> samples = SampleCourse(map);
    std::vector<Ref<AudienceSpot>> nearby;
    for (size_t i = 0; i < samples.size(); i++) {
        const bool closing = i + 1 == samples.size();
        const Sample& from = samples[i];
        const Sample& to = closing ? samples.front() : samples[i + 1];
        // The last sample pairs with the first across the lap line: the middle of the two lies a lap on from the
        // first, where a plain average would tie the seats by the line to a point half a lap away, far out of sight.
        const float middle = from.distance + (to.distance + (closing ? map.totalDistance_ : 0) - from.distance) / 2;

        const Strip strip(from, to);
        std::array<Vector3D, 4> corners = strip.GetCorners();
        // The whole-number corners serve only the lookup in the index; `Contains` tests the exact
        // strip.
        for (Vector3D& corner : corners) {
            corner = Vector3D(static_cast<float>(ToInt(corner.x_)), 0, static_cast<float>(ToInt(corner.z_)));
        }
        const RectF bounds = AudienceManager::GetRect(corners);
        // The bounding box holds more than a slanted strip or a wedge does, so these are only
        // candidates.
        index.GetRange(bounds.X, bounds.Y, bounds.Width, bounds.Height, nearby);
        for (const Ref<AudienceSpot>& spot : nearby) {
            if (spot->position_ == -1 && strip.Contains(Vec2(spot->x_, spot->y_)) &&
                Faces(*spot, (from.point + to.point) / 2)) {
                // The closing pair can reach past the lap's end: on a lap of 1000, samples at 990
                // and 10 have their middle at 1000, which becomes 0.
                spot->position_ = ToInt(std::fmod(middle, map.totalDistance_));
            }
        }
    }
}

}  // namespace

// The position must be set before the spot enters the index, as `MakeAudienceChip` does. Height
// plays no part.
bool AudienceSpot::GetBspRect(RectF& rect) {
    rect = RectF(x_, y_, 1, 1);
    return true;
}

bool AudienceChip::GetBspRect(RectF& rect) {
    rect = RectF(X, Y, 1, 1);
    return true;
}

Ref<ChipModel> AudienceChip::GetModel() const {
    return Chip->GetModel();
}

AudienceManager& AudienceManager::GetInstance() {
    static AudienceManager instance;
    return instance;
}

// Map y is held in `z_`. `vertices` must not be empty, since `minmax` needs at least one element.
RectF AudienceManager::GetRect(std::span<const Vector3D> vertices) {
    const auto [left, right] = std::ranges::minmax(vertices, {}, &Vector3D::x_);
    const auto [top, bottom] = std::ranges::minmax(vertices, {}, &Vector3D::z_);
    return {left.x_, top.z_, right.x_ - left.x_, bottom.z_ - top.z_};
}

// Rebuilds everything for a map. The index must hold all seats before `AssignPositions` searches
// it, and the levels are summed only once the list is complete.
void AudienceManager::Create(Map& map) {
    bsp_ = Make<BspMap<AudienceSpot>>(INDEX_CELL, INDEX_CELL);
    list_.Clear();
    map_ = Array<Array<Ref<AudienceChip>>>(map.GetHeightNum());
    for (Array<Ref<AudienceChip>>& row : map_) {
        row = Array<Ref<AudienceChip>>(map.GetWidthNum());
    }
    map.ForEachChip([&](const Ref<MapChip>& chip) {
        if (chip->Check(ChipModel::FLAG_AUDIENCE)) AddPlace(chip);
    });
    AssignPositions(*bsp_, map);

    seatMax_ = 0;
    for (const Ref<AudienceChip>& chip : list_) {
        seatMax_ += chip->LevelMax;
    }
    if (map.entry_) Init(map);
}

/// A model covers the cells to the left of and above its own.
void AudienceManager::AddPlace(const Ref<MapChip>& mapChip) {
    Ref<AudienceChip> own;
    for (int up = 0; up < mapChip->GetModel()->sizeHeight_; up++) {
        for (int left = 0; left < mapChip->GetModel()->sizeWidth_; left++) {
            const Ref<AudienceChip> chip = MakeAudienceChip(mapChip, mapChip->GetXi() - left, mapChip->GetYi() - up);
            // Rows come first. The grid is indexed directly, so each cell that a model covers must
            // lie on the map.
            map_[chip->Yi][chip->Xi] = chip;
            list_.Add(chip);
            for (const Ref<AudienceSpot>& spot : chip->Spots) {
                bsp_->Add(spot);
            }
            if (!own) {
                own = chip;
            } else if (own->IsStand && !own->Child) {
                // Only the second cell made is linked: for a stand two cells wide, the one to the
                // left of its own.
                own->Child = chip;
            }
        }
    }
}

}  // namespace game
