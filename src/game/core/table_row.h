// TableRow: reads the cells of one line of a data table, from left to right.
#pragma once

#include <string_view>
#include <vector>

#include "runtime/runtime.h"

namespace game {

/// Cells are separated by tabs and trimmed. Reading past the last one, or a number that is none, throws.
class TableRow {
public:
    /// Most tables begin with four cells that the game does not read.
    static constexpr int LEADING_CELLS = 4;

    explicit TableRow(const String& line, int firstCell = 0);

    String Text();
    int Int();
    int64_t Long();

    /// "1,2,3", and rows of those separated by "&". An empty cell is an empty list.
    Array<int> Ints();
    Array<Array<int>> Rows();
    Array<Array<int>> Script();

private:
    std::u16string_view Next();

    /// The cells are views of the line's text, which they share; most of them are read as numbers.
    String line_;
    std::vector<std::u16string_view> cells_;
    int next_;
};

}  // namespace game
