#include "game/core/table_row.h"

#include "framework/base/boxed.h"
#include "framework/base/string_util.h"
#include "game/core/util.h"
#include "game/mainscreen/event_data.h"

namespace game {

TableRow::TableRow(const String& line, int firstCell) : cells_(StringUtil::Split(line, "\t")), next_(firstCell) {}

int TableRow::Int() {
    return JInteger::ParseInt(Text());
}

int64_t TableRow::Long() {
    return JLong::ParseLong(Text());
}

Array<int> TableRow::Ints() {
    return Util::GetIntArray(Text());
}

Array<Array<int>> TableRow::Rows() {
    return Util::GetInt2Array(Text());
}

Array<Array<int>> TableRow::Script() {
    return EventData::ReadScript(Text());
}

}  // namespace game
