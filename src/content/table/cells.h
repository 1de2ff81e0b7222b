// Turns the command of a record into its cells, column by column.
#pragma once

#include <string>
#include <vector>

#include "content/table/tables.h"

namespace content {

/// One cell for each column of `layout`. A filler takes the defaults, and nothing or zero where there is none.
std::vector<Cell> ReadCells(Tables& tables, const Layout& layout, const Record& record);

/// The cells as one line: parted by `separator`, or by what a column gives as its `join=`.
Cell JoinCells(const Layout& layout, const std::vector<Cell>& cells, const std::string& separator);

}  // namespace content
