/*
 * Turns one command into cells in two steps: its words and body commands are first bound to column
 * names, then the cells are made in the order of the layout. That order matters, because a column
 * can copy the cell of an earlier one. A column that holds rows runs the same reading again for
 * each row and joins the results into one cell. Action scripts can add records to the tables while
 * they are compiled, so reading a record may change more than its own cells.
 */
#include "content/table/cells.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <span>
#include <utility>

#include "content/source/words.h"
#include "content/table/script.h"
#include "content/table/values.h"

namespace content {
namespace {

/// What parts the pieces of one level of a list, in a source and in a packaged table.
struct Level {
    char written;
    const char* packed;
};

constexpr std::array<Level, 1> LIST_LEVELS = {{{',', ","}}};
// The outermost level comes first, so a shape of less depth drops levels from the front: as rows,
// `1:2,3:4` is packed as `1,2&3,4`; as blocks, `1:2@3:4` becomes `1,2@3,4`.
constexpr std::array<Level, 3> BLOCK_LEVELS = {{{'@', "@"}, {',', "&"}, {':', ","}}};

bool IsScript(const Column& column) {
    return column.type == "actions" || column.type == "terms";
}

// Serves one call of `Read`: bindings and cells pile up in it. It holds references, so the record
// and the layout must outlive it.
class CellReader {
public:
    CellReader(Tables& tables, const Layout& layout, const Record& record)
        : tables_(tables), layout_(layout), record_(record), command_(record.source) {}

    std::vector<Cell> Read() {
        BindWords();
        BindChildren();
        for (const Column& column : layout_.columns) {
            cells_.push_back(ReadCell(column));
        }
        return cells_;
    }

private:
    void BindWords() {
        std::string keys;
        for (const Column& column : layout_.columns) {
            if (column.name.empty() || IsScript(column)) continue;
            keys += (keys.empty() ? "" : " ") + column.name;
            // A column given by name takes no argument, which leaves it for the next one: with
            // positional `a` and `b`, `a=1 5` sets `b` to 5.
            if (const auto value = command_.Find(column.name)) {
                words_[column.name] = *value;
            } else if (column.positional && column.shape != Shape::PAGES && position_ < command_.args.size()) {
                words_[column.name] = command_.args[position_++];
            }
        }
        const bool hasPages = std::ranges::count(layout_.columns, Shape::PAGES, &Column::shape) > 0;
        // `position_` is now the number of arguments taken, hence the most that may stand here
        // unless a pages column takes the rest.
        command_.Expect(0, hasPages ? Command::ANY_NUMBER : static_cast<int>(position_), keys);
    }

    /// A command of the body adds to the column of its name; any other is a line of the table's `body=` script.
    void BindChildren() {
        const auto bodyScript = layout_.declaration.Find("body");
        for (const Command& child : command_.body) {
            const Column* column = layout_.Find(child.name);
            if (column != nullptr && IsScript(*column)) {
                std::ranges::copy(ScriptLines(child), std::back_inserter(children_[column->name]));
            } else if (column != nullptr && FindRowLayout(*column) != nullptr) {
                children_[column->name].push_back(child);
            } else if (bodyScript) {
                children_[*bodyScript].push_back(child);
            } else {
                child.FailUnknown("a record of " + Quoted(layout_.Kind()));
            }
        }
    }

    Cell ReadCell(const Column& column) {
        if (column.type == "id") return Cell::Same(std::to_string(record_.id));
        if (column.type == "actions") return Cell::Same(CompileActions(tables_, children_[column.name]));
        if (column.type == "terms") return Cell::Same(CompileTerms(tables_, children_[column.name]));
        if (column.shape == Shape::PAGES) return ReadPages(column);
        const auto given = words_.find(column.name);
        const auto model = column.declaration.Find("same");
        // A word that is given goes before the copy, and the copy goes before the fallback.
        if (given == words_.end() && model) return EarlierCell(column, *model);

        const bool isReplaced = children_.contains(column.name);
        // Rows in the body push aside the fallback but not a given word, whose rows `ReadRows`
        // puts before them.
        const auto word = given != words_.end() ? given->second : isReplaced ? "" : column.fallback;
        if (const Layout* row = FindRowLayout(column)) return ReadRows(column, *row, word.value_or(""));
        // Without a word a list is empty rather than missing, so only the count limits can refuse
        // it.
        if (column.shape != Shape::ONE) return ReadList(column, word.value_or(""));
        if (word) return ReadValue(column, *word);
        if (!record_.isFiller) command_.Fail(fmt::format("\"{}\" lacks its \"{}\"", layout_.Kind(), column.name));
        return column.type == "text" ? Cell{} : Cell::Same("0");
    }

    Cell ReadValue(const Column& column, const std::string& word) const {
        if (column.type == "plain") return Cell::Same(word);
        if (column.type == "text") {
            const Cell text = ReadText(command_, word);
            CheckCount(column, Characters(text.english).size(), "letters");
            return text;
        }
        const auto value = static_cast<double>(ReadNumber(tables_, command_, column.type, word));
        // A limit that is not declared defaults to the value itself, so its check cannot fail.
        const double low = column.declaration.Number("min", value);
        const double high = column.declaration.Number("max", value);
        if (value < low) command_.Fail(fmt::format("\"{}\" must be at least {}", column.name, low));
        if (value > high) command_.Fail(fmt::format("\"{}\" must be at most {}", column.name, high));
        return Cell::Same(std::to_string(static_cast<int64_t>(value)));
    }

    Cell ReadList(const Column& column, const std::string& word) const {
        std::span<const Level> levels = BLOCK_LEVELS;
        if (column.shape == Shape::ROWS) levels = levels.subspan(1);
        if (column.shape == Shape::LIST) levels = LIST_LEVELS;
        // Only the outermost pieces count here: for rows, `1:2,3:4` is 2 values.
        CheckCount(column, Split(word, levels[0].written).size(), "values");
        return ReadLevels(column, word, levels);
    }

    /// A lone "_" is an empty row or block.
    Cell ReadLevels(const Column& column, const std::string& word, std::span<const Level> levels) const {
        if (levels.empty()) return ReadValue(column, word);
        Cell cell;
        bool isFirst = true;
        for (const std::string& piece : Split(word, levels[0].written)) {
            // The separator goes in even before a "_", which keeps the other pieces in their
            // places: the rows `1:2,_,3:4` give `1,2&&3,4`.
            if (!std::exchange(isFirst, false)) cell += Cell::Same(levels[0].packed);
            if (piece != "_" || levels.size() == 1) cell += ReadLevels(column, piece, levels.subspan(1));
        }
        return cell;
    }

    /// Rows come as `a:1,b:2` in the option, then as commands of the body.
    Cell ReadRows(const Column& column, const Layout& layout, const std::string& word) {
        std::vector<Command> rows;
        for (const std::string& row : Split(word, ',')) {
            // Each written row becomes a command with its pieces as arguments, so that it is read
            // in the same way as a row from the body.
            rows.push_back({column.name, Split(row, ':'), {}, {}, command_.where});
        }
        std::ranges::copy(children_[column.name], std::back_inserter(rows));
        CheckCount(column, rows.size(), "rows");
        Cell cell;
        for (const Command& row : rows) {
            cell.AddPiece("&", JoinCells(layout, ReadCells(tables_, layout, {0, "", row, false, {}}), ","));
        }
        return cell;
    }

    /// The remaining arguments, each after the column that `prefix=` names.
    Cell ReadPages(const Column& column) {
        if (record_.isFiller) return Cell::Same("-");
        // `BindWords` has moved `position_` past the arguments that other columns took; those left
        // are the pages.
        if (position_ == command_.args.size()) command_.Fail(Quoted(command_.name) + " needs at least one page");
        const auto prefix = column.declaration.Find("prefix");
        Cell cell;
        for (; position_ < command_.args.size(); ++position_) {
            const std::string& word = command_.args[position_];
            // With a prefix, "&" parts it from the text of the page, so one inside the text would
            // look like another such border.
            if (prefix && word.find('&') != std::string::npos) command_.Fail("this text cannot hold a \"&\"");
            Cell page = prefix ? EarlierCell(column, *prefix) : Cell{};
            page.AddPiece("&", ReadText(command_, word));
            cell.AddPiece("\t", page);
        }
        return cell;
    }

    Cell EarlierCell(const Column& column, const std::string& name) const {
        if (name == "id") return Cell::Same(std::to_string(record_.id));
        const Column* earlier = layout_.Find(name);
        // `column` is an element of `layout_.columns`, so comparing addresses compares places; a
        // later column has no cell yet.
        if (earlier == nullptr || earlier >= &column) column.declaration.Fail("no earlier column is " + Quoted(name));
        // `Read` adds one cell per column, so both lists share their indexes.
        return cells_[static_cast<size_t>(earlier - layout_.columns.data())];
    }

    void CheckCount(const Column& column, size_t size, std::string_view unit) const {
        if (record_.isFiller) return;
        const int count = static_cast<int>(size);
        // The actual size is the default for `count`, and `count` for both bounds, so a bound that
        // is not declared holds by itself: `count=3 least=1` allows 1 to 3, and `most=5` alone
        // allows up to 5.
        const int exact = column.declaration.Int("count", count);
        const int least = column.declaration.Int("least", exact);
        const int most = column.declaration.Int("most", exact);
        if (count < least) command_.Fail(fmt::format("\"{}\" needs {} {}, not {}", column.name, least, unit, count));
        if (count > most) command_.Fail(fmt::format("\"{}\" holds {} {}, not {}", column.name, most, unit, count));
    }

    const Layout* FindRowLayout(const Column& column) const {
        const auto found = tables_.GetSchema().rows.find(column.type);
        return found == tables_.GetSchema().rows.end() ? nullptr : &found->second;
    }

    Tables& tables_;
    const Layout& layout_;
    const Record& record_;
    const Command& command_;
    /// By column name: the words given, and the commands of the body.
    std::map<std::string, std::string> words_;
    std::map<std::string, std::vector<Command>> children_;
    /// The first argument that no column has taken.
    size_t position_ = 0;
    std::vector<Cell> cells_;
};

}  // namespace

std::vector<Cell> ReadCells(Tables& tables, const Layout& layout, const Record& record) {
    return CellReader(tables, layout, record).Read();
}

Cell JoinCells(const Layout& layout, const std::vector<Cell>& cells, const std::string& separator) {
    Cell line;
    bool isFirst = true;
    for (size_t i = 0; i < cells.size(); ++i) {
        const Command& declaration = layout.columns[i].declaration;
        // A hidden cell drops out together with its separator, yet later columns can still copy it
        // through `same` or `prefix`.
        if (declaration.Flag("hidden")) continue;
        // `join` stands before the column that declares it: cells 1, 2 and 3 with `join=:` on the
        // second and "," as separator give `1:2,3`.
        if (!std::exchange(isFirst, false)) line += Cell::Same(declaration.Text("join", separator));
        line += cells[i];
    }
    return line;
}

}  // namespace content
