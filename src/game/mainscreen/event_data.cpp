/*
 * Reads an event from a table row and tests whether it may happen, recording it as soon as its
 * terms hold.
 */
#include "game/core/records/event_data.h"

#include "framework/base/string_util.h"
#include "game/core/table_row.h"
#include "game/core/util.h"
#include "game/mainscreen/scripts.h"

namespace game {

EventData::EventData(const String& src) {
    Load(src);
}

void EventData::Load(const String& src) {
    // The reads follow the order of the cells in the row, so they cannot be swapped.
    TableRow cells(src, TableRow::LEADING_CELLS);
    id_ = cells.Int();
    name_ = cells.Text();
    type_ = cells.Int();
    timing_ = cells.Int();
    termsScript_ = cells.Script();
    execsScript_ = cells.Script();
}

// Empty text gives a script without rows, in which CheckScript finds nothing.
Script EventData::ReadScript(const String& source) {
    return source.IsNullOrEmpty() ? Script(0) : Util::GetInt2Array(source);
}

bool EventData::CheckScript(const Script& script, int scrId) {
    return std::ranges::any_of(script, [&](const Array<int>& row) { return row[0] == scrId; });
}

// Returns the position in the table, not the id, or -1; null entries are skipped.
int EventData::Search(const Table<EventData>& events, int id) {
    for (int index = 0; index < events.Length(); index++) {
        if (events[index] && events[index]->id_ == id) return index;
    }
    return -1;
}

void EventData::LoadStringTable(const String& src) {
    stringTable_ = StringUtil::Split(src, "\n");
}

int EventData::GetTiming() {
    return timing_;
}

// More than a query: a true result has already executed the event.
bool EventData::CheckTerm() {
    if (!app::CheckTermScript(termsScript_)) return false;
    Find();
    return true;
}

bool EventData::CheckNotFind() {
    return !app::CheckAlreadyEvent(id_);
}

void EventData::Find() {
    app::ExecEvent(id_);
}

}  // namespace game
