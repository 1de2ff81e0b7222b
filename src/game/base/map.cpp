// The map's grid: its cells, their place on the screen, the view, and the tables derived from them.
#include "game/core/map.h"

#include <algorithm>
#include <limits>

#include "game/base/bsp_map.h"
#include "game/base/isometric.h"
#include "game/base/stage.h"
#include "game/core/app_data.h"
#include "game/core/building.h"
#include "game/core/chip_ids.h"
#include "game/core/map_chip.h"

namespace game {
namespace {

constexpr int CHIP_LISTS = 500;
constexpr int FACILITY_LISTS = 1024;
constexpr int TYPE_LISTS = 255;

constexpr int INDEX_CELL_HEIGHT = 45;

/// How many cells beyond the fence the camera may see, at most, besides the first.
constexpr int VIEW_GROWTH_STEPS = 10;

Int4 GrowByCells(const Int4& rect, int cells) {
    const int dx = cells * Map::STEP_X;
    const int dy = cells * Map::STEP_Y;
    return {rect[RECT_X] - dx, rect[RECT_Y] - dy, rect[RECT_W] + 2 * dx, rect[RECT_H] + 2 * dy};
}

bool CornersAreOnMap(const Map& map, const Int4& rect) {
    const auto [left, top, width, height] = rect;
    const auto isOnMap = [&](int x, int y) {
        const auto [xi, yi] = Map::GetCellLocation(x, y);
        return map.CheckDataRange(xi, yi);
    };
    return isOnMap(left, top) && isOnMap(left, top + height) && isOnMap(left + width, top) &&
           isOnMap(left + width, top + height);
}

/// The fence and as much around it as shows nothing beyond the map's edge.
Int4 ViewAroundFence(const Map& map) {
    const Int4 fence = Map::GetViewRect(map.modelTable_[app::CHIP_SITE_WALL].ToArray());
    int margin = 1;
    while (margin <= VIEW_GROWTH_STEPS && CornersAreOnMap(map, GrowByCells(fence, margin + 1))) {
        margin++;
    }
    return GrowByCells(fence, margin);
}

Int4 ViewOfWholeMap(const Map& map) {
    constexpr int EXTRA_HEIGHT = 72;
    const int lastX = map.GetWidthNum() - 1;
    const int lastY = map.GetHeightNum() - 1;
    const int left = app::GetIsometricX(0, lastY);
    const int right = app::GetIsometricX(lastX, 0);
    return {left, -Map::SIZE_H, right - left + Map::SIZE_W, app::GetIsometricY(lastX, lastY) + EXTRA_HEIGHT};
}

Int4 ChooseView(const Map& map) {
    const Vector<Ref<MapChip>>& eyes = map.modelTable_[app::CHIP_EYE];
    if (!eyes.IsEmpty()) return Map::GetViewRect(eyes.ToArray());
    return map.isFactory_ ? ViewAroundFence(map) : ViewOfWholeMap(map);
}

Ref<MapChip> FindGate(const Map& map) {
    for (const Ref<Building>& building : map.buildings_) {
        if (building->model_ && building->model_->id_ == app::CHIP_ENTRANCE) return building->mapchip_;
    }
    // Guards against a crash where the gate is not yet a facility (a plain gate chip, as on a base still being read):
    // the ground is then read beneath that chip instead of through a gate that is not there.
    return map.FindChip(app::CHIP_ENTRANCE);
}

}  // namespace

Map::Map(const String& file, bool isFactory)
    : file_(file),
      isFactory_(isFactory),
      mapchips_(0),
      bspMap_(Make<BspMap<MapChip>>(SIZE_W, INDEX_CELL_HEIGHT)),
      modelTable_(CHIP_LISTS),
      modelBuildings_(FACILITY_LISTS),
      modelTypeBuildings_(TYPE_LISTS),
      onMap_(0),
      onMapTime_(0),
      lightMap_(0) {}

void Map::Dispose() {
    ForEachChip([](const Ref<MapChip>& chip) { chip->Dispose(); });
    mapchips_ = CellGrid<ChipStack>(0);
    modelTable_ = nullptr;
    for (const Ref<Building>& building : buildings_) {
        building->Dispose();
    }
    buildings_.Clear();
    updateBuildings_.Clear();
}

bool Map::CheckDataRange(int x, int y) const {
    return y >= 0 && y < GetHeightNum() && x >= 0 && x < mapchips_[y].Length();
}

Ref<MapChip> Map::GetTopChip(int xi, int yi) const {
    if (!CheckDataRange(xi, yi)) return nullptr;
    const ChipStack& chips = mapchips_[yi][xi];
    return chips && chips.Length() > 0 ? chips[0] : nullptr;
}

Ref<MapChipF> Map::GetTopChipF(int xi, int yi) const {
    if (!CheckDataRange(xi, yi)) return nullptr;
    const ChipStack& chips = mapchips_[yi][xi];
    if (!chips || chips.Length() == 0) return nullptr;
    // The same as As<MapChipF>, without the cost of a dynamic cast on the hot paths of the base.
    const Ref<MapChip>& top = chips[0];
    return top && top->AsBaseChip() ? Ref<MapChipF>(std::static_pointer_cast<MapChipF>(top.Shared())) : nullptr;
}

Ref<MapChip> Map::FindChip(int modelId) const {
    Ref<MapChip> found;
    ForEachChip([&](const Ref<MapChip>& chip) {
        if (!found && chip->GetModelId() == modelId) found = chip;
    });
    return found;
}

Ref<MapChip> Map::MakeChip(int layer, int xi, int yi) {
    if (isFactory_) return Make<MapChipF>(Self(this), layer, xi, yi);
    return Make<MapChip>(layer, xi, yi);
}

void Map::SetChips(int xi, int yi, ChipStack chips) {
    for (int layer = 0; layer < chips.Length(); layer++) {
        chips[layer]->SetLayer(layer);
    }
    mapchips_[yi][xi] = std::move(chips);
}

Ref<MapChip> Map::InsertChip(int layer, int xi, int yi, int modelId, int frame) {
    const auto chips = Vector<Ref<MapChip>>::From(mapchips_[yi][xi]);
    const Ref<MapChip> chip = MakeChip(layer, xi, yi);
    chip->SetModelId(modelId, frame);
    chips.InsertElementAt(chip, layer);
    SetChips(xi, yi, chips.ToArray());
    return chip;
}

void Map::RemoveChip(int layer, int xi, int yi) {
    const auto chips = Vector<Ref<MapChip>>::From(mapchips_[yi][xi]);
    chips.RemoveElementAt(layer);
    SetChips(xi, yi, chips.ToArray());
}

Int2 Map::GetCellLocation(int x, int y) {
    // Counted in half cells from far outside the grid, so that the first division never sees a negative number.
    constexpr int BIAS = 100;
    const int alongColumns = x + y * STEP_X / STEP_Y + (BIAS - 1) * STEP_X;
    const int alongRows = y - x * STEP_Y / STEP_X + (BIAS + 1) * STEP_Y;
    return {(alongColumns / STEP_X - BIAS) / 2, (alongRows / STEP_Y - BIAS) / 2};
}

Int2 Map::GetMapChipPosition(int xi, int yi) {
    return app::GetIsometric(xi, yi);
}

Ref<MapChip> Map::GetMapChip(float x, float y, bool /*parent*/) const {
    const auto [xi, yi] = GetCellLocation(ToInt(x), ToInt(y));
    const Ref<MapChip> chip = GetTopChip(xi, yi);
    if (chip && isFactory_) return Cast<MapChipF>(chip)->GetParent();
    return chip;
}

ChipStack Map::GetMapChips(float x, float y) const {
    const auto [xi, yi] = GetCellLocation(ToInt(x), ToInt(y));
    return CheckDataRange(xi, yi) ? mapchips_[yi][xi] : nullptr;
}

int Map::GetRoad(int index) const {
    const int road = stages_ && stages_.Length() > 0 ? At(stages_[stageNo_]->roads_, index) : -1;
    return road != -1 ? road : At(roads_, index);
}

Ref<ChipModel> Map::GetBaseGround() const {
    const Ref<MapChip> gate = FindGate(*this);
    for (const Ref<MapChip>& chip : mapchips_[gate->GetYi()][gate->GetXi()]) {
        if (!chip->CheckSpace()) return chip->GetModel();
    }
    return App().chipModels_[app::CHIP_GROUND];
}

Int4 Map::GetViewRect(const Array<Ref<MapChip>>& mcs) {
    std::vector<Int2> corners;
    for (const Ref<MapChip>& chip : mcs) {
        const Ref<ChipModel> model = chip->GetModel();
        const int right = chip->GetXi();
        const int bottom = chip->GetYi();
        const int left = right - model->sizeWidth_ + 1;
        const int top = bottom - model->sizeHeight_ + 1;
        corners.insert(corners.end(), {{right, bottom}, {left, bottom}, {left, top}, {right, top}});
    }
    return GetViewRect(corners);
}

Int4 Map::GetViewRect(const std::vector<Int2>& coords) {
    if (coords.empty()) return {};
    int left = std::numeric_limits<int>::max();
    int top = left;
    int right = std::numeric_limits<int>::min();
    int bottom = right;
    for (const auto& [xi, yi] : coords) {
        const auto [x, y] = app::GetIsometric(xi, yi);
        left = std::min(left, x);
        top = std::min(top, y);
        right = std::max(right, x + SIZE_W);
        bottom = std::max(bottom, y + SIZE_H);
    }
    return {left, top, right - left, bottom - top};
}

void Map::UpdateViewRange() {
    const Int4 view = ChooseView(*this);
    viewX_ = view[RECT_X];
    viewY_ = view[RECT_Y];
    viewW_ = view[RECT_W];
    viewH_ = view[RECT_H];
}

void Map::UpdateNeighborRouteCost() {
    UpdateNeighborRouteCost(0, 0, GetWidthNum(), GetHeightNum());
}

void Map::UpdateNeighborRouteCost(int x, int y, int w, int h) {
    // The chips priced here and the cells beside them: most cells are looked at from five chips.
    MoveMapMemo memo(*this, {x - 2, y - 2, w + 4, h + 4});
    ForEachCellOf({x - 1, y - 1, w + 2, h + 2}, [&](int xi, int yi) {
        const bool isCorner = (xi < x || xi >= x + w) && (yi < y || yi >= y + h);
        const Ref<MapChipF> chip = GetTopChipF(xi, yi);
        if (chip && !isCorner) chip->UpdateNeighborRouteCost(memo);
    });
}

void Map::UpdateNeighborChips() {
    ForEachCell([&](int xi, int yi) {
        if (const Ref<MapChipF> chip = GetTopChipF(xi, yi)) chip->UpdateNeighborChips();
    });
}

void Map::UpdateModelTable() {
    if (loading_) return;
    // The lists are made afresh, 1024 by model id, where emptying them would do; a table made with 256 when missing
    // would have no list for the higher ids. No caller sees which.
    modelBuildings_ = Array<Vector<Ref<Building>>>(FACILITY_LISTS);
    modelTypeBuildings_ = Array<Vector<Ref<Building>>>(TYPE_LISTS);
    for (const Ref<Building>& building : buildings_) {
        const Ref<ChipModel>& model = building->model_;
        if (!model) continue;
        modelBuildings_[model->id_].Add(building);
        if (model->type_ != -1) modelTypeBuildings_[model->type_].Add(building);
    }

    modelTable_ = Array<Vector<Ref<MapChip>>>(CHIP_LISTS);
    ForEachChip([&](const Ref<MapChip>& chip) {
        const int modelId = chip->GetModelId();
        if (modelId != -1) modelTable_[modelId].Add(chip);
    });
    ClearCache();
}

void Map::CreateBspList() {
    bspMap_ = Make<BspMap<MapChip>>(SIZE_W, INDEX_CELL_HEIGHT);
    ForEachCell([&](int xi, int yi) {
        for (const Ref<MapChip>& chip : mapchips_[yi][xi]) {
            RegistBsp(chip);
            if (!chip->CheckSpace()) break;
        }
    });
}

void Map::RegistBsp(const Ref<MapChip>& mc) {
    if (mc->IsConstructing() || !mc->Check(ChipModel::FLAG_STATIC) || mc->Check(ChipModel::FLAG_STAND)) {
        bspMap_->Add(mc);
    }
}

void Map::UnregistBsp(const Ref<MapChip>& mc) {
    // Whatever its model says now: a scaffold finished at once keeps the entry it had under construction, and
    // asking the registration's condition again would leave a chip that is gone in the index.
    bspMap_->Remove(mc);
}

}  // namespace game
