// The bounding rectangle of the used cells of a grid.
#pragma once

#include <functional>

#include "framework/base/rect.h"

namespace quorvel::ArrayUtil {

/// True when the cell is empty. It may be asked about one cell several times.
using CheckTrimMethod = std::function<bool(int x, int y)>;

/// The smallest rectangle that holds every non-empty cell; (-1, -1, 1, 1) when there is none.
Rect GetTrimArea(int width, int height, const CheckTrimMethod& method);

}  // namespace quorvel::ArrayUtil
