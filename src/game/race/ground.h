// Reading the ground of a circuit from its chips.
#pragma once

#include "game/core/chip_lines.h"
#include "game/race/plane.h"

namespace game {

class MapChip;

/// A `ChipModel::GEOLOGYPARAM_` of a ground. No ground at all counts as road.
int GetGroundParam(int ground, int column);

/// On which side of a line across a chip a point's pixel lies: 1, -1, or 0 on it.
int GetChipLineSide(const MapChip& chip, const app::ChipLine& line, Vec2 point);

}  // namespace game
