// Range checks for the values of a car that another player has sent.
#pragma once

#include "game/core/base_data.h"

namespace game::upload {

/// `value`, unless it lies outside `min` to `max`: then the record is refused with an exception that names `field`.
inline int CheckRange(const char* field, int value, int min, int max) {
    if (value < min || value > max) throw Exception(Concat("The uploaded car has an invalid ", field, ": ", value));
    return value;
}

/// `id`, unless the table has no such record.
template <class Record>
int CheckId(const char* field, int id, const Table<Record>& table) {
    CheckRange(field, id, 0, table.Length() - 1);
    if (!table[id]) throw Exception(Concat("The uploaded car has an unknown ", field, ": ", id));
    return id;
}

/// The same, but -1 stands for none.
template <class Record>
int CheckOptionalId(const char* field, int id, const Table<Record>& table) {
    return id == -1 ? id : CheckId(field, id, table);
}

}  // namespace game::upload
