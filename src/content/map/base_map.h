// The team's base, laid out as a grid of characters.
#pragma once

#include "content/map/chip_catalogue.h"

namespace content {

/// Compiles `base ROOM COLUMNS ROWS ground=CHIP { sign, grid, fill and scatter commands }`.
MapFile CompileBase(const Command& base, const ChipCatalogue& chips);

}  // namespace content
