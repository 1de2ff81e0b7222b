/*
 * Finds the outermost used columns and rows by scanning from both ends inward, and builds the
 * rectangle from them.
 */
#include "framework/base/trim_area.h"

namespace quorvel::ArrayUtil {
namespace {

constexpr int NOT_FOUND = -1;

struct Extent {
    int first = NOT_FOUND;
    int last = NOT_FOUND;

    int Length() const { return last - first + 1; }
};

/// The first and the last of `lines` lines that holds a used cell.
template <class IsEmpty>
Extent FindUsedLines(int lines, int cellsPerLine, const IsEmpty& isEmpty) {
    const auto scan = [&](int start, int step) {
        for (int line = start; line >= 0 && line < lines; line += step) {
            for (int cell = 0; cell < cellsPerLine; cell++) {
                if (!isEmpty(line, cell)) return line;
            }
        }
        return NOT_FOUND;
    };
    return {scan(0, 1), scan(lines - 1, -1)};
}

}  // namespace

Rect GetTrimArea(int width, int height, const CheckTrimMethod& method) {
    // Without cells the method is never called, so a missing one is an error only for a grid with
    // both extents positive.
    if (!method && width > 0 && height > 0) ThrowNullReference();

    const Extent columns = FindUsedLines(width, height, method);
    // Lines are rows here, so the lambda swaps the arguments back to x first.
    const Extent rows = FindUsedLines(height, width, [&](int y, int x) { return method(x, y); });
    return {columns.first, rows.first, columns.Length(), rows.Length()};
}

}  // namespace quorvel::ArrayUtil
