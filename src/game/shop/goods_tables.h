// Goods lists split into category tabs: the tables, the tab bar and its tabs.
#pragma once

#include "runtime/runtime.h"

#include "framework/base/vector.h"

namespace quorvel {
class Graphics;
}

namespace game {

class DataPack;
class DataTable;
class SubForm;
struct WindowRect;

// The tables and the tab bar are free functions of the shop's family rather than methods of the window class; the tab
// bar's takes the window it works on. Ids of the tables: an item category is its own id.
inline constexpr int GOODSTAB_ALL = -1;
inline constexpr int GOODSTAB_PARTS = 100;  ///< Plus the parts type.
inline constexpr int GOODSTAB_CARS = 200;   ///< Kits in a shop, cars in the inventory.
inline constexpr int GOODSTAB_KITS = 201;   ///< Kits in the inventory.

/// "ALL" with every row, then the item categories, the kits and the parts types that have rows, in ascending order.
/// A list of a single category has only "ALL".
Vector<Ref<DataTable>> MakeDataTable(const Vector<Ref<DataPack>>& dataList);

/// A new tab bar for the window's `dataTable_`, in its `swipeBox_`. Its tab renderer is handed to it at each draw, by
/// `DrawDataTableSwipe`.
void MakeDataTableSwipe(SubForm& form);

/// The tab bar on its background of `backFrame`, in the band above the window's box. The tab `page_` is lit.
/// With `wideClip` the bar is clipped to the background's band, else to the window's width from its top.
void DrawDataTableSwipe(SubForm& form, Graphics& g, const WindowRect& wnd, int backFrame, int barLeft, bool wideClip);

/// The rows of the shown table, `page_`.
const Vector<Ref<DataPack>>& GetShownRows(const SubForm& form);
/// The selected row of the shown table, or null.
Ref<DataPack> GetSelectedRow(const SubForm& form);

/// Pieces over the rows, a row without limit counting one.
int CountGoods(const DataTable& table);

/// Removes the row from every table, comparing by identity.
void RemoveFromTables(SubForm& form, const Ref<DataPack>& row);

/// Keeps `select_` in the shown table, 0 when it is empty, and scrolls it into view.
void ClampSelection(SubForm& form, int showMax);

}  // namespace game
