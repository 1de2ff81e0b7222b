// The game's data tables: every record with its id, its name and its cells in both languages.
#pragma once

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "content/source/project.h"
#include "content/table/layout.h"

namespace content {

/// What a cell holds in each language; numbers are the same in both.
struct Cell {
    std::string english;
    std::string japanese;

    static Cell Same(const std::string& text) { return {text, text}; }
    Cell& operator+=(const Cell& more);
    /// Appends `more`, after `separator` unless it is the first piece.
    void AddPiece(const std::string& separator, const Cell& more);
};

struct Record {
    int id = 0;
    /// By which other records refer to it; may be empty.
    std::string name;
    /// Its command, without the first argument that gave id and name.
    Command source;
    /// Stands only so that the table has no gap.
    bool isFiller = false;
    /// One for each column of the layout.
    std::vector<Cell> cells;
};

struct Table {
    const Layout* layout = nullptr;
    /// In the order of the lines of the packaged file.
    std::deque<Record> records;
    std::map<std::string, int> idsByName;

    const std::string& FileName() const { return layout->declaration.Arg(1); }
    const Record* Find(int id) const;
    /// A cell as the game reads it in English.
    const std::string& CellOf(const Record& record, const std::string& column) const;
    /// The first id above all that are taken.
    int NextId() const;
    /// The class whose constants name this table's ids; empty when they stand in a namespace.
    std::string ConstantScope() const;
    /// The content of the packaged file.
    Cell Text() const;
};

class Tables {
public:
    /// Reads the declarations and the records of a package, and works out every cell.
    Tables(const PackageSource& source, const NamedIndexes& constants);
    Tables(const Tables&) = delete;
    Tables& operator=(const Tables&) = delete;

    const Schema& GetSchema() const { return schema_; }
    const NamedIndexes& Constants() const { return constants_; }
    /// By the kind of their records.
    const std::map<std::string, Table>& All() const { return tables_; }
    /// Null when no table has records of this kind.
    const Table* Find(const std::string& kind) const;

    /// Adds a record that a script spells out in place, such as a line of talk.
    Record& AddNameless(const std::string& kind, const Command& source);

    /// A message for every id that the game's headers name and no record has.
    std::vector<std::string> FindMissingIds() const;

private:
    void AddRecord(const Command& command, bool hasId);
    int ReadId(const Table& table, const Command& command, const std::string& word) const;
    void Complete(Table& table);

    const NamedIndexes& constants_;
    Schema schema_;
    std::map<std::string, Table> tables_;
};

}  // namespace content
