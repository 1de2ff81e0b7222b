// The facilities of a map: finding them, and which of them a way links to the gate.
#include <algorithm>

#include "game/base/route_map.h"
#include "game/core/app_data.h"
#include "game/core/building.h"
#include "game/core/chip_ids.h"
#include "game/core/human.h"
#include "game/core/map.h"
#include "game/core/map_chip.h"
#include "game/screen/fukidashi.h"

namespace game {
namespace {

/// By model, then in the order placed.
Array<Ref<Building>> CollectFacilities(const Map& map, int64_t flag) {
    const Table<ChipModel>& models = App().chipModels_;
    // The shorter length bounds the loop, because each id indexes both the model table and the
    // per-model lists.
    const int modelCount = std::min(models.Length(), map.modelBuildings_.Length());
    std::vector<Ref<Building>> found;
    for (int id = 0; id < modelCount; id++) {
        const std::vector<Ref<Building>>& facilities = map.modelBuildings_[id].List();
        if (!facilities.empty() && models[id]->Check(flag)) {
            found.insert(found.end(), facilities.begin(), facilities.end());
        }
    }
    return Array<Ref<Building>>::From(found);
}

// Reads the stored `linkedGate_` and follows no route itself, so a way changed since
// `UpdateLinkGate` last ran does not count here yet.
bool IsOpenToVisitors(const Building& building) {
    return !building.isConstruct_ && !building.isUpgrade_ && building.linkedGate_ && building.coolTime_ <= 0;
}

// The way map reaches one cell beyond the footprint on every side, hence the -1: with the first
// chip at xi 7, column 0 is cell 6 and column 1 is cell 7. A marked cell counts only if the flood
// from the gate reached it.
bool HasLinkedDoor(const Map& map, const Building& building) {
    const WayMap ways = building.GetWayMap();
    const MapChipF& first = *building.mapchips_[0][0];
    for (int row = 0; row < ways.Length(); row++) {
        for (int column = 0; column < ways[row].Length(); column++) {
            const int xi = first.GetXi() + column - 1;
            const int yi = first.GetYi() + row - 1;
            // The border of a facility at the map's edge falls outside the grid (first chip at xi
            // 0, column 0 gives -1), so the range test has to come before `linkGateMap_` is
            // indexed.
            if (ways[row][column] && map.CheckDataRange(xi, yi) && map.linkGateMap_[yi][xi]) return true;
        }
    }
    return false;
}

}  // namespace

// Keeps a building in the list at most once, so it may be called again after any change of state.
void Map::UpdateBuildingList(const Ref<Building>& building) {
    if (!building->IsUpdatePossible()) {
        updateBuildings_.RemoveElement(building);
    } else if (!updateBuildings_.Contains(building)) {
        updateBuildings_.Add(building);
    }
}

void Map::UpdateLinkGate() {
    // Made once at the map's size and cleared in place after, so that a caller holding the grid sees it refilled.
    const bool fits = linkGateMap_ && linkGateMap_.Length() == GetHeightNum() &&
                      (GetHeightNum() == 0 || linkGateMap_[0].Length() == GetWidthNum());
    if (!fits) {
        linkGateMap_ = MakeGrid<bool>(GetHeightNum(), GetWidthNum());
    }
    for (const Array<bool>& row : linkGateMap_) {
        row.Fill(false);
    }
    const Ref<MapChip> gate = modelTable_[app::CHIP_ENTRANCE].FirstElement();
    // Without an entrance the grid stays all false, and the facilities keep the flags they had.
    if (!gate) return;

    const Ref<RouteMap> flood = GetRouteMapDFS(false, gate->GetXi(), gate->GetYi());
    ForEachCell([&](int xi, int yi) { linkGateMap_[yi][xi] = flood->Route[yi][xi]->IsReached(); });
    // Has to follow the filling of the grid, which `HasLinkedDoor` reads.
    for (const Ref<Building>& building : buildings_) {
        building->linkedGate_ = HasLinkedDoor(*this, *building);
        // Only this one bubble is taken down once a way is found; any other stays up.
        if (building->linkedGate_ && building->fukidashiNo_ == app::FUKIDASHI_MICHIGANAI) building->fukidashiNo_ = -1;
    }
}

void Map::UpdateEnviroments(bool show) {
    for (const Ref<Building>& building : buildings_) {
        building->UpdateEnvironment(show);
    }
}

Ref<Building> Map::GetFactoryChip() const {
    return modelTypeBuildings_[ChipModel::TYPE_FACTORY].ElementAt(0);
}

// The first call for a flag fills its cache entry, and later calls reuse it. Nothing here notices
// a facility placed since, so the entry must be emptied when the facilities change.
Array<Ref<Building>> Map::GetBuildings(int64_t flag) {
    Array<Ref<Building>>& cached = cache_[flag];
    if (!cached) cached = CollectFacilities(*this, flag);
    // A fresh copy per call stands for the cache entry's second array: the caller may change it either way.
    return cached.Clone();
}

Array<Ref<Building>> Map::GetTypeBuildings(int type) const {
    return modelTypeBuildings_[type].ToArray();
}

Ref<Building> Map::GetBuilding(float x, float y) const {
    const auto [xi, yi] = GetCellLocation(ToInt(x), ToInt(y));
    const Ref<MapChipF> chip = GetTopChipF(xi, yi);
    return chip ? chip->GetBuilding() : nullptr;
}

// Searches the base in `mapFactory_`, whichever map it is called on, and leaves out the facility
// the human stands in. With a null human nothing is left out.
Vector<Ref<Building>> Map::GetLinkedBuildings(const Ref<Human>& human) {
    const Map& base = *App().mapFactory_;
    const Ref<Building> current = human ? base.GetBuilding(human->x_, human->y_) : nullptr;
    Vector<Ref<Building>> open;
    for (const Ref<Building>& building : CollectFacilities(base, ChipModel::FLAG_VISIT)) {
        if (building != current && IsOpenToVisitors(*building)) open.Add(building);
    }
    return open;
}

// Gives 0 when no finished facility of the model stands. One under upgrade still counts: levels 2,
// 3 and an unfinished 5 give 3.
int Map::GetHighLevel(int chip) const {
    int highest = 0;
    for (const Ref<Building>& building : modelBuildings_[chip]) {
        if (!building->isConstruct_) highest = std::max(highest, building->level_);
    }
    return highest;
}

}  // namespace game
