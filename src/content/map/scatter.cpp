/*
 * Strews chips by values hashed from a seed and a cell, with no running generator, so the order of
 * the cells does not change a draw. A chip that wins its draw is still dropped when its footprint
 * meets a taken cell or the edge of the map. Each one placed marks its cells in the caller's grid.
 */
#include "content/map/scatter.h"

#include <algorithm>

namespace content {
namespace {

constexpr int GROVE_SPACING = 5;
/// Groves grow where the noise is above this.
constexpr double GROVE_LEVEL = 0.55;

double Chance(uint64_t seed, GridPoint cell) {
    return Hash().Add(seed).Add(static_cast<uint64_t>(cell.x)).Add(static_cast<uint64_t>(cell.y)).Fraction();
}

double SmoothStep(double t) {
    return t * t * (3 - 2 * t);
}

}  // namespace

double Noise(uint64_t seed, GridPoint cell, int spacing) {
    // Cell 7 at spacing 5 lies 0.4 of the way from post 1 to post 2, which SmoothStep eases to
    // 0.352.
    const GridPoint post{cell.x / spacing, cell.y / spacing};
    const double across = SmoothStep(static_cast<double>(cell.x % spacing) / spacing);
    const double down = SmoothStep(static_cast<double>(cell.y % spacing) / spacing);
    const auto alongRow = [&](int row) {
        return std::lerp(Chance(seed, post + GridPoint{0, row}), Chance(seed, post + GridPoint{1, row}), across);
    };
    return std::lerp(alongRow(0), alongRow(1), down);
}

void Scatter(const Command& command, const ChipCatalogue& chips, uint64_t seed, Grid<ChipStack>& cells,
             Grid<bool>& taken) {
    command.Expect(2, 2, "size clumps");
    const ChipChoice choice = chips.Read(command, command.Arg(0));
    const double share = command.Number(1) / 100;
    const int size = command.Int("size", 1);
    const bool clumps = command.Flag("clumps");
    // The chip's name joins the seed, so that different chips do not all favour the same cells.
    const uint64_t ownSeed = Hash().Add(seed).Add(command.Arg(0)).Value();
    cells.ForEach([&](GridPoint cell) {
        if (taken[cell] || Chance(ownSeed, cell) >= share) return;
        // A seed of its own keeps the groves from reusing the values drawn above.
        if (clumps && Noise(ownSeed + 1, cell, GROVE_SPACING) < GROVE_LEVEL) return;
        if (TryTake(taken, cell, {size, size})) cells[cell].insert(cells[cell].begin(), choice.At(cell));
    });
}

std::vector<GridPoint> Footprint(GridPoint anchor, GridPoint size) {
    std::vector<GridPoint> cells;
    Area{0, 0, size.x, size.y}.ForEach([&](int x, int y) { cells.push_back(anchor - GridPoint{x, y}); });
    return cells;
}

bool TryTake(Grid<bool>& taken, GridPoint anchor, GridPoint size) {
    const std::vector<GridPoint> cells = Footprint(anchor, size);
    // The test of the whole footprint comes before the first mark, so a refusal leaves the grid
    // unchanged.
    if (std::ranges::any_of(cells, [&](GridPoint cell) { return !taken.Contains(cell) || taken[cell]; })) return false;
    for (const GridPoint cell : cells) {
        taken[cell] = true;
    }
    return true;
}

}  // namespace content
