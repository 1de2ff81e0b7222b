/*
 * Splits a line at its tabs into trimmed views of its own text, which the typed readers then
 * consume through one shared position, so calls must follow the order of the columns.
 */
#include "game/core/table_row.h"

#include <algorithm>

#include "framework/base/boxed.h"
#include "game/core/table_cells.h"

namespace game {

TableRow::TableRow(const String& line, int firstCell) : line_(line), next_(firstCell) {
    // An empty line gets no cells, not one empty cell, so the first read from it throws.
    if (line.IsNullOrEmpty()) return;
    const std::u16string_view units = line_.Units();
    cells_.reserve(std::ranges::count(units, u'\t') + 1);
    for (size_t start = 0;;) {
        const size_t found = units.find(u'\t', start);
        cells_.push_back(TrimCell(units.substr(start, found == units.npos ? units.npos : found - start)));
        if (found == units.npos) break;
        start = found + 1;
    }
}

std::u16string_view TableRow::Next() {
    CheckIndex(next_, std::ssize(cells_));
    return cells_[next_++];
}

String TableRow::Text() {
    const std::u16string_view cell = Next();
    // Equal lengths mean that the cell is the whole line, so the line's own string serves.
    return cell.size() == line_.Units().size() ? line_ : String(cell);
}

int TableRow::Int() {
    return CellInt(Next());
}

int64_t TableRow::Long() {
    return JLong::ParseLong(Text());
}

Array<int> TableRow::Ints() {
    return CellInts(Next());
}

Array<Array<int>> TableRow::Rows() {
    return CellRows(Next());
}

/// A script cell is read as rows; an empty one has none.
Array<Array<int>> TableRow::Script() {
    return CellRows(Next());
}

}  // namespace game
