// What all menu windows share: their rows, their keys, their column and the marks on it.
#pragma once

#include <optional>

#include "framework/base/rect.h"
#include "runtime/runtime.h"

namespace quorvel {
class Graphics;
}

namespace game {

class SubForm;

inline constexpr int MENU_STEP_H = 28;
inline constexpr float MENU_ICON_SIZE = 23.5f;

// The styles of column.
inline constexpr int MENUSTYLE_MAIN = 0;  ///< With icons.
inline constexpr int MENUSTYLE_PLAIN = 1;
inline constexpr int MENUSTYLE_NARROW = 2;

/// A row of `menus_` as the menus read it: the stored state 1 or 0 as a bool, and no item in place of a null row.
struct MenuItem {
    int id = 0;
    bool enabled = true;  ///< A disabled item is grey, but can still be chosen.
};

/// Stores the row with the state 1 when `enabled`, else 0.
void AddMenu(SubForm& form, int menuId, bool enabled = true);

/// One update of a menu: returns the row that was chosen in it as a `MenuItem`, or none. Going back closes the window
/// with `backResult`.
std::optional<MenuItem> FrameMenu(SubForm& form, int backResult = -1);

/// Relative to the window's origin, and moved to lie within the game area.
Rect GetMenuRect(const SubForm& form, Graphics& g, int style);
Rect DrawMenu(SubForm& form, Graphics& g, int style, bool cursor = true);

/// Whether the items are the same, or one opens the menu that holds the other.
bool CheckConnectMenu(int menu1, int menu2);
/// Whether a touch guide on show leads to or through the item.
bool CheckConnectMenuGuide(int menu);
/// The item that opens the menu with this one, or -1.
int GetParentMenu(int menu);
/// The first touch guide whose target has this number, or -1.
int GetGuideId(int menu);

}  // namespace game
