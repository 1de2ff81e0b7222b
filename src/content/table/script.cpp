#include "content/table/script.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>

#include "content/source/words.h"
#include "content/table/values.h"

namespace content {
namespace {

/// A verb's declaration holds its name, its code and then its operands.
constexpr size_t FIRST_OPERAND = 2;

/// The speakers that stand for someone of the crew. The game picks that person only at the start of a talk.
constexpr std::string_view ANY_MECHANIC = "22";
constexpr std::string_view ANY_DRIVER = "23";

using Row = std::vector<int64_t>;

/// The command that the first argument of `line` begins.
Command Rest(const Command& line) {
    Command rest = line;
    rest.name = line.Arg(0);
    rest.args.erase(rest.args.begin());
    return rest;
}

const Command& FindVerb(const std::map<std::string, Command>& verbs, const Command& line, std::string_view place) {
    const auto verb = verbs.find(line.name);
    if (verb == verbs.end()) line.FailUnknown(place);
    return verb->second;
}

/// An operand is declared as a type, as a type with "?" when it may be left out, or as a fixed number.
Row ReadRow(const Tables& tables, const Command& verb, const Command& line) {
    if (!line.body.empty()) line.Fail(Quoted(line.name) + " takes no block");
    Row row = {verb.Int(1)};
    size_t position = 0;
    for (size_t i = FIRST_OPERAND; i < verb.args.size(); ++i) {
        const bool isOptional = verb.args[i].ends_with('?');
        const std::string type = verb.args[i].substr(0, verb.args[i].size() - (isOptional ? 1 : 0));
        if (isOptional && position == line.args.size()) break;
        row.push_back(IsName(type) ? ReadNumber(tables, line, type, line.Arg(position++)) : verb.ToInt(type));
    }
    line.Expect(0, static_cast<int>(position));
    return row;
}

/// Makes `talk` follow `earlier` in one window; false where the game cannot show it so.
bool Chain(const Table& talks, Record& earlier, const Record& talk) {
    const std::string& speaker = talks.CellOf(talk, "speaker");
    if (speaker == ANY_MECHANIC || speaker == ANY_DRIVER) return false;
    const auto column = talks.layout->Find("next") - talks.layout->columns.data();
    earlier.cells[static_cast<size_t>(column)] = Cell::Same(std::to_string(talk.id));
    return true;
}

std::string JoinRows(const std::vector<Row>& rows) {
    std::string cell;
    for (const Row& row : rows) {
        cell += fmt::format("{}{}", cell.empty() ? "" : "&", fmt::join(row, ","));
    }
    return cell;
}

}  // namespace

std::vector<Command> ScriptLines(const Command& block) {
    return block.args.empty() ? block.body : std::vector{Rest(block)};
}

std::string CompileActions(Tables& tables, const std::vector<Command>& lines) {
    std::vector<Row> rows;
    Record* openTalk = nullptr;
    for (const Command& line : lines) {
        const Command& verb = FindVerb(tables.GetSchema().actions, line, "an action script");
        const auto kind = verb.Find("makes");
        if (!kind) {
            rows.push_back(ReadRow(tables, verb, line));
            openTalk = nullptr;
            continue;
        }
        Record& record = tables.AddNameless(*kind, line);
        const Table& table = *tables.Find(*kind);
        const bool isTalk = table.layout->Find("next") != nullptr;
        if (!isTalk || openTalk == nullptr || !Chain(table, *openTalk, record)) {
            Row& row = rows.emplace_back(Row{verb.Int(1), record.id});
            for (size_t i = FIRST_OPERAND; i < verb.args.size(); ++i) {
                row.push_back(verb.Int(i));
            }
        }
        openTalk = isTalk ? &record : nullptr;
    }
    return JoinRows(rows);
}

std::string CompileTerms(const Tables& tables, const std::vector<Command>& lines) {
    std::vector<Row> rows;
    for (const Command& line : lines) {
        const bool isNegated = line.name == "not";
        const Command term = isNegated ? Rest(line) : line;
        Row row = ReadRow(tables, FindVerb(tables.GetSchema().terms, term, "a condition"), term);
        row.insert(row.begin(), isNegated ? 1 : 0);
        rows.push_back(std::move(row));
    }
    return JoinRows(rows);
}

}  // namespace content
