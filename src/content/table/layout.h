// The layouts of the data tables, as the sources declare them: columns, word lists and the verbs of scripts.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "content/source/command.h"

namespace content {

/// How many values a cell holds. The order is the depth of nesting.
enum class Shape { ONE, LIST, ROWS, BLOCKS, PAGES };

struct Column {
    /// Empty for a cell that is the same in every record.
    std::string name;
    /// A built-in type, a word list, a kind of row or a kind of record.
    std::string type;
    Shape shape = Shape::ONE;
    /// May be given by position as well as by name.
    bool positional = false;
    std::optional<std::string> fallback;
    /// The line that declares the column; its options hold the limits.
    Command declaration;
};

/// The columns of a table, or of the rows inside one cell.
struct Layout {
    Command declaration;
    std::vector<Column> columns;

    /// The command that makes one record, such as "item".
    const std::string& Kind() const { return declaration.Arg(0); }
    const Column* Find(const std::string& name) const;
};

struct WordList {
    /// Words of a set of bits may be joined by commas.
    bool isBits = false;
    std::map<std::string, int64_t> values;
};

struct Schema {
    std::map<std::string, Layout> tables;
    std::map<std::string, Layout> rows;
    std::map<std::string, WordList> words;
    /// The `action` and `term` commands by the verb that they declare.
    std::map<std::string, Command> actions;
    std::map<std::string, Command> terms;

    /// Takes in a declaration; false when `command` is none.
    bool Declare(const Command& command);
};

}  // namespace content
