// TableRow: reads the cells of one line of a data table, from left to right.
#pragma once

#include "runtime/runtime.h"

namespace game {

/// Cells are separated by tabs and trimmed. Reading past the last one, or a number that is none, throws.
class TableRow {
public:
    /// Most tables begin with four cells that the game does not read.
    static constexpr int LEADING_CELLS = 4;

    explicit TableRow(const String& line, int firstCell = 0);

    String Text() { return cells_[next_++]; }
    int Int();
    int64_t Long();

    /// "1,2,3", and rows of those separated by "&". An empty cell is an empty list.
    Array<int> Ints();
    Array<Array<int>> Rows();
    Array<Array<int>> Script();

private:
    Array<String> cells_;
    int next_;
};

}  // namespace game
