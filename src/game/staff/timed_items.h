// The items whose effect lasts a while, during which it counts as a skill of the whole team.
#pragma once

#include "runtime/runtime.h"

namespace game::app {

/// The columns of a row of `usingItems_`: the item, when it was first used, and the milliseconds that it lasts.
inline constexpr int USINGITEM_ID = 0;
inline constexpr int USINGITEM_START = 1;
inline constexpr int USINGITEM_DURATION = 2;
/// The other columns are saved as zeros.
inline constexpr int USINGITEM_END = 10;

/// Starts the item's effect, or lengthens it.
void AddUsingItem(int itemId);

/// The item's row; null when it is not in effect.
Array<int64_t> GetUsingItem(int itemId);

/// Ends the effects whose time is up.
void UpdateUsingItems(bool popup);

/// A set of 32 bonus flags that is not saved.
bool CheckCalendarBonus(int bonusId);
void SetCalendarBonus(int bonusId, bool enable);

}  // namespace game::app
