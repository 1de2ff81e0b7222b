// The four directions of a tile grid, with their steps in cells and on the isometric screen.
#pragma once

#include <array>

#include "framework/base/location.h"

namespace quorvel::Dir {

inline constexpr int NONE = -1;
inline constexpr int UP = 0;
inline constexpr int RIGHT = 1;
inline constexpr int DOWN = 2;
inline constexpr int LEFT = 3;
/// The number of directions.
inline constexpr int END = 4;

/// One (x, y) per direction, with y growing downwards.
using Steps = std::array<std::array<int, 2>, END>;

inline constexpr Steps VECTOR = {{{0, -1}, {1, 0}, {0, 1}, {-1, 0}}};
inline constexpr Steps CELL_OFFSET = VECTOR;
/// What one cell step is on screen in the 2:1 isometric view.
inline constexpr Steps ISOMETRIC_OFFSET = {{{2, -1}, {2, 1}, {-2, 1}, {-2, -1}}};

Location GetCellOffset(int dir);
Point GetIsometricOffset(int dir);

/// The direction from the first cell toward the second, or `NONE` when they share no row or column, are the same cell
/// or, with `adjacentOnly`, are not neighbours.
int GetDirect(int xi1, int yi1, int xi2, int yi2, bool adjacentOnly);
int GetDirect(const Location& loc1, const Location& loc2, bool adjacentOnly);

}  // namespace quorvel::Dir
