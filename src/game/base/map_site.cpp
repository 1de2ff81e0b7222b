// The fenced building site of the base: finding it, and extending it row by row.
#include <utility>

#include "game/base/site_fence.h"
#include "game/core/app_data.h"
#include "game/core/building.h"
#include "game/core/chip_ids.h"
#include "game/core/game_tables.h"
#include "game/core/map.h"
#include "game/core/map_chip.h"

namespace game {
namespace {

/// A new row needs the old fence's row and one above it for the new fence.
constexpr int MIN_ROWS_ABOVE_SITE = 2;

/// A piece of scenery that is taken off the map and built again elsewhere.
struct Piece {
    int modelId;
    int frame;
    int xi;
    int yi;
};

/// The inside of the fence. Without its corners, and on a circuit, the rectangle holds no cell.
Int4 FindLot(const Map& map) {
    Int2 first{map.GetWidthNum() - 1, map.GetHeightNum() - 1};
    Int2 last{0, 0};
    if (map.isFactory_) {
        map.ForEachChip([&](const Ref<MapChip>& chip) {
            if (chip->GetModelId() != app::CHIP_SITE_WALL) return;
            if (chip->GetFrame() == FENCE_TOP_LEFT) first = {chip->GetXi() + 1, chip->GetYi() + 1};
            if (chip->GetFrame() == FENCE_BOTTOM_RIGHT) last = {chip->GetXi() - 1, chip->GetYi() - 1};
        });
    }
    return {first[0], first[1], last[0] - first[0] + 1, last[1] - first[1] + 1};
}

/// The site without the factory's corner of it, which includes a margin of one cell.
CellGrid<bool> FindBuildableCells(const Map& map) {
    const Ref<Building> factory = map.GetFactoryChip();
    const int marginRow = factory->mapchips_[0][0]->GetYi() - 1;
    const int marginColumn = factory->mapchip_->GetXi() + 1;
    const CellGrid<bool> buildable = MakeGrid<bool>(map.GetHeightNum(), map.GetWidthNum());
    ForEachCellOf(map.lot_, [&](int xi, int yi) { buildable[yi][xi] = yi < marginRow || xi > marginColumn; });
    return buildable;
}

/// The top of the fence, both corners included.
struct FenceRow {
    explicit FenceRow(const Int4& lot) : left(lot[RECT_X] - 1), right(lot[RECT_X] + lot[RECT_W]), yi(lot[RECT_Y] - 1) {}

    Int4 CellsAbove() const { return {left, 0, right - left + 1, yi}; }

    int left;
    int right;
    int yi;
};

void BuildIfItFits(Map& map, const Piece& piece) {
    const ChipModel& model = *App().chipModels_[piece.modelId];
    if (map.CheckDataRange(piece.xi - model.sizeWidth_ + 1, piece.yi - model.sizeHeight_ + 1)) {
        map.Build(piece.modelId, piece.xi, piece.yi, nullptr, true, piece.frame);
    }
}

/// Demolishes all but the bottom chip; `dust` shows the first going.
void StripCell(Map& map, int xi, int yi, bool dust) {
    while (map.mapchips_[yi][xi].Length() > 1) {
        map.Destruct(map.GetTopChip(xi, yi), false, std::exchange(dust, false), false);
    }
}

void TurnBottomToGround(Map& map, int xi, int yi) {
    if (map.mapchips_[yi][xi].Length() == 0) map.InsertChip(0, xi, yi, app::CHIP_EMPTY, 0);
    const ChipStack& chips = map.mapchips_[yi][xi];
    chips[chips.Length() - 1]->SetModelId(map.GetBaseGround()->id_);
}

void DemolishScenery(Map& map, int xi, int yi) {
    const ChipStack chips = map.mapchips_[yi][xi];
    for (int layer = chips.Length() - 1; layer >= 0; layer--) {
        if (!chips[layer]->Check(ChipModel::FLAG_LOWEST)) map.Destruct(chips[layer], true, true, false);
    }
}

/// Turns a cell of the top fence into site, or at either end into a piece of the side fence.
void OpenFence(Map& map, const FenceRow& fence, int xi) {
    StripCell(map, xi, fence.yi, true);
    if (xi == fence.left || xi == fence.right) {
        map.Build(app::CHIP_SITE_WALL, xi, fence.yi, nullptr, true, xi == fence.left ? FENCE_LEFT : FENCE_RIGHT);
    }
    TurnBottomToGround(map, xi, fence.yi);
}

/// Demolishes every facility that reaches into `cells`, and returns those that were anchored there.
std::vector<Piece> TakeOffFacilities(Map& map, const Int4& cells) {
    std::vector<Piece> taken;
    ForEachCellOf(cells, [&](int xi, int yi) {
        const Ref<MapChipF> chip = map.GetTopChipF(xi, yi);
        if (!chip || !chip->GetBuilding() || chip->CheckChild()) return;
        taken.push_back({chip->GetModelId(), chip->GetFrame(), xi, yi});
        map.Destruct(chip, true, false, false);
    });
    ForEachCellOf(cells, [&](int xi, int yi) {
        for (const Ref<MapChip>& chip : ChipStack(map.mapchips_[yi][xi])) {
            if (Cast<MapChipF>(chip)->GetBuilding()) map.Destruct(chip, true, false, false);
        }
    });
    return taken;
}

/// Gives a bare cell the chips of the cell in the next row.
void CopyFromBelow(Map& map, int xi, int yi) {
    const ChipStack below = map.mapchips_[yi + 1][xi];
    const int bottom = below.Length() - 1;
    if (bottom < 0) return;
    map.GetTopChip(xi, yi)->SetModelId(below[bottom]->GetModelId(), below[bottom]->GetFrame());
    for (int layer = bottom - 1; layer >= 0; layer--) {
        BuildIfItFits(map, {below[layer]->GetModelId(), below[layer]->GetFrame(), xi, yi});
    }
}

/// Moves everything above the fence up by a row, which leaves bare ground for the new fence.
void ShiftSceneryUp(Map& map, const FenceRow& fence) {
    const std::vector<Piece> facilities = TakeOffFacilities(map, fence.CellsAbove());
    ForEachCellOf(fence.CellsAbove(), [&](int xi, int yi) {
        StripCell(map, xi, yi, false);
        TurnBottomToGround(map, xi, yi);
        if (yi + 1 < fence.yi) CopyFromBelow(map, xi, yi);
        map.MergeAround(xi, yi);
    });
    for (Piece facility : facilities) {
        facility.yi--;
        BuildIfItFits(map, facility);
    }
}

void ClearOldFence(Map& map, const FenceRow& fence) {
    const int room = SaveInt(SAVEI_ROOM);
    for (int xi = fence.left; xi <= fence.right; xi++) {
        if (room == 0) DemolishScenery(map, xi, fence.yi - 1);
        OpenFence(map, fence, xi);
    }
    if (room > 0) ShiftSceneryUp(map, fence);
}

void BuildNewFence(Map& map, const FenceRow& fence) {
    for (int xi = fence.left; xi <= fence.right; xi++) {
        int frame = FENCE_TOP;
        if (xi == fence.left) frame = FENCE_TOP_LEFT;
        if (xi == fence.right) frame = FENCE_TOP_RIGHT;
        map.Build(app::CHIP_SITE_WALL, xi, fence.yi - 1, nullptr, true, frame);
    }
}

void AddSiteRow(Map& map) {
    const int top = map.lot_[RECT_Y];
    map.lotMap_[top - 1] = map.lotMap_[top].Clone();
    map.lot_[RECT_Y]--;
    map.lot_[RECT_H]++;
    map.UpdateViewRange();
}

}  // namespace

std::optional<Int4> Map::CalcLot() const {
    if (!isFactory_) return std::nullopt;
    return FindLot(*this);
}

void Map::UpdateLot() {
    lot_ = FindLot(*this);
    if (isFactory_) lotMap_ = FindBuildableCells(*this);
    UpdateViewRange();
}

bool Map::CheckLot(int xi, int yi) const {
    const auto [x, y, width, height] = lot_;
    return x <= xi && xi < x + width && y <= yi && yi < y + height;
}

bool Map::CheckSpace(int xi, int yi) const {
    return CheckDataRange(xi, yi) && lotMap_ && lotMap_[yi][xi];
}

void Map::GetContinuousLot(int xi, int yi, const CellGrid<bool>& lotMap, std::vector<Int2>& points) const {
    if (!CheckDataRange(xi, yi) || !lotMap[yi][xi]) return;
    points.push_back({xi, yi});
    lotMap[yi][xi] = false;
    for (const auto& [dx, dy] : app::DIRECT1) {
        GetContinuousLot(xi + dx, yi + dy, lotMap, points);
    }
}

void Map::Extention(int space, int phase) {
    const bool update = std::exchange(update_, false);
    const bool popups = std::exchange(App().popupMessageEnable_, false);
    const Finally restore([&] {
        update_ = update;
        App().popupMessageEnable_ = popups;
    });
    const auto runs = [phase](int step) { return phase == EXTENTION_ALL || phase == step; };

    // A row for which the grid has no room above the fence is dropped rather than thrown on: the repair at loading
    // extends by every row bought, and would otherwise refuse the save on every load.
    for (int row = 0; row < space && lot_[RECT_Y] >= MIN_ROWS_ABOVE_SITE; row++) {
        const FenceRow fence(lot_);
        if (runs(EXTENTION_CLEAR)) ClearOldFence(*this, fence);
        if (runs(EXTENTION_FENCE)) BuildNewFence(*this, fence);
        if (runs(EXTENTION_SITE)) AddSiteRow(*this);
    }
    if (!runs(EXTENTION_FINISH)) return;
    // The model table first, since the view is measured from its fence pieces: the other way round the view would
    // leave out the new rows. And the spatial index, which missed every chip built and removed meanwhile, is rebuilt.
    UpdateModelTable();
    UpdateLot();
    CreateBspList();
}

}  // namespace game
