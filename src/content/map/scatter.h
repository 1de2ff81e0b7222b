// Scenery strewn over the free cells of a map, the same in every run.
#pragma once

#include <cstdint>

#include "content/map/chip_catalogue.h"

namespace content {

/// A smooth field of values from 0 to 1, whose hills are about `spacing` cells apart.
double Noise(uint64_t seed, GridPoint cell, int spacing);

/// Runs `scatter CHIP PERCENT [size=2] [clumps=1]`: puts the chip on top of some cells that are not `taken`, and takes
/// them. With `clumps` it grows in groves, and the percentage is that within them.
void Scatter(const Command& command, const ChipCatalogue& chips, uint64_t seed, Grid<ChipStack>& cells,
             Grid<bool>& taken);

/// The cells of a footprint of `size` whose front cell is `anchor`.
std::vector<GridPoint> Footprint(GridPoint anchor, GridPoint size);

/// Takes a footprint if all of it lies on the map and is free.
bool TryTake(Grid<bool>& taken, GridPoint anchor, GridPoint size);

}  // namespace content
