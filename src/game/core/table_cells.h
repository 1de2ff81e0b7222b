// Reading the numbers of a table cell straight from its text, without a String for each piece.
#pragma once

#include <string_view>

#include "runtime/runtime.h"

namespace game {

/// Without blanks and control characters at either end, as a table's cells and their pieces are trimmed.
std::u16string_view TrimCell(std::u16string_view text);

/// A decimal number, read as `JInteger::ParseInt` reads it, which also throws for what is none.
int CellInt(std::u16string_view piece);

/// Numbers separated by ","; then rows of those separated by "&", and blocks of rows separated by "@". Each piece is
/// trimmed, an empty text is an empty list, and an empty piece is no number.
Array<int> CellInts(std::u16string_view text);
Array<Array<int>> CellRows(std::u16string_view text);
Array<Array<Array<int>>> CellBlocks(std::u16string_view text);

}  // namespace game
