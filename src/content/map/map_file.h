// A finished map, and the bytes of its ".mab" file.
#pragma once

#include <array>
#include <vector>

#include "content/map/grid.h"
#include "content/source/command.h"
#include "content/source/files.h"

namespace content {

/// The format counts columns, rows, points and walls in signed bytes.
inline constexpr int MAX_MAP_COUNT = 127;
inline constexpr size_t ROAD_SLOTS = 3;

struct Chip {
    int model = 0;
    int frame = 0;

    bool operator==(const Chip&) const = default;
};

/// The chips of one cell, the top one first.
using ChipStack = std::vector<Chip>;

struct Wall {
    MapPoint from;
    MapPoint to;
    /// By how much a car that hits the wall is pushed back towards the track.
    MapPoint push;
};

/// One look of a map.
struct MapStage {
    /// The type of road that each road chip stands for.
    std::array<int, ROAD_SLOTS> roads{};
    Grid<ChipStack> cells;
};

/// What only a circuit has. It is the same in all of its stages.
struct RaceGeometry {
    /// Half the heading of the start straight.
    int direction = 0;
    /// The pole position comes first.
    std::vector<GridPoint> startingGrid;
    MapPoint startPoint;
    GridPoint tower;
    /// Each is the inside one, then the outside one.
    std::array<std::vector<MapPoint>, 2> lines;
    std::array<std::vector<Wall>, 2> walls;
};

struct MapFile {
    RaceGeometry race;
    /// At least one, and all of one size.
    std::vector<MapStage> stages;
    /// The part that the player can see, in map pixels.
    Area view;
};

/// What the format cannot hold is reported at `author`.
Blob EncodeMap(const MapFile& map, const Command& author);

}  // namespace content
