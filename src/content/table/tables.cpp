/*
 * Turns the commands of a package into tables, in a fixed order. Declarations go to the schema,
 * the other commands become records with ids and names, gaps are filled, and the cells come last,
 * because a cell may refer to a record of another table. Reading cells can itself add records
 * through `AddNameless`, so tables may still grow in that last step. `Text` then joins the
 * finished cells into the content of a packaged file.
 */
#include "content/table/tables.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>

#include "content/source/words.h"
#include "content/table/cells.h"

namespace content {
namespace {

constexpr std::string_view SCOPE_MARK = "::";

/// The two halves of `52:fuel_pump`, `ID_MONEY`, `52` or `fuel_pump`; either may be empty.
struct Key {
    std::string id;
    std::string name;
};

// A colon settles which half is which. Without one, a name in lower case is the record's own name,
// and anything else, such as `52` or `ID_MONEY`, is taken for the id.
Key SplitKey(const std::string& word) {
    const size_t colon = word.find(':');
    if (colon != std::string::npos) return {word.substr(0, colon), word.substr(colon + 1)};
    const bool isOwnName = IsName(word) && word == Lowercase(word);
    return isOwnName ? Key{"", word} : Key{word, ""};
}

/// `EVENT_FIRST_RACE` is called `first_race`.
std::string NameOfConstant(const std::string& constant) {
    // Without an underscore `find` gives `npos`, and adding 1 wraps to 0, so the whole word is
    // kept: `MONEY` gives `money`.
    return IsName(constant) ? Lowercase(constant.substr(constant.find('_') + 1)) : "";
}

int LastId(const Table& table) {
    return table.layout->declaration.Int("last_id", std::numeric_limits<int16_t>::max());
}

}  // namespace

Cell& Cell::operator+=(const Cell& more) {
    english += more.english;
    japanese += more.japanese;
    return *this;
}

void Cell::AddPiece(const std::string& separator, const Cell& more) {
    if (!english.empty()) *this += Same(separator);
    *this += more;
}

const Record* Table::Find(int id) const {
    const auto found = std::ranges::find(records, id, &Record::id);
    return found == records.end() ? nullptr : &*found;
}

const std::string& Table::CellOf(const Record& record, const std::string& column) const {
    const Column* found = layout->Find(column);
    if (found == nullptr) layout->declaration.Fail("there is no column " + Quoted(column));
    return record.cells[static_cast<size_t>(found - layout->columns.data())].english;
}

int Table::NextId() const {
    // Gaps are not reused: ids 0, 1 and 7 give 8.
    return records.empty() ? 0 : std::ranges::max_element(records, {}, &Record::id)->id + 1;
}

std::string Table::ConstantScope() const {
    const std::string prefix = layout->declaration.Text("constants");
    const size_t mark = prefix.find(SCOPE_MARK);
    return mark == std::string::npos ? "" : prefix.substr(0, mark);
}

Cell Table::Text() const {
    const Cell separator = Cell::Same(layout->declaration.Text("separator") + "\n");
    Cell text;
    for (const Record& record : records) {
        // Compares addresses instead of testing for empty text, so that a first row with nothing
        // in it still keeps its line.
        if (&record != &records.front()) text += separator;
        text += JoinCells(*layout, record.cells, "\t");
    }
    return text;
}

Tables::Tables(const PackageSource& source, const NamedIndexes& constants) : constants_(constants) {
    std::vector<const Command*> commands;
    for (const Item& item : source.items) {
        if (!schema_.Declare(item.command)) commands.push_back(&item.command);
    }
    for (const auto& [kind, layout] : schema_.tables) {
        // These pointers lead into `schema_`, so a copy of the object would still point into the
        // first one.
        tables_[kind].layout = &layout;
    }
    // Records that bring no id take the free ones above all that do.
    for (const bool hasId : {true, false}) {
        // For `fuel_pump` followed by `7:horn`, the first pass gives `horn` 7 and the second gives
        // `fuel_pump` 8.
        for (const Command* command : commands) {
            if (SplitKey(command->Arg(0)).id.empty() != hasId) AddRecord(*command, hasId);
        }
    }
    // Must come before the cells: a reference to an id without a record fails, so fillers have to
    // stand by then, and sorting would move records that the next loop holds by reference.
    for (auto& [kind, table] : tables_) {
        Complete(table);
    }
    for (auto& [kind, table] : tables_) {
        // By index, because scripts add records meanwhile.
        for (size_t i = 0; i < table.records.size(); ++i) {
            // Stays valid while scripts append to the same table, because a deque leaves its
            // elements in place.
            Record& record = table.records[i];
            if (record.cells.empty()) record.cells = ReadCells(*this, *table.layout, record);
        }
    }
}

const Table* Tables::Find(const std::string& kind) const {
    const auto found = tables_.find(kind);
    return found == tables_.end() ? nullptr : &found->second;
}

Record& Tables::AddNameless(const std::string& kind, const Command& source) {
    if (Find(kind) == nullptr) source.Fail("there is no table of " + Quoted(kind));
    Table& table = tables_[kind];
    // The record joins the table before its cells are read, so a record that those cells add sees
    // this id as taken.
    Record& record = table.records.emplace_back(Record{table.NextId(), "", source, false, {}});
    record.cells = ReadCells(*this, *table.layout, record);
    return record;
}

std::vector<std::string> Tables::FindMissingIds() const {
    std::vector<std::string> missing;
    for (const auto& [kind, table] : tables_) {
        const auto prefix = table.layout->declaration.Find("constants");
        if (!prefix) continue;
        for (const auto& [name, id] : constants_.All()) {
            if (!name.starts_with(*prefix) || id < 0 || id > LastId(table)) continue;
            const Record* record = table.Find(id);
            // A filler counts as missing, since no command describes it.
            if (record != nullptr && !record->isFiller) continue;
            const std::string message = fmt::format("no {} has the id {} ({})", kind, name, id);
            missing.emplace_back(ContentError(table.layout->declaration.where, message).what());
        }
    }
    return missing;
}

void Tables::AddRecord(const Command& command, bool hasId) {
    if (Find(command.name) == nullptr) command.FailUnknown("the tables");
    Table& table = tables_[command.name];
    const Key key = SplitKey(command.Arg(0));
    Record record{hasId ? ReadId(table, command, key.id) : table.NextId(), key.name, command, false, {}};
    record.source.args.erase(record.source.args.begin());
    if (record.name.empty()) record.name = NameOfConstant(key.id);

    const int lastId = LastId(table);
    if (record.id < 0 || record.id > lastId) command.Fail(fmt::format("the id must be from 0 to {}", lastId));
    if (const Record* earlier = table.Find(record.id)) {
        command.Fail(fmt::format("id {} is already taken at {}", record.id, earlier->source.where.Text()));
    }
    // `emplace` changes nothing when the name exists, so the map still leads to the earlier
    // record.
    if (!record.name.empty() && !table.idsByName.emplace(record.name, record.id).second) {
        const Record& earlier = *table.Find(table.idsByName[record.name]);
        command.Fail(fmt::format("the name \"{}\" is already taken at {}", record.name, earlier.source.where.Text()));
    }
    table.records.push_back(std::move(record));
}

int Tables::ReadId(const Table& table, const Command& command, const std::string& word) const {
    if (!IsName(word)) return command.ToInt(word);
    const auto id = constants_.Find(word, table.ConstantScope());
    if (!id) command.Fail("the game has no constant named " + Quoted(word));
    return *id;
}

/// Fills the gaps of a table that asks for it, and sorts one whose ids are line numbers.
void Tables::Complete(Table& table) {
    const Command& declaration = table.layout->declaration;
    const bool fills = declaration.Find("fill").has_value();
    const bool byLine = declaration.Flag("by_line");
    if (!fills && !byLine) return;
    // With ids 0, 1 and 4, a `fill` of 8 adds 2, 3, 5, 6 and 7, while a `fill` of 3 still runs to
    // the highest id and adds 2 and 3.
    const int size = std::max(table.NextId(), declaration.Int("fill", 0));
    Command blank;
    blank.name = table.layout->Kind();
    blank.where = declaration.where;
    for (int id = 0; id < size; ++id) {
        if (table.Find(id) != nullptr) continue;
        if (!fills) declaration.Fail(fmt::format("this table may have no gap, but lacks id {}", id));
        table.records.push_back({id, "", blank, true, {}});
    }
    // Row n now holds id n, and a record added later takes the next id at the end.
    if (byLine) std::ranges::sort(table.records, {}, &Record::id);
}

}  // namespace content
