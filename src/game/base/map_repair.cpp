// What is put right on the base each time that a game is loaded: the fence, lost facilities and missing site rows.
#include <algorithm>

#include "game/base/site_fence.h"
#include "game/core/app_data.h"
#include "game/core/building.h"
#include "game/core/chip_ids.h"
#include "game/core/map.h"
#include "game/core/map_chip.h"
#include "game/core/records/event_data.h"
#include "game/core/records/item_data.h"
#include "game/staff/delay_event.h"
#include "game/staff/delayed_scripts.h"
#include "game/subwindow/script_runner.h"

namespace game {
namespace {

/// How many cells, from a gap in the fence upward, may hold something that was built outside the site.
constexpr int STRAY_ROWS = 5;

/// The facilities that stand on the first base: model and number.
constexpr std::array<Int2, 4> FIRST_FACILITIES{
    {{app::CHIP_VENDOR, 1}, {app::CHIP_FUEL_TANK, 1}, {app::CHIP_WOODS, 3}, {app::CHIP_CARPENTER_OFFICE, 1}}};

void DemolishIntoStock(Map& map, const Ref<MapChipF>& chip) {
    if (!chip) return;
    const Ref<Building> building = chip->GetBuilding();
    if (building && chip->Check(ChipModel::FLAG_UNIQUE)) {
        building->model_->PushStock(building->level_, building->date_, building->name_);
    }
    map.Destruct(chip, true, false, false);
}

void MendFenceAt(Map& map, int xi, int yi) {
    const Ref<MapChip> piece = map.GetTopChip(xi, yi);
    const bool isWhole = piece && piece->GetModelId() == app::CHIP_SITE_WALL && piece->GetFrame() == FENCE_TOP;
    for (int row : {yi, yi - 1}) {
        const Ref<MapChip> top = map.GetTopChip(xi, row);
        if (top && top->GetModelId() == app::CHIP_WAY) map.Destruct(top, true, false, false);
    }
    if (isWhole) return;

    for (int row = yi; row > yi - STRAY_ROWS; row--) {
        DemolishIntoStock(map, map.GetTopChipF(xi, row));
    }
    map.Build(app::CHIP_SITE_WALL, xi, yi, nullptr, true, FENCE_TOP);
}

/// How often an item's script has handed out its facilities.
int TimesGranted(const ItemData& item) {
    if (item.category_ == ItemData::CATEGORY_BUILD) return item.buyNum_;
    const bool researched = item.category_ == ItemData::CATEGORY_RESEARCH && item.state_ == ItemData::STATE_COMPLETE;
    return researched && !Map::ContainsDelayEventScript(item.execsScript_) ? 1 : 0;
}

void CountBuildCommands(const Script& script, int times, const Array<int>& owned) {
    if (!script) return;
    for (const Array<int>& command : script) {
        if (command[0] == SCR_BUILD) owned[command[1]] += times * (command.Length() > 2 ? command[2] : 1);
    }
}

/// By model: how many the player has ever been given.
Array<int> CountOwnedFacilities() {
    const Array<int> owned(App().chipModels_.Length());
    for (const Ref<ItemData>& item : App().itemData_) {
        if (item) CountBuildCommands(item->execsScript_, TimesGranted(*item), owned);
    }
    for (const Ref<EventData>& event : App().eventData_) {
        if (event && app::CheckAlreadyEvent(event->id_) && !Map::ContainsDelayEventScript(event->execsScript_)) {
            CountBuildCommands(event->execsScript_, 1, owned);
        }
    }
    for (const Ref<ChipModel>& model : App().chipModels_) {
        owned[model->id_] += model->firstHaveNum_;
    }
    for (const auto& [modelId, count] : FIRST_FACILITIES) {
        owned[modelId] += count;
    }
    return owned;
}

/// A model whose facilities the player owns one by one.
bool IsCounted(const ChipModel& model) {
    return model.Check(ChipModel::FLAG_UNIQUE) && model.Check(ChipModel::FLAG_BUILD_ENABLE);
}

/// The average level of the player's facilities, rounded up.
int AverageLevel(const Map& map) {
    int levels = 0;
    int count = 0;
    for (const Ref<ChipModel>& model : App().chipModels_) {
        if (!IsCounted(*model) || !model->HasLevel()) continue;
        for (const Ref<Building>& building : map.modelBuildings_[model->id_]) {
            levels += building->level_;
            count++;
        }
        for (const Ref<ChipModel::Stock>& stock : model->stocks_) {
            levels += stock->Level;
            count++;
        }
    }
    return count == 0 ? 1 : ToInt(static_cast<float>(levels) / static_cast<float>(count) + 0.99f);
}

void RestockLostFacilities(const Map& map) {
    // No record keeps more, and a damaged count of purchases must not be paid out one by one.
    constexpr int MAX_RESTOCK = 255;
    const Array<int> owned = CountOwnedFacilities();
    const int level = AverageLevel(map);
    for (const Ref<ChipModel>& model : App().chipModels_) {
        if (!IsCounted(*model)) continue;
        const int present = map.modelBuildings_[model->id_].Size() + model->GetStockNum();
        for (int lost = std::min(owned[model->id_] - present, MAX_RESTOCK); lost > 0; lost--) {
            model->PushStock(std::min(level, model->levelMax_), 0, "");
        }
    }
}

int CountPurchasedRows() {
    int rows = 0;
    for (const Ref<ItemData>& item : App().itemData_) {
        if (!item || !item->execsScript_) continue;
        for (const Array<int>& command : item->execsScript_) {
            if (command[0] == SCR_EXTENTION) rows += command[1] * item->buyNum_;
        }
    }
    return rows;
}

}  // namespace

void Map::ModifyLottery() {
    ForEachCellOf({lot_[RECT_X], lot_[RECT_Y] - 1, lot_[RECT_W], 1},
                  [&](int xi, int yi) { MendFenceAt(*this, xi, yi); });
    RestockLostFacilities(*this);

    if (!firstLot_) throw NullReferenceException("firstLot_");
    const int rowsOwed = CountPurchasedRows() + (*firstLot_)[RECT_H] - lot_[RECT_H];
    if (rowsOwed > 0) Extention(rowsOwed, EXTENTION_ALL);
}

bool Map::ContainsDelayEventScript(const Array<Array<int>>& script) {
    return std::ranges::any_of(App().delayEvents_.List(), [&](const Ref<DelayEvent>& event) {
        return app::GetDelayScript(event->delayId_) == script;
    });
}

}  // namespace game
