// DataTable: one group of a list window's rows, which keep their order while their counts follow the stock.
#pragma once

#include "framework/base/vector.h"

namespace game {

class DataPack;

class DataTable : public Object {
public:
    /// Shares the packs of `list`, which may be null.
    DataTable(int id, const Array<Ref<DataPack>>& list);

    /// Counts each row's thing anew in `table` (may be null). Things without a row get one at the end.
    void Merge(const Ref<DataTable>& table);

    int Id;
    Vector<Ref<DataPack>> List;
};

}  // namespace game
