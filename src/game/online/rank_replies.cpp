#include "game/online/rank_replies.h"

#include "framework/base/boxed.h"
#include "framework/base/charset.h"
#include "framework/base/digest.h"
#include "framework/base/string_util.h"
#include "game/online/received_text.h"

namespace game {
namespace {

String ToText(const Bytes& bytes) {
    return Charset::Decode(bytes.Span(0, bytes.Length()), "UTF-8");
}

Array<String> ToLines(const Bytes& reply) {
    return StringUtil::Split(ToText(reply), "\n");
}

}  // namespace

std::vector<Placing> ReadPlacings(const Bytes& reply) {
    std::vector<Placing> placings;
    for (const String& period : StringUtil::Split(ToLines(reply)[0], ",")) {
        const Array<int> cells = StringUtil::SplitIntegers(period, "|");
        placings.push_back({cells[0], cells[1]});
    }
    return placings;
}

BoardPage ReadBoardPage(const Bytes& reply) {
    const Array<String> lines = ToLines(reply);
    const Array<int> pages = StringUtil::SplitIntegers(lines[0], ",");
    BoardPage board{pages[0], pages[1], {}};
    for (const String& row : StringUtil::Split(lines[1], ",")) {
        const Array<String> cells = StringUtil::Split(row, "|");
        // A team name is what another player typed: its markup would open a colour or picture tag in the text
        // drawer, so its brackets are made plain.
        board.rows.push_back(
            {JInteger::ParseInt(cells[0]), JLong::ParseLong(cells[1]), WithoutTags(ToText(Base64::Decode(cells[2])))});
    }
    return board;
}

}  // namespace game
