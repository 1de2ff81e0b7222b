/*
 * Takes the "new" marks off the records read since the last call. A record's read flag is used up
 * in the same step, so a second call changes nothing until more has been read. The type of window
 * picks the mark, and windows that show goods also clear the shop's mark on items, cars and parts.
 */
#include "game/subwindow/new_marks.h"

#include "game/core/app_data.h"
#include "game/core/parts.h"
#include "game/core/records/car_data.h"
#include "game/core/records/entry_data.h"
#include "game/core/records/item_data.h"
#include "game/core/records/license_data.h"
#include "game/core/records/parts_data.h"
#include "game/subwindow/window_types.h"

namespace game {
namespace {

/// Calls `unmark` for each record that has been read, which it then no longer is. The list may be null, or have gaps.
template <class List, class Unmark>
void ForEachRead(const List& records, Unmark unmark) {
    if (!records) return;
    for (const auto& record : records) {
        if (!record || !record->read_) continue;
        record->read_ = false;
        unmark(*record);
    }
}

bool ShowsGoods(int type) {
    return type == TYPE_CAR_SHOP || type == TYPE_ITEM_SHOP || type == TYPE_TREASURE_SHOP || type == TYPE_LOGIN_NEWS;
}

}  // namespace

void ClearReadMarks(int windowType) {
    const AppData& data = App();
    const bool showsGoods = ShowsGoods(windowType);
    ForEachRead(data.itemData_, [&](ItemData& item) {
        // Only one of the two marks goes: an item read in the store keeps `new_`, and one read
        // elsewhere keeps `storeNew_`.
        bool& mark = windowType == TYPE_STORE ? item.storeNew_ : item.new_;
        mark = false;
        if (showsGoods) item.shopNew_ = false;
    });
    ForEachRead(data.carData_, [&](CarData& car) {
        bool& mark = windowType == TYPE_TUNE_MACHINE_LIST ? car.tuneNew_ : car.new_;
        mark = false;
        if (showsGoods) car.shopNew_ = false;
    });
    ForEachRead(data.partsData_, [&](PartsData& parts) {
        parts.new_ = false;
        if (showsGoods) parts.shopNew_ = false;
    });

    // Generic, since the three lists hold different record types that share only the name `new_`.
    const auto clearNew = [](auto& record) { record.new_ = false; };
    ForEachRead(data.licenseData_, clearNew);
    ForEachRead(data.salePartsList_, clearNew);
    ForEachRead(data.entryData_, clearNew);
}

}  // namespace game
