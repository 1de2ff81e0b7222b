// The lines that divide circuit chips into barrier and track, or into one ground and another.
#pragma once

#include <array>
#include <optional>

namespace game::app {

/// In pixels from the chip's isometric position. A chip without a line is of one kind throughout.
struct ChipLine {
    int x1;
    int y1;
    int x2;
    int y2;
};

/// Tyre barriers, by frame. A car on the non-negative side has hit the barrier.
inline constexpr std::array<std::optional<ChipLine>, 12> TIRE_COLLISION = {
    ChipLine{36, 26, 6, 11},  ChipLine{26, 1, 56, 16},  ChipLine{29, 24, 29, 4}, ChipLine{38, 0, 38, 28},
    ChipLine{53, 16, 16, 16}, ChipLine{12, 15, 57, 15}, ChipLine{5, 16, 34, 1},  ChipLine{54, 11, 25, 26},
    ChipLine{30, 4, 30, 24},  ChipLine{21, 28, 21, 0},  ChipLine{4, 11, 55, 11}, ChipLine{47, 13, 12, 13},
};

/// Roads, by frame.
inline constexpr std::array<std::optional<ChipLine>, 43> ROAD_COLLISION = {
    std::nullopt,
    std::nullopt,
    std::nullopt,
    std::nullopt,
    std::nullopt,
    ChipLine{29, 0, 29, 29},
    ChipLine{31, 29, 31, 0},
    ChipLine{0, 12, 60, 12},
    ChipLine{60, 12, 0, 12},
    ChipLine{29, 0, 0, 11},
    ChipLine{60, 12, 0, 12},
    ChipLine{29, 0, 29, 29},
    ChipLine{21, 0, 0, 20},
    ChipLine{28, 0, 36, 29},
    ChipLine{29, 29, 0, 4},
    ChipLine{0, 13, 45, 29},
    ChipLine{0, 12, 60, 12},
    ChipLine{0, 12, 60, 12},
    ChipLine{60, 12, 0, 12},
    ChipLine{60, 12, 0, 12},
    ChipLine{60, 12, 33, 0},
    ChipLine{60, 24, 38, 0},
    ChipLine{31, 29, 24, 0},
    ChipLine{31, 29, 59, 0},
    ChipLine{22, 29, 33, 0},
    ChipLine{0, 12, 60, 12},
    ChipLine{9, 29, 60, 14},
    ChipLine{42, 29, 42, 0},
    ChipLine{22, 0, 22, 29},
    ChipLine{0, 18, 60, 18},
    ChipLine{60, 6, 0, 6},
    ChipLine{0, 21, 40, 0},
    ChipLine{20, 0, 60, 22},
    ChipLine{0, 25, 41, 0},
    ChipLine{18, 0, 60, 26},
    ChipLine{0, 22, 42, 0},
    ChipLine{18, 0, 60, 23},
    ChipLine{47, 28, 2, 0},
    ChipLine{59, 0, 10, 28},
    ChipLine{47, 28, 2, 0},
    ChipLine{59, 0, 10, 28},
    ChipLine{47, 28, 2, 0},
    ChipLine{59, 0, 10, 28},
};

/// Terrain, by the entry of the model's terrain table.
inline constexpr std::array<std::optional<ChipLine>, 16> TERRAIN_COLLISION = {
    std::nullopt,
    ChipLine{16, 6, 46, 6},
    ChipLine{44, 7, 44, 22},
    ChipLine{19, 6, 49, 21},
    ChipLine{14, 22, 14, 7},
    ChipLine{12, 20, 42, 5},
    std::nullopt,
    ChipLine{16, 21, 46, 21},
    ChipLine{46, 21, 16, 21},
    std::nullopt,
    ChipLine{47, 7, 17, 22},
    ChipLine{14, 7, 14, 22},
    ChipLine{42, 24, 12, 9},
    ChipLine{42, 22, 42, 7},
    ChipLine{46, 6, 16, 6},
    std::nullopt,
};

}  // namespace game::app
