/*
 * Recounts a list's rows against another table: counts drop to zero, each pack with a row's thing
 * adds one whatever its own count, and new things are appended.
 */
#include "game/cars/data_table.h"

#include "game/core/data_pack.h"

namespace game {

DataTable::DataTable(int id, const Array<Ref<DataPack>>& list) : Id(id) {
    if (list) List = Vector<Ref<DataPack>>::From(list);
}

void DataTable::Merge(const Ref<DataTable>& table) {
    for (const Ref<DataPack>& row : List) {
        row->num_ = 0;
    }
    if (!table) return;

    for (const Ref<DataPack>& pack : table->List) {
        bool listed = false;
        for (const Ref<DataPack>& row : List) {
            if (row->data_ != pack->data_) continue;
            row->num_++;
            listed = true;
        }
        // A copy, so counting leaves `table` untouched; a second pack of this thing raises the row
        // to 2.
        if (!listed) List.Add(Make<DataPack>(*pack)->SetNum(1));
    }
}

}  // namespace game
