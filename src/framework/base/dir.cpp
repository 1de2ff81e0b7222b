#include "framework/base/dir.h"

#include <algorithm>

namespace quorvel::Dir {

Location GetCellOffset(int dir) {
    const auto [x, y] = At(CELL_OFFSET, dir);
    return {x, y, 0};
}

Point GetIsometricOffset(int dir) {
    const auto [x, y] = At(ISOMETRIC_OFFSET, dir);
    return {x, y, 0};
}

int GetDirect(int xi1, int yi1, int xi2, int yi2, bool adjacentOnly) {
    // The target is pulled to within one cell of the start, so that a far cell in line gives the way toward it.
    const int x = adjacentOnly ? xi2 : std::min(std::max(xi2, xi1 - 1), xi1 + 1);
    const int y = adjacentOnly ? yi2 : std::min(std::max(yi2, yi1 - 1), yi1 + 1);

    for (int dir = 0; dir < END; dir++) {
        if (xi1 + CELL_OFFSET[dir][0] == x && yi1 + CELL_OFFSET[dir][1] == y) return dir;
    }
    return NONE;
}

int GetDirect(const Location& loc1, const Location& loc2, bool adjacentOnly) {
    return GetDirect(loc1.Xi, loc1.Yi, loc2.Xi, loc2.Yi, adjacentOnly);
}

}  // namespace quorvel::Dir
