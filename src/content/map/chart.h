// The small plan of a circuit that windows and the race screen show.
#pragma once

#include "content/map/circuit_stage.h"
#include "content/picture/palette.h"

namespace content {

/// Chart pixels to a thousand map pixels.
int ChartScale(const Track& track);

/// The picture begins at the map's left and top tips, from where the game places the cars on it.
Picture DrawChart(const Track& track, const StagePlan& plan, const Palette& palette, const Command& author);

}  // namespace content
