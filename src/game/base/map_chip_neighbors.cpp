// How a chip of the base relates to the cells beside it: where one may step, at what cost, and which chips border it.
#include <algorithm>
#include <array>
#include <span>
#include <vector>

#include "game/core/app_data.h"
#include "game/core/building.h"
#include "game/core/chip_ids.h"
#include "game/core/game_tables.h"
#include "game/core/map.h"
#include "game/core/map_chip.h"

namespace game {
namespace {

constexpr int BLOCKED = -1;
constexpr int NO_CELL = -2;

/// Ten times this wraps to a negative 16-bit cost, and so blocks the step.
constexpr int NO_MODEL_COST = 10000;

/// One direction's entries in the two rows of a mover.
struct Step {
    int passage = NO_CELL;
    int cost = NO_CELL;
};

int64_t ForbiddenFlag(bool isCar) {
    return isCar ? ChipModel::FLAG_HUMAN_ONLY : ChipModel::FLAG_CAR_ONLY;
}

template <class T>
Window3x3<T> CutWindow(const Array<Array<T>>& table, const Int2& offset) {
    Window3x3<T> window;
    for (int row = 0; row < 3; row++) {
        for (int column = 0; column < 3; column++) {
            window[row][column] = table[offset[1] + row][offset[0] + column];
        }
    }
    return window;
}

/// How far the edge toward `direction` lies below the centre.
template <class Heights>
int Drop(const Heights& heights, int direction) {
    return heights[1][1] - Beside(heights, At(app::DIRECT1, direction));
}

bool CanLeave(int drop) {
    return drop == 0 || drop == 1;
}

bool CanEnter(int drop) {
    return drop == 0 || drop == -1;
}

/// A cliff of a lower layer, two or more deep, shows through the layers above it.
void MergeCliffs(Window3x3<int>& merged, const MoveMap& layer) {
    for (int row = 0; row < 3; row++) {
        for (int column = 0; column < 3; column++) {
            const int drop = layer[1][1] - layer[row][column];
            if (drop >= 2) merged[row][column] = std::min(merged[row][column], merged[1][1] - drop);
        }
    }
}

/// What a chip shows: its facility's model and frame, or its own. A pass over the route costs changes no chip, so the
/// model table and the facilities keep these models alive while it runs, and the pass takes no share of them.
struct Shown {
    const ChipModel* model = nullptr;
    int frame = 0;
};

Shown ShownBy(const MapChipF& chip) {
    if (const Ref<Building> building = chip.building_.Lock()) return {building->model_.Get(), building->frame_};
    return {chip.GetOwnModel().Get(), chip.MapChip::GetFrame()};
}

Shown ShownBy(const MapChip& chip) {
    if (const MapChipF* const cell = chip.AsBaseChip()) return ShownBy(*cell);
    return {chip.PeekModel(), chip.GetFrame()};
}

/// A chip of the base; anything else throws as `Cast` does.
const MapChipF& BaseChip(const Ref<MapChip>& chip) {
    if (const MapChipF* const cell = chip ? chip->AsBaseChip() : nullptr) return *cell;
    return *Cast<MapChipF>(chip);
}

/// The top chip of a cell, as `Map::GetTopChip` finds it.
const MapChip* TopOf(const Map& map, int xi, int yi) {
    if (!map.CheckDataRange(xi, yi)) return nullptr;
    const ChipStack& chips = map.mapchips_[yi][xi];
    return chips && chips.Length() > 0 ? chips[0].Get() : nullptr;
}

/// The top chip of a cell, as `Map::GetTopChipF` finds it.
const MapChipF* TopChipOf(const Map& map, int xi, int yi) {
    const MapChip* const top = TopOf(map, xi, yi);
    return top ? top->AsBaseChip() : nullptr;
}

/// Where a chip lies in the footprint of its facility, as `MapChipF::GetFootprintOffset` gives it.
Int2 FootprintOffsetOf(const MapChipF& chip) {
    const Ref<Building> building = chip.building_.Lock();
    if (!building) return {0, 0};
    const MapChipF& first = *building->mapchips_[0][0];
    return {chip.GetXi() - first.GetXi(), chip.GetYi() - first.GetYi()};
}

/// The heights of a chip's model at its frame; following a chip without a model throws.
const MoveMap& HeightsOf(const MapChipF& chip, const Shown& shown) {
    if (!shown.model) return chip.GetModel()->moveMapTable_[shown.frame];
    return shown.model->moveMapTable_[shown.frame];
}

/// True when a layer's model is for the other kind of mover only.
bool ShutsOut(const ChipStack& chips, bool isCar) {
    const int64_t forbidden = ForbiddenFlag(isCar);
    return std::ranges::any_of(chips, [&](const Ref<MapChip>& chip) {
        const Shown shown = ShownBy(*chip);
        return shown.model && shown.model->Check(forbidden);
    });
}

/// One step above all its edges: a cell that shuts a mover out can be left but not entered.
constexpr Window3x3<int> NEVER_ENTERED = {{{0, 0, 0}, {0, 1, 0}, {0, 0, 0}}};

/// The heights of a cell's top chip, with the deep cliffs of the layers below it; the same for either kind of mover.
Window3x3<int> MergedHeights(const ChipStack& chips, const MapChipF& top) {
    Window3x3<int> merged = CutWindow(HeightsOf(top, ShownBy(top)), FootprintOffsetOf(top));
    for (int layer = 1; layer < chips.Length(); layer++) {
        const Shown shown = ShownBy(*chips[layer]);
        // A layer left without a model has no heights to follow: it adds no cliff, where reading them would fail.
        // Its cost of 10000 blocks the step instead.
        if (shown.model) {
            const MapChipF& chip = BaseChip(chips[layer]);
            MergeCliffs(merged, HeightsOf(chip, ShownBy(chip)));
        }
    }
    return merged;
}

Step Forced(int cost) {
    return {BLOCKED, cost * Map::ONE_STEP_COST};
}

/// The costs of leaving a cell toward `dir`: `regular` for a step that its chips allow, `forced` for one they do not.
struct MoveCost {
    int regular = 0;
    int forced = 0;
};

/// The costs for both kinds of mover, by `isCar`: the layers are walked once.
std::array<MoveCost, 2> MoveCostsOf(const Map& map, int xi, int yi, int dir) {
    std::array<MoveCost, 2> costs;
    const ChipStack& chips = map.mapchips_[yi][xi];
    for (int layer = 0; layer < chips.Length(); layer++) {
        const Shown shown = ShownBy(*chips[layer]);
        const ChipModel* const model = shown.model;
        if (!model) {
            costs.fill({NO_MODEL_COST, NO_MODEL_COST});
            continue;
        }
        if (layer == 0) costs.fill({model->cost1_, model->cost2_});
        const MoveMap& heights = model->moveMapTable_[shown.frame];
        const bool leaves = CanLeave(Drop(heights, dir));
        for (const bool isCar : {false, true}) {
            MoveCost& cost = costs[isCar];
            if (!leaves || model->Check(ForbiddenFlag(isCar))) {
                cost.forced = std::max(cost.forced, model->cost2_);
            } else {
                cost.regular = std::max(cost.regular, model->cost1_);
            }
        }
    }
    return costs;
}

MoveMapMemo::SideCosts PackCosts(const std::array<MoveCost, 2>& costs) {
    return {{{costs[0].regular, costs[0].forced}, {costs[1].regular, costs[1].forced}}};
}

MoveCost CostOf(MoveMapMemo& memo, int xi, int yi, int dir, bool isCar) {
    const auto& [regular, forced] = memo.GetSideCosts(xi, yi, dir)[isCar];
    return {regular, forced};
}

/// The step toward `direction` for one kind of mover, from a cell whose merged heights are `own`.
Step PriceStep(const Map& map, const MapChipF& from, const Window3x3<int>& own, int direction, bool isCar,
               MoveMapMemo& memo) {
    const int xi = from.GetXi() + app::DIRECT1[direction][0];
    const int yi = from.GetYi() + app::DIRECT1[direction][1];
    const MapChipF* const to = TopChipOf(map, xi, yi);
    if (!to) return {};

    if (!CanLeave(Drop(own, direction))) {
        return Forced(CostOf(memo, from.GetXi(), from.GetYi(), direction, isCar).forced);
    }
    const int back = OppositeSide(direction);
    const MoveCost in = CostOf(memo, xi, yi, back, isCar);
    int forced = in.forced;
    if (to->IsConstructing()) {
        forced = std::max(forced, App().chipModels_[app::CHIP_KOUZI]->cost2_);
        if (from.building_ != to->building_) return Forced(forced);
    }
    if (!to->PeekModel() || !CanEnter(Drop(memo.Get(xi, yi, isCar), back))) return Forced(forced);
    return {Map::ONE_STEP_COST, std::max(in.regular, BLOCKED) * Map::ONE_STEP_COST};
}

/// What `chip->GetParent()` gives, without making a second Ref to a chip that is its own parent.
Ref<MapChipF> ParentOf(const Ref<MapChipF>& chip) {
    if (const Ref<Building> building = chip->building_.Lock()) return building->mapchip_;
    return chip;
}

/// The other chips of an anchor's facility, then the anchor itself.
std::vector<const MapChipF*> FootprintOf(const MapChipF& anchor) {
    std::vector<const MapChipF*> chips;
    if (anchor.building_) {
        for (const auto& row : anchor.building_->mapchips_) {
            for (const Ref<MapChipF>& chip : row) {
                if (chip && chip != &anchor) chips.push_back(chip.Get());
            }
        }
    }
    chips.push_back(&anchor);
    return chips;
}

void UpdateListsAround(const MapChipF& chip) {
    for (const auto& side : chip.neighborChips_) {
        for (const Ref<MapChipF> neighbor : side) {
            if (neighbor) neighbor->UpdateNeighborChips();
        }
    }
}

}  // namespace

Int2 MapChipF::GetFootprintOffset() const {
    if (!building_) return {0, 0};
    const MapChipF& first = *building_->mapchips_[0][0];
    return {GetXi() - first.GetXi(), GetYi() - first.GetYi()};
}

Array<Array<int>> MapChipF::GetMoveMap() const {
    return GetModel()->moveMapTable_[GetFrame()];
}

Window3x3<bool> MapChipF::GetWayMap() const {
    return CutWindow(GetModel()->GetWayMap(GetFrame()), GetFootprintOffset());
}

Window3x3<int> MapChipF::GetMoveMap(const Map& map, int xi, int yi, bool isCar) {
    const ChipStack& chips = map.mapchips_[yi][xi];
    const MapChipF& top = BaseChip(chips[0]);
    return ShutsOut(chips, isCar) ? NEVER_ENTERED : MergedHeights(chips, top);
}

void MapChipF::GetMoveCost(const Map& map, int xi, int yi, int dir, int& cost1, int& cost2, bool isCar) {
    const MoveCost cost = MoveCostsOf(map, xi, yi, dir)[isCar];
    cost1 = cost.regular;
    cost2 = cost.forced;
}

void MapChipF::ForgetRouteCosts() {
    for (auto& row : neighborRouteCost_) {
        row.fill(BLOCKED);
    }
}

MoveMapMemo::MoveMapMemo(const Map& map, const Int4& cells)
    : map_(map),
      cells_(cells),
      heights_(static_cast<size_t>(std::max(cells[2], 0) * ROWS * 2)),
      sideCosts_(static_cast<size_t>(std::max(cells[2], 0) * ROWS)) {
    rows_.fill(NO_ROW);
}

int MoveMapMemo::FindSlot(int xi, int yi) {
    const int column = xi - cells_[0];
    const int row = yi - cells_[1];
    if (column < 0 || column >= cells_[2] || row < 0 || row >= cells_[3]) return -1;
    const int slot = row % ROWS;
    const int first = slot * cells_[2];
    if (rows_[slot] != row) {
        rows_[slot] = row;
        std::fill_n(heights_.begin() + first * 2, cells_[2] * 2, std::nullopt);
        std::fill_n(sideCosts_.begin() + first, cells_[2], std::array<std::optional<SideCosts>, SIDE_COUNT>{});
    }
    return first + column;
}

const Window3x3<int>& MoveMapMemo::Get(int xi, int yi, bool isCar) {
    const int cell = FindSlot(xi, yi);
    if (cell < 0) {
        outside_ = MapChipF::GetMoveMap(map_, xi, yi, isCar);
        return outside_;
    }
    std::optional<Window3x3<int>>& heights = heights_[cell * 2 + isCar];
    if (heights) return *heights;
    // Both kinds of mover see the same merged heights unless a layer shuts one out, so a merge serves both.
    const ChipStack& chips = map_.mapchips_[yi][xi];
    const MapChipF& top = BaseChip(chips[0]);
    if (ShutsOut(chips, isCar)) {
        heights = NEVER_ENTERED;
        return *heights;
    }
    heights = MergedHeights(chips, top);
    std::optional<Window3x3<int>>& other = heights_[cell * 2 + !isCar];
    if (!other) other = ShutsOut(chips, !isCar) ? NEVER_ENTERED : *heights;
    return *heights;
}

const MoveMapMemo::SideCosts& MoveMapMemo::GetSideCosts(int xi, int yi, int side) {
    const int cell = FindSlot(xi, yi);
    if (cell < 0) {
        outsideCosts_ = PackCosts(MoveCostsOf(map_, xi, yi, side));
        return outsideCosts_;
    }
    std::optional<SideCosts>& costs = sideCosts_[cell][side];
    if (!costs) costs = PackCosts(MoveCostsOf(map_, xi, yi, side));
    return *costs;
}

void MapChipF::UpdateNeighborRouteCost() {
    UpdateNeighborRouteCost(true);
    UpdateNeighborRouteCost(false);
}

void MapChipF::UpdateNeighborRouteCost(bool isCar) {
    // Without cells of its own, the memo works each cell out at every call.
    const Ref<Map> map = map_;
    MoveMapMemo memo(*map, {0, 0, 0, 0});
    UpdateNeighborRouteCost(isCar, memo);
}

void MapChipF::UpdateNeighborRouteCost(MoveMapMemo& memo) {
    UpdateNeighborRouteCost(true, memo);
    UpdateNeighborRouteCost(false, memo);
}

void MapChipF::UpdateNeighborRouteCost(bool isCar, MoveMapMemo& memo) {
    const Ref<Map> map = map_;
    const MapChip* const top = TopOf(*map, GetXi(), GetYi());
    if (!top || !top->PeekModel()) return;

    const Window3x3<int> own = memo.Get(GetXi(), GetYi(), isCar);
    auto& passage = neighborRouteCost_[isCar ? NROUTE_CAR_DFS : NROUTE_HUMAN_DFS];
    auto& cost = neighborRouteCost_[isCar ? NROUTE_CAR_DIJKSTRA : NROUTE_HUMAN_DIJKSTRA];
    for (int direction = 0; direction < SIDE_COUNT; direction++) {
        const Step step = PriceStep(*map, *this, own, direction, isCar, memo);
        // The rows hold 16 bits: a product too large for them wraps, and a cost of 10000 so blocks the step.
        passage[direction] = static_cast<int16_t>(step.passage);
        cost[direction] = static_cast<int16_t>(step.cost);
    }
}

void MapChipF::UpdateNeighborChips() {
    neighborChips_ = {};
    if (CheckChild()) return;

    const Ref<Map> map = map_;
    // Nearly every chip of a base stands for no facility and covers its own cell alone: what it covers and the chips
    // that it has met then fit on the stack, which a whole base's pass would otherwise allocate and free twice a chip.
    const MapChipF* const self = this;
    const std::vector<const MapChipF*> footprint = building_ ? FootprintOf(*this) : std::vector<const MapChipF*>();
    const std::span<const MapChipF* const> cells = building_ ? std::span(footprint) : std::span(&self, 1);
    constexpr size_t PER_CELL = NEIGHBOR_END * NEIGHBOR_POS[0].size();
    std::array<const MapChipF*, 1 + PER_CELL> lone{};
    std::vector<const MapChipF*> many;
    const size_t room = 1 + cells.size() * PER_CELL;
    if (room > lone.size()) many.resize(room);
    const std::span<const MapChipF*> seen = room > lone.size() ? std::span(many) : std::span(lone);
    // The chips met so far, on either side, stand in place of each chip's scratch mark `tmp_`.
    size_t met = 0;
    seen[met++] = this;

    // A lone cell has at most two neighbours a side: room for them saves growing the lists on a whole map's pass.
    for (auto& side : neighborChips_) {
        side.reserve(NEIGHBOR_POS[0].size());
    }
    for (const MapChipF* cell : cells) {
        for (int side = 0; side < NEIGHBOR_END; side++) {
            for (const auto& [dx, dy] : NEIGHBOR_POS[side]) {
                const Ref<MapChipF> beside = map->GetTopChipF(cell->GetXi() + dx, cell->GetYi() + dy);
                const Ref<MapChipF> neighbor = beside ? ParentOf(beside) : nullptr;
                const auto metSoFar = seen.first(met);
                if (!neighbor || std::ranges::find(metSoFar, neighbor.Get()) != metSoFar.end()) continue;
                seen[met++] = neighbor.Get();
                neighborChips_[side].push_back(neighbor);
            }
        }
    }
}

void MapChipF::ChangeNeighborChips() {
    UpdateListsAround(*this);
    UpdateNeighborChips();
    UpdateListsAround(*this);
}

}  // namespace game
