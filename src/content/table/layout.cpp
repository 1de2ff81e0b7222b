/*
 * Builds the schema out of declarations: `Schema::Declare` picks the reader by the command's name
 * and stores the result under the first argument. Tables and rows are read alike, each line of the
 * body becoming a column. Word lists turn their arguments into numbers, while the verbs of scripts
 * are kept as written and interpreted only when a script is compiled.
 */
#include "content/table/layout.h"

#include <algorithm>

#include "content/source/words.h"

namespace content {
namespace {

constexpr std::string_view LIST_MARK = "[]";
constexpr std::string_view PAGES_MARK = "...";

void ReadType(std::string type, Column& column) {
    if (type.ends_with(PAGES_MARK)) {
        type.resize(type.size() - PAGES_MARK.size());
        column.shape = Shape::PAGES;
    }
    // Each "[]" moves the shape one step, so `x[][]` is type `x` with the shape ROWS. The loop
    // ends at BLOCKS, and PAGES lies beyond it, so further marks stay in the type.
    while (type.ends_with(LIST_MARK) && column.shape < Shape::BLOCKS) {
        type.resize(type.size() - LIST_MARK.size());
        column.shape = static_cast<Shape>(static_cast<int>(column.shape) + 1);
    }
    column.type = std::move(type);
}

Column ReadColumn(const Command& command) {
    Column column;
    column.declaration = command;
    if (command.name == "id") {
        column.type = "id";
    } else if (command.name == "fixed") {
        command.Expect(1, 1, "join");
        column.type = "plain";
        column.fallback = command.Arg(0);
    } else if (command.name == "arg" || command.name == "opt") {
        command.Expect(2, 3, "min max least most count same join hidden prefix");
        column.name = command.Arg(0);
        column.positional = command.name == "arg";
        ReadType(command.Arg(1), column);
        if (command.args.size() > 2) column.fallback = command.Arg(2);
    } else {
        command.FailUnknown("a layout");
    }
    return column;
}

Layout ReadLayout(const Command& command) {
    Layout layout{command, {}};
    for (const Command& line : command.body) {
        Column column = ReadColumn(line);
        // Fixed and `id` columns have no name, so several nameless columns may stand in one
        // layout.
        if (!column.name.empty() && layout.Find(column.name) != nullptr) line.Fail("there is already such a column");
        layout.columns.push_back(std::move(column));
    }
    return layout;
}

/// Arguments count up from 0 or from `first=`, as values or as bits, and "-" skips one; other options give their own.
WordList ReadWords(const Command& command) {
    WordList list{command.name == "bits", {}};
    for (size_t i = 1; i < command.args.size(); ++i) {
        // Argument 0 is the name of the list. With `first=3`, the words `a - b` give 3 and 5 as
        // values, or 8 and 32 as bits.
        const auto position = static_cast<int64_t>(i - 1) + command.Int("first", 0);
        if (command.args[i] != "-") list.values[command.args[i]] = list.isBits ? int64_t{1} << position : position;
    }
    for (const Option& option : command.options) {
        if (option.key != "first") list.values[option.key] = command.ToInt(option.value);
    }
    return list;
}

template <typename T>
void AddOnce(std::map<std::string, T>& declared, const Command& command, T value) {
    // `emplace` leaves an earlier entry untouched. Names are unique per map: a table and a row may
    // share one, but `words` and `bits` may not.
    if (!declared.emplace(command.Arg(0), std::move(value)).second) {
        command.Fail(Quoted(command.Arg(0)) + " is already declared");
    }
}

}  // namespace

// The pointer leads into `columns` and can go stale when a column is added.
const Column* Layout::Find(const std::string& name) const {
    const auto found = std::ranges::find(columns, name, &Column::name);
    return found == columns.end() ? nullptr : &*found;
}

bool Schema::Declare(const Command& command) {
    if (command.name == "table") {
        command.Expect(2, 2, "by_line fill last_id constants separator body");
        AddOnce(tables, command, ReadLayout(command));
    } else if (command.name == "row") {
        command.Expect(1, 1);
        AddOnce(rows, command, ReadLayout(command));
    } else if (command.name == "words" || command.name == "bits") {
        AddOnce(words, command, ReadWords(command));
    } else if (command.name == "action" || command.name == "term") {
        command.Expect(2, Command::ANY_NUMBER, "makes");
        AddOnce(command.name == "action" ? actions : terms, command, command);
    } else {
        return false;
    }
    return true;
}

}  // namespace content
