/*
 * Works out a snow frame for each cell in a grid, then writes the grid back to the map's chip
 * stacks. CoverWithSnow fills the grid from ChooseCover, which gives a whole frame (0 to 3) or
 * BARE; Map::MakeSnowPouder then turns bare cells next to whole ones into edge frames, and
 * SetCover applies the result. The grid has to be filled before any edge is chosen, because an
 * edge depends on neighbours on all sides.
 */
#include "game/base/map_snow.h"

#include "game/core/chip_ids.h"
#include "game/core/map.h"
#include "game/core/map_chip.h"

namespace game {
namespace {

constexpr int BARE = -1;
constexpr int LAST_WHOLE_FRAME = 3;

/// A bare cell takes the frame of the first rule whose two neighbours are both covered.
struct EdgeRule {
    Int2 first;
    Int2 second;
    int frame;
};

constexpr Int2 UP{0, -1};
constexpr Int2 DOWN{0, 1};
constexpr Int2 LEFT{-1, 0};
constexpr Int2 RIGHT{1, 0};
constexpr Int2 UP_LEFT{-1, -1};
constexpr Int2 UP_RIGHT{1, -1};
constexpr Int2 DOWN_LEFT{-1, 1};
constexpr Int2 DOWN_RIGHT{1, 1};

// Order decides between matches: pairs of sides come before single sides, and those before
// diagonals. A rule that names one step twice tests that neighbour alone. With cover above, to the
// right and to the left, the first rule wins and gives 13.
constexpr std::array<EdgeRule, 12> EDGE_RULES{{
    {UP, RIGHT, 13},
    {UP, LEFT, 15},
    {DOWN, RIGHT, 12},
    {DOWN, LEFT, 14},
    {RIGHT, RIGHT, 6},
    {LEFT, LEFT, 5},
    {UP, UP, 4},
    {DOWN, DOWN, 7},
    {UP_RIGHT, UP_RIGHT, 9},
    {UP_LEFT, UP_LEFT, 11},
    {DOWN_RIGHT, DOWN_RIGHT, 8},
    {DOWN_LEFT, DOWN_LEFT, 10},
}};

bool IsWhole(int frame) {
    return frame >= 0 && frame <= LAST_WHOLE_FRAME;
}

int EdgeFrame(const CellGrid<int>& snow, int xi, int yi) {
    const auto isCovered = [&](const Int2& step) {
        const int x = xi + step[0];
        const int y = yi + step[1];
        return y >= 0 && y < snow.Length() && x >= 0 && x < snow[y].Length() && IsWhole(snow[y][x]);
    };
    for (const EdgeRule& rule : EDGE_RULES) {
        if (isCovered(rule.first) && isCovered(rule.second)) return rule.frame;
    }
    return BARE;
}

bool RepelsSnow(int geology) {
    return geology == ChipModel::GEOLOGY_SNOW || geology == ChipModel::GEOLOGY_ICE ||
           geology == ChipModel::GEOLOGY_WATER || geology == ChipModel::GEOLOGY_MAGMA;
}

/// The frame of a whole cover that the cell has already; else frame 0 where snow settles.
int ChooseCover(const ChipStack& chips, int weather) {
    int laid = BARE;
    bool repels = false;
    for (const Ref<MapChip>& chip : chips) {
        const Ref<ChipModel> model = chip->GetModel();
        if (!model) continue;
        if (model->id_ == app::CHIP_SNOW_POUDER) laid = chip->GetFrame();
        repels = repels || RepelsSnow(model->GetGeology(weather));
    }
    // An edge frame from an earlier laying, such as 13, is not whole, so the cell is judged by its
    // geology instead.
    if (IsWhole(laid)) return laid;
    return repels ? BARE : 0;
}

void SetCover(Map& map, int xi, int yi, int frame) {
    Ref<MapChip> cover;
    Ref<MapChip> lowest;
    for (const Ref<MapChip>& chip : map.mapchips_[yi][xi]) {
        if (chip->GetModelId() == app::CHIP_SNOW_POUDER) cover = chip;
        if (!lowest && chip->Check(ChipModel::FLAG_LOWEST)) lowest = chip;
    }
    // The stack is changed only after the loop over it has ended.
    if (frame == BARE) {
        if (cover) map.RemoveChip(cover->GetLayer(), xi, yi);
    } else if (cover) {
        cover->SetFrame(frame);
    } else if (lowest) {
        map.InsertChip(lowest->GetLayer(), xi, yi, app::CHIP_SNOW_POUDER, frame);
    }
}

}  // namespace

void Map::MakeSnowPouder(const CellGrid<int>& snow) {
    for (int yi = 0; yi < snow.Length(); yi++) {
        for (int xi = 0; xi < snow[yi].Length(); xi++) {
            if (snow[yi][xi] > LAST_WHOLE_FRAME) snow[yi][xi] = BARE;
        }
    }
    for (int yi = 0; yi < snow.Length(); yi++) {
        for (int xi = 0; xi < snow[yi].Length(); xi++) {
            // Writing in place works because edge frames run from 4 to 15: IsWhole rejects them,
            // so they do not count as cover for cells visited later.
            if (snow[yi][xi] == BARE) snow[yi][xi] = EdgeFrame(snow, xi, yi);
        }
    }
}

void CoverWithSnow(Map& map) {
    const CellGrid<int> snow = MakeGrid<int>(map.GetHeightNum(), map.GetWidthNum());
    map.ForEachCell([&](int xi, int yi) { snow[yi][xi] = ChooseCover(map.mapchips_[yi][xi], map.weather_); });
    Map::MakeSnowPouder(snow);
    map.ForEachCell([&](int xi, int yi) { SetCover(map, xi, yi, snow[yi][xi]); });
}

}  // namespace game
