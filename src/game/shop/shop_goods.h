// What each shop offers now, and the schedule that puts goods on sale and takes them off.
#pragma once

#include "framework/base/vector.h"

namespace game {
class DataPack;
}

namespace game::app {

/// The number of goods, and in `isNew` whether any is new. Unless null, `list` is filled in display order; each pack's
/// count is the units left, or -1 for no limit.
int GetShopItems(int shopId, bool& isNew, const Vector<Ref<DataPack>>& list);

/// Puts every item, part and body on sale whose terms now hold.
void UpdateShopSale(bool popup);

/// Opens and closes the sales that have a period.
void UpdateLimitedItems();

/// Turns two day codes, MMDD for every year or YYYYMMDD for once, into the period's first and last millisecond.
/// A `startDay` of -1 gives -1 for both.
void GetTimePeriod(int startDay, int lastDay, int64_t& startDate, int64_t& lastDate);
bool IsEveryYear(int startDay, int lastDay);

}  // namespace game::app
