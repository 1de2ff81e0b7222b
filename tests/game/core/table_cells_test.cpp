// Table cells are read from views of their line; the general splitting and number parsing are the oracle.
#include <gtest/gtest.h>

#include <functional>

#include "framework/base/boxed.h"
#include "framework/base/string_util.h"
#include "game/core/table_cells.h"
#include "game/core/table_row.h"
#include "game/core/util.h"

namespace game {
namespace {

/// What a read gave, or the type and message of what it threw.
std::string Outcome(const std::function<std::string()>& read) {
    // Turning a throw into text lets one comparison cover values and failures alike. An exception
    // of another type is not caught here and fails the test.
    try {
        return read();
    } catch (const Exception& error) {
        return "throws " + error.ToString().Utf8();
    }
}

// The space after each number keeps 1, 2 apart from 12.
std::string Text(const Array<int>& list) {
    std::string text = "[";
    for (const int value : list) {
        text += std::to_string(value) + " ";
    }
    return text + "]";
}

// No rows give "{}", while one empty row gives "{[]}", so the two cannot be confused.
std::string Text(const Array<Array<int>>& rows) {
    std::string text;
    for (const Array<int>& row : rows) {
        text += Text(row);
    }
    return "{" + text + "}";
}

// Pieces are parsed from left to right, so the first bad one decides the message that the quick
// reader has to match.
Array<int> SlowInts(const String& text) {
    const Array<String> pieces = StringUtil::Split(text, ",");
    const Array<int> list(pieces.Length());
    for (int index = 0; index < pieces.Length(); index++) {
        list[index] = JInteger::ParseInt(pieces[index]);
    }
    return list;
}

Array<Array<int>> SlowRows(const String& text) {
    const Array<String> pieces = StringUtil::Split(text, "&");
    const Array<Array<int>> rows(pieces.Length());
    for (int index = 0; index < pieces.Length(); index++) {
        rows[index] = SlowInts(pieces[index]);
    }
    return rows;
}

TEST(TableCells, ReadNumbersAsTheGeneralParserDoes) {
    // The long numbers sit on both sides of the int limits, 2147483647 and -2147483648. "\x01" and
    // "5" are separate literals because a hex escape would otherwise take the 5 as one more digit.
    const char* const cases[] = {
        "",
        " ",
        "1",
        " 1 , -2 ,+3",
        "1,,2",
        "1,",
        ",1",
        "007",
        "-0",
        "-",
        "+",
        "--1",
        "1-",
        "1 2",
        " - 1",
        "123456789",
        "1234567890",
        "2147483647",
        "2147483648",
        "-2147483648",
        "-2147483649",
        "99999999999999999999",
        "１",
        "1\u3000",
        "\t1\r\n",
        "\x01"
        "5",
        "😀",
        "1.5",
        "0x10",
        "1&2",
        "1,2&3,4",
        "&",
        "1&&2",
        "1,2&",
        " & 7 ",
        "1@2",
    };
    for (const char* const text : cases) {
        SCOPED_TRACE(text);
        // The string needs a name because the readers work on a view of its units, which must stay
        // valid during each call.
        const String cell = text;
        EXPECT_EQ(Outcome([&] { return Text(CellInts(cell.Units())); }), Outcome([&] { return Text(SlowInts(cell)); }));
        EXPECT_EQ(Outcome([&] { return Text(CellRows(cell.Units())); }), Outcome([&] { return Text(SlowRows(cell)); }));
        EXPECT_EQ(Outcome([&] { return std::to_string(CellInt(cell.Units())); }),
                  Outcome([&] { return std::to_string(JInteger::ParseInt(cell)); }));
    }
    // "@" parts blocks, "&" rows and "," numbers. The empty middle block has no rows at all, and
    // the spaces around 4 are ignored.
    const auto blocks = Util::GetInt3Array("1,2&3@@ 4 ");
    EXPECT_EQ(Text(blocks[0]) + Text(blocks[1]) + Text(blocks[2]), "{[1 2 ][3 ]}{}{[4 ]}");
    EXPECT_EQ(Util::GetIntArray(nullptr).Length(), 0);
}

TEST(TableRow, GivesTheCellsThatSplittingTheLineGives) {
    // The bytes \xED\xA0\x80 encode a lone surrogate, which is not valid UTF-8; both ways of
    // reading must treat it alike.
    const char* const lines[] = {"", "a", "\ta\t", " 1 \t x y \t\t", "😀\t\xED\xA0\x80\t\u3000", "7\t-3\t1,2&3\t\t"};
    for (const char* const line : lines) {
        SCOPED_TRACE(line);
        const Array<String> cells = StringUtil::Split(line, "\t");
        TableRow row(line);
        for (const String& cell : cells) {
            EXPECT_EQ(row.Text(), cell);
        }
        // Each Text call moves on by one cell, so after as many calls as there are pieces the row
        // is used up.
        EXPECT_THROW(row.Text(), IndexOutOfRangeException);
    }

    // The second argument skips one cell, so reading starts at 2. Each call then takes the next
    // cell whatever its type; the empty one gives a script without rows, and "x" fails as a
    // number.
    TableRow row("1\t2\t-3 \t 4,5&6\t\t9\tx", 1);
    EXPECT_EQ(row.Int(), 2);
    EXPECT_EQ(row.Long(), -3);
    EXPECT_EQ(Text(row.Rows()), "{[4 5 ][6 ]}");
    EXPECT_EQ(Text(row.Script()), "{}");
    EXPECT_EQ(Text(row.Ints()), "[9 ]");
    EXPECT_THROW(row.Int(), FormatException);
}

}  // namespace
}  // namespace game
