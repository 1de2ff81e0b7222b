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
    std::array<int, 2> step = {xi2 - xi1, yi2 - yi1};
    if (!adjacentOnly) step = {std::clamp(step[0], -1, 1), std::clamp(step[1], -1, 1)};

    for (int dir = 0; dir < END; dir++) {
        if (CELL_OFFSET[dir] == step) return dir;
    }
    return NONE;
}

int GetDirect(const Location& loc1, const Location& loc2, bool adjacentOnly) {
    return GetDirect(loc1.Xi, loc1.Yi, loc2.Xi, loc2.Yi, adjacentOnly);
}

}  // namespace quorvel::Dir
