// What the inventory windows share between their behaviour and their drawing.
#pragma once

#include "runtime/runtime.h"

namespace quorvel {
class Graphics;
}

namespace game {

class SubForm;

/// Rows on show: `SHOW_STORE_H`.
inline constexpr int SHOW_STORE_H = 6;

// The first option of a row of the evolution choice.
inline constexpr int EVOLVE_NOW = 0;
inline constexpr int EVOLVE_AT_LIMIT = 1;
inline constexpr int EVOLVE_NO_TARGET = 2;

/// Rebuilds the tables from the warehouse for the window's type and filter `arg1_`.
void ResetStoreWindow(SubForm& form);

void TYPE_STORE_Draw(SubForm& form, Graphics& g);

}  // namespace game
