// What a chip model is like at each frame of its sprite sheet: the derived tables, and the questions that they answer.
#include <algorithm>

#include "framework/base/config.h"
#include "framework/base/log.h"
#include "framework/render/seb.h"
#include "game/core/map_chip.h"
#include "game/core/records/chip_model.h"

namespace game {
namespace {

/// Until a marker says otherwise, a layer stands on the middle of its cell.
constexpr int DEFAULT_LAYER_Y = 15;
// A run packs its first layer into the low 16 bits and its layer count above them: layers 2 to 4
// become 2 | 3 << 16 = 196610.
constexpr int LAYER_COUNT_SHIFT = 16;
constexpr int EVERY_FRAME = -1;

bool Lists(const Array<int>& frames, int frame) {
    return std::find(frames.begin(), frames.end(), frame) != frames.end();
}

// A null table, a negative frame and a frame past the end all give the fallback, so the questions
// built on this can be asked before the tables exist.
template <class T>
T EntryOr(const Array<T>& table, int frame, T fallback) {
    return table && frame >= 0 && frame < table.Length() ? table[frame] : fallback;
}

Array<bool> MakeSpaceTable(const ChipModel& model, int frames) {
    // The marker for every frame works only as the sole entry of the list.
    if (model.spaceFrames_.Length() == 1 && model.spaceFrames_[0] == EVERY_FRAME) return Array<bool>(frames, true);
    const Array<bool> table(frames);
    for (int frame : model.spaceFrames_) {
        if (Config::PRINT && (frame < 0 || frame >= frames)) {
            Log::Info(Concat(model.name_, "の隙間が範囲外:", frame, "/", frames));
        }
        table[frame] = true;
    }
    return table;
}

// Turns the lists round, from frames per direction to directions per frame. If direction 0 lists
// frames 0 and 2 and direction 1 lists frame 2, frame 2 gets {0, 1} and frame 1 an empty list. A
// model without light positions has no table at all.
Array<Array<int>> MakeLightTable(const ChipModel& model, int frames) {
    if (model.lightPositions_.Length() == 0) return nullptr;
    const Array<Array<int>> table(frames);
    for (int frame = 0; frame < frames; frame++) {
        std::vector<int> lit;
        for (int direction = 0; direction < model.lightDirections_.Length(); direction++) {
            if (Lists(model.lightDirections_[direction], frame)) lit.push_back(direction);
        }
        table[frame] = Array<int>::From(lit);
    }
    return table;
}

/// Splits a frame's layers into runs that are drawn at one depth.
Array<Int2> MakeDepthLayers(Seb& seb, int frame) {
    constexpr int NONE = -1;
    std::vector<Int2> runs;
    int first = NONE;
    int last = NONE;
    int groundY = DEFAULT_LAYER_Y;
    // With no drawn layer since the last close there is nothing to store, so markers or gaps in a
    // row leave no empty runs.
    const auto closeRun = [&] {
        if (last != NONE) {
            runs.push_back({first | ((last - first + 1) << LAYER_COUNT_SHIFT), groundY * MapChip::DEPTH_PER_PIXEL});
        }
        first = NONE;
        last = NONE;
    };
    for (int layer = 0; layer < seb.GetLayersNum(); layer++) {
        const Sprite sprite = seb.GetSprite(frame, layer);
        // A gap ends the run but keeps the ground line, so the layers after it form a new run at
        // the same depth.
        if (!sprite) {
            closeRun();
        } else if (sprite.TexId() == Sprite::TEXID_HIDERECT) {
            closeRun();
            // A marker isn't drawn; it sets the ground line for the layers above it. With layers 0
            // and 1 drawn, a marker at y 20 as layer 2 and layer 3 drawn, the runs are layers 0 to
            // 1 at ground 15 and layer 3 at ground 20. The old run must be closed first, or it
            // would take the new ground line.
            first = layer + 1;
            groundY = sprite.TransY();
        } else if (sprite.TexId() >= 0) {
            if (first == NONE) first = layer;
            last = layer;
        }
    }
    // The last run has no marker or gap after it and would be lost without this call.
    closeRun();
    return Array<Int2>::From(runs);
}

Array<int> MakeTerrainTable(const ChipModel& model, int frames) {
    if (model.terrainBlocks_.Length() == 0) return nullptr;
    const Array<int> table(frames);
    for (const Array<int>& row : model.terrainBlocks_) {
        for (int column = 1; column < row.Length(); column++) {
            // A row starts with its terrain value and goes on with the frames that have it: {7, 0,
            // 1} gives frames 0 and 1 the value 7. If two rows list a frame, the later one wins.
            table[row[column]] = row[0];
        }
    }
    return table;
}

/// Every frame gets the block whose row lists it, or else the last one. With `skipEmpty` an empty block is passed over:
/// a node map may be left out, a move map may not.
Array<MoveMap> SpreadBlocks(const Array<MoveMap>& blocks, const Array<Array<int>>& blockFrames, int frames,
                            bool skipEmpty) {
    const Array<MoveMap> table(frames);
    // Mend: a model made from its id alone, for a save's record beyond the table, has no move maps, and taking the last
    // of them would fail the whole load; its frames get no map instead. It is tested by
    // ChipModels.AModelMadeFromItsIdAloneGetsNoMoveMapsAndNoFailure and
    // RoundTrip.ARecordBeyondTheTablesIsMadeFromItsIdAndSavedAgain.
    if (blocks.Length() == 0) return table;
    const MoveMap& fallback = blocks[blocks.Length() - 1];
    if (!skipEmpty || fallback.Length() > 0) table.Fill(fallback);
    // Row n of the frame lists belongs to block n, so there must be at least as many blocks as
    // rows.
    for (int block = 0; block < blockFrames.Length(); block++) {
        for (int frame : blockFrames[block]) {
            if (!skipEmpty || blocks[block].Length() > 0) table[frame] = blocks[block];
        }
    }
    return table;
}

Array<int> MakeSightLineTable(const ChipModel& model, int frames) {
    const Array<Array<int>>& lines = model.sightLine_;
    // Empty rows don't count as lines. If none is left, the empty table makes GetSightLine answer
    // -1 for every frame.
    const int used = static_cast<int>(std::ranges::count_if(lines, [](const auto& row) { return row.Length() > 0; }));
    if (used == 0) return Array<int>(0);

    const Array<int> table(frames, -1);
    if (model.sightLineLoop_) {
        const Array<int> cycle(used);
        for (int line = 0; line < lines.Length(); line++) {
            if (lines[line].Length() > 0) cycle[lines[line][0]] = line;
        }
        for (int frame = 0; frame < frames; frame++) {
            table[frame] = cycle[frame % used];
        }
        return table;
    }
    for (int line = 0; line < lines.Length(); line++) {
        for (int frame : lines[line]) {
            table[frame] = line;
        }
    }
    return table;
}

}  // namespace

// Derives the tables from the lists read by Load and from the sheet's frame count. It has to run
// again when either changes, as the question methods look only at the tables.
void ChipModel::BuildFrameTables(Seb& seb) {
    const int frames = seb.GetMaxFrame();
    spaceTable_ = MakeSpaceTable(*this, frames);
    lightTable_ = MakeLightTable(*this, frames);
    depthLayers_ = Array<Array<Int2>>(frames);
    for (int frame = 0; frame < frames; frame++) {
        depthLayers_[frame] = MakeDepthLayers(seb, frame);
    }
    terrainTable_ = MakeTerrainTable(*this, frames);
    // Cells and nodes share one set of frame lists, so block n of both belongs to the same frames.
    moveMapTable_ = SpreadBlocks(moveMapCells_, moveMapFrames_, frames, false);
    nodeMapTable_ = SpreadBlocks(moveMapNodes_, moveMapFrames_, frames, true);
    sightLineTable_ = MakeSightLineTable(*this, frames);
    checkHeight_ = seb.GetBRect().Y < 0;
}

bool ChipModel::CheckSpace(int frame) const {
    return EntryOr(spaceTable_, frame, false);
}

int ChipModel::GetSightLine(int frame) const {
    return EntryOr(sightLineTable_, frame, -1);
}

// Without the audience flag the level is 0. Otherwise it is the number of the first row that lists
// the frame, counted from 1, and 1 again for a frame in no row.
int ChipModel::GetAttentionLevel(int frame) const {
    if (!Check(FLAG_AUDIENCE)) return 0;
    for (int row = 0; row < attentions_.Length(); row++) {
        if (Lists(attentions_[row], frame)) return row + 1;
    }
    return 1;
}

bool ChipModel::CheckRotate() const {
    return rotate_.Length() > 0;
}

int ChipModel::GetBaseFrame(int frame) const {
    int base = -1;
    for (const Array<int>& variant : rotate_) {
        // A variant covers the frames from its own start up to the next start. With starts 0, 4
        // and 8, frame 6 belongs to 4. A frame before every start, or a model without variants, is
        // its own base.
        if (variant[ROT_FRAME] <= frame) base = std::max(base, variant[ROT_FRAME]);
    }
    return base == -1 ? frame : base;
}

int ChipModel::GetRotateDirect(int frame) const {
    const int base = GetBaseFrame(frame);
    for (const Array<int>& variant : rotate_) {
        if (variant[ROT_FRAME] == base) return variant[ROT_DIR];
    }
    return 0;
}

// Tells for the outermost cells whether one can step inwards from them. The table is read
// directly, so the frame must be in range and have a move map that isn't empty.
WayMap ChipModel::GetWayMap(int frame) const {
    const MoveMap& heights = moveMapTable_[frame];
    const int lastRow = heights.Length() - 1;
    const int lastColumn = heights[0].Length() - 1;
    const WayMap ways = MakeGrid<bool>(lastRow + 1, lastColumn + 1);
    const auto markEntry = [&](int row, int column, int innerRow, int innerColumn) {
        // A climb of at most 1 is passable, and a drop of any depth is too: from height 0 to 2 is
        // refused, from 3 to 0 allowed.
        ways[row][column] = heights[innerRow][innerColumn] - heights[row][column] <= 1;
    };
    // Corners are left out because they have no inner cell straight beside them; they keep the
    // grid's initial value.
    for (int column = 1; column < lastColumn; column++) {
        markEntry(0, column, 1, column);
        markEntry(lastRow, column, lastRow - 1, column);
    }
    for (int row = 1; row < lastRow; row++) {
        markEntry(row, 0, row, 1);
        markEntry(row, lastColumn, row, lastColumn - 1);
    }
    return ways;
}

}  // namespace game
