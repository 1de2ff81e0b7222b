// The registry of the 25 data tables, through which new game, save and load treat them all alike.
#pragma once

#include <optional>
#include <vector>

#include "game/core/base_data.h"

namespace game {

class TeamData;

/// One entry of the registry: the three values of a table's entry (its records, its block id and its list id) as a
/// typed struct, and besides them the maker of its record class, with which a load puts a blank record of the right
/// class into a slot that the tables have left empty before it reads the saved state into it.
struct DataList {
    static constexpr int NOT_SAVED = -1;

    int listId;
    /// The SAVEB_ blob that holds the records' state, or NOT_SAVED.
    int blockId;
    /// The table's records as it holds them now, gaps included; null while it is not loaded. A typed table cannot be
    /// shared as an array of base records, so this is a new array of the same records: a slot is written back into
    /// the table with SetDataList.
    Table<BaseData> records;
    /// Makes a blank record from its id, as a load does for a saved record whose table line is gone; every class
    /// that a blob holds has one, and only a table that is not saved may leave it null.
    Ref<BaseData> (*makeRecord)(int id);
};

}  // namespace game

namespace game::app {

/// In order of list id.
std::vector<DataList> GetDataList();

/// The table whose state a blob holds, if any.
std::optional<DataList> FindDataList(int blockId);

/// Replaces a table. Records of another class throw; an unknown id does nothing.
void SetDataList(int dataListId, const Table<BaseData>& data);

/// Puts every record at the index of its id. Of two with one id the later wins; the result has at least one slot.
template <class Record>
Table<Record> AdjustDataList(const Table<Record>& list) {
    int lastId = 0;
    for (const Ref<Record>& record : list) {
        lastId = std::max(lastId, record->id_);
    }
    Table<Record> byId(lastId + 1);
    for (const Ref<Record>& record : list) {
        byId[record->id_] = record;
    }
    return byId;
}

/// The records of a table that pass a test, in order and without the gaps.
template <class Record, class Test>
Table<Record> SelectRecords(const Table<Record>& table, Test test) {
    std::vector<Ref<Record>> selected;
    for (const Ref<Record>& record : table) {
        if (record && test(*record)) selected.push_back(record);
    }
    return Table<Record>::From(selected);
}

/// The records of a table without the gaps.
template <class Record>
Table<Record> Records(const Table<Record>& table) {
    return SelectRecords(table, [](const Record&) { return true; });
}

/// Null for -1 and for an id past the table.
Ref<TeamData> GetTeam(int teamId);

}  // namespace game::app
