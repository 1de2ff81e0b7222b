/*
 * Turns a finished map into bytes in one pass: a header, the number of stages, one block per
 * stage, and last the full cells of the first stage. The cells that differ between stages are
 * found before the first block, because each block repeats that same list. Counts that take one
 * byte go through one method that enforces the format's limit. At least one stage must exist,
 * since the first supplies the size, the header's roads and the base cells.
 */
#include "content/map/map_file.h"

#include <fmt/format.h>

#include <algorithm>
#include <bit>

#include "content/package/big_endian.h"

namespace content {
namespace {

/// The sheets "00.png" and "01.png" of the tyre barriers.
constexpr std::array<int, 2> TYRE_SHEETS = {0, 1};
/// In place of the number of chips, for a cell without any.
constexpr int EMPTY_CELL = -1;

// Holds references to the map and the command, so both must outlive it. It serves for a single
// call of Write, which moves the buffer out.
class MapWriter {
public:
    MapWriter(const MapFile& map, const Command& author) : map_(map), author_(author) {}

    Blob Write() {
        PutHeader();
        PutCount(std::ssize(map_.stages), "stages");
        const std::vector<GridPoint> changing = FindChangingCells();
        for (const MapStage& stage : map_.stages) {
            PutStage(stage, changing);
        }
        Cells().ForEach([&](GridPoint cell) { PutStack(Cells()[cell], EMPTY_CELL); });
        return std::move(out_);
    }

private:
    const Grid<ChipStack>& Cells() const { return map_.stages.front().cells; }

    /// Every stage lists all of these, so that any stage can be applied over any other.
    std::vector<GridPoint> FindChangingCells() const {
        // The first stage is the yardstick, so a map with one stage gets an empty list. Each stage
        // must have the size of the first, as its cells are read at the same places.
        std::vector<GridPoint> changing;
        Cells().ForEach([&](GridPoint cell) {
            const auto differs = [&](const MapStage& stage) { return stage.cells[cell] != Cells()[cell]; };
            if (std::ranges::any_of(map_.stages, differs)) changing.push_back(cell);
        });
        return changing;
    }

    void PutHeader() {
        const RaceGeometry& race = map_.race;
        PutCount(Cells().Size().x, "columns");
        PutCount(Cells().Size().y, "rows");
        for (const int road : map_.stages.front().roads) {
            PutByte(out_, road);
        }
        for (const int sheet : TYRE_SHEETS) {
            PutByte(out_, sheet);
        }
        PutByte(out_, race.direction);
        PutCount(std::ssize(race.startingGrid), "places on the grid");
        for (const GridPoint cell : race.startingGrid) {
            PutCell(cell);
        }
        PutWidePoint(race.startPoint);
        PutCell(race.tower);
    }

    void PutStage(const MapStage& stage, const std::vector<GridPoint>& changing) {
        for (const int road : stage.roads) {
            PutShort(out_, road);
        }
        for (const std::vector<MapPoint>& line : map_.race.lines) {
            PutLine(line);
        }
        for (const std::vector<Wall>& walls : map_.race.walls) {
            PutWalls(walls);
        }
        // This count is a full int, so the number of changing cells is not bound by the limit of
        // 127.
        PutInt(out_, std::ssize(changing));
        for (const GridPoint cell : changing) {
            PutCell(cell);
            // A changed cell that is empty is written with 0 chips, while the full list of cells
            // marks it with -1.
            PutStack(stage.cells[cell], 0);
        }
    }

    void PutLine(const std::vector<MapPoint>& line) {
        PutCount(std::ssize(line), "points in a line");
        for (const MapPoint point : line) {
            PutShort(out_, std::lround(point.x));
            PutShort(out_, std::lround(point.y));
        }
    }

    void PutWalls(const std::vector<Wall>& walls) {
        PutCount(std::ssize(walls), "walls on a side");
        for (const Wall& wall : walls) {
            PutWidePoint(wall.from);
            PutWidePoint(wall.to);
            // The push keeps its fraction: the bits of the float are stored as an int, whereas the
            // end points are rounded to whole pixels.
            PutInt(out_, std::bit_cast<int32_t>(static_cast<float>(wall.push.x)));
            PutInt(out_, std::bit_cast<int32_t>(static_cast<float>(wall.push.y)));
        }
    }

    void PutStack(const ChipStack& stack, int countWhenEmpty) {
        PutCount(stack.empty() ? countWhenEmpty : std::ssize(stack), "chips on a cell");
        for (const Chip& chip : stack) {
            PutShort(out_, chip.model);
            PutByte(out_, chip.frame);
        }
    }

    void PutCell(GridPoint cell) {
        PutShort(out_, cell.x);
        PutShort(out_, cell.y);
    }

    void PutWidePoint(MapPoint point) {
        PutInt(out_, std::lround(point.x));
        PutInt(out_, std::lround(point.y));
    }

    void PutCount(int64_t count, std::string_view what) {
        // Only the upper bound is tested, so that EMPTY_CELL, which is -1, passes through as a
        // count.
        if (count > MAX_MAP_COUNT) {
            author_.Fail(fmt::format("a map has at most {} {}, not {}", MAX_MAP_COUNT, what, count));
        }
        PutByte(out_, count);
    }

    const MapFile& map_;
    const Command& author_;
    Blob out_;
};

}  // namespace

Blob EncodeMap(const MapFile& map, const Command& author) {
    return MapWriter(map, author).Write();
}

}  // namespace content
