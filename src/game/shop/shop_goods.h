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

}  // namespace game::app
