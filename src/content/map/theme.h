// The look of a circuit: its ground, its roads, its rails and what grows around it.
#pragma once

#include <optional>
#include <vector>

#include "content/map/chip_catalogue.h"

namespace content {

/// What a road is made of.
struct Surface {
    int roadType = 0;
    /// An unseen chip on top of the road, for the kinds of ground that no type of road gives.
    std::optional<int> coat;
    /// The kind of ground that cars feel on it.
    int ground = 0;
};

struct Theme {
    ChipChoice ground;
    /// The main road, and the one of the straights that a stage calls `rough`.
    std::array<Surface, 2> surfaces;
    /// Terrain on the outer side of the bends.
    std::optional<int> verge;
    std::optional<int> lake;
    /// How much of the far land the lakes cover, from 0 to 1.
    double lakeLevel = 0;
    /// The first frame of the style of rail.
    int rail = 0;
    std::optional<int> light;
    /// The `scatter` commands.
    std::vector<Command> scenery;
};

/// Reads `theme NAME ground= road= rough= coat= verge= lake= lake_level= rail= light= { scatter commands }`.
Theme ReadTheme(const Command& command, const ChipCatalogue& chips);

}  // namespace content
