// Checks of the ids that a saved record names: one that names nothing makes the record a damaged file.
#pragma once

#include "framework/base/exceptions.h"
#include "game/core/base_data.h"

namespace game {

/// `id`, unless `table` has no such record: then IllegalFileException, naming `what`.
template <class Record>
int CheckStoredId(const char* what, int64_t id, const Table<Record>& table) {
    if (id < 0 || id >= table.Length() || !table[id])
        throw IllegalFileException(Concat("A save names the ", what, " ", id));
    return static_cast<int>(id);
}

/// The same, but -1 stands for none.
template <class Record>
int CheckOptionalStoredId(const char* what, int64_t id, const Table<Record>& table) {
    return id == -1 ? -1 : CheckStoredId(what, id, table);
}

}  // namespace game
