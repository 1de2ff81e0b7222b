#include "game/core/table_cells.h"

#include <algorithm>

#include "framework/base/boxed.h"

namespace game {
namespace {

/// Any number of this many decimal digits fits an int; longer ones are left to the full parser.
constexpr int DIGITS_THAT_FIT = 9;

/// The trimmed pieces between separators, each parsed; an empty text has none.
template <class Parse>
auto ParsePieces(std::u16string_view text, char16_t separator, Parse parse) {
    using Element = decltype(parse(text));
    if (text.empty()) return Array<Element>(0);
    const Array<Element> list(static_cast<int>(std::ranges::count(text, separator) + 1));
    int index = 0;
    for (size_t start = 0;;) {
        const size_t found = text.find(separator, start);
        list[index++] = parse(TrimCell(text.substr(start, found == text.npos ? text.npos : found - start)));
        if (found == text.npos) return list;
        start = found + 1;
    }
}

}  // namespace

std::u16string_view TrimCell(std::u16string_view text) {
    while (!text.empty() && text.front() <= u' ') {
        text.remove_prefix(1);
    }
    while (!text.empty() && text.back() <= u' ') {
        text.remove_suffix(1);
    }
    return text;
}

int CellInt(std::u16string_view piece) {
    std::u16string_view digits = piece;
    const bool negative = digits.starts_with(u'-');
    if (negative || digits.starts_with(u'+')) digits.remove_prefix(1);
    // Whatever is not a plain short number, the full parser reads or rejects with its own message.
    if (digits.empty() || std::ssize(digits) > DIGITS_THAT_FIT) return JInteger::ParseInt(String(piece));
    int value = 0;
    for (const char16_t unit : digits) {
        if (unit < u'0' || unit > u'9') return JInteger::ParseInt(String(piece));
        value = value * 10 + (unit - u'0');
    }
    return negative ? -value : value;
}

Array<int> CellInts(std::u16string_view text) {
    return ParsePieces(text, u',', CellInt);
}

Array<Array<int>> CellRows(std::u16string_view text) {
    return ParsePieces(text, u'&', CellInts);
}

Array<Array<Array<int>>> CellBlocks(std::u16string_view text) {
    return ParsePieces(text, u'@', CellRows);
}

}  // namespace game
