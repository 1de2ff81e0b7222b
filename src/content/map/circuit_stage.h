// Dresses a track in a theme: road, markings, rails, stands and scenery.
#pragma once

#include "content/map/theme.h"
#include "content/map/track.h"

namespace content {

struct StagePlan {
    const Theme& theme;
    /// For each straight, which of the theme's surfaces it has.
    std::vector<size_t> surfaces;
    /// Stages with different seeds get different scenery.
    uint64_t seed = 0;

    size_t SlotAt(const TrackCell& centre) const { return surfaces[static_cast<size_t>(centre.straight)]; }
};

/// A chip that the table lacks is reported at `author`.
MapStage DressTrack(const Track& track, const StagePlan& plan, const ChipCatalogue& chips, const Command& author);

}  // namespace content
