#include "game/core/records/lot_data.h"

#include "framework/io/stream_util.h"
#include "game/core/app_data.h"
#include "game/core/records/item_data.h"
#include "game/core/table_row.h"

namespace game {
namespace {

/// A draw cuts one rope per prize, and while they wait the scissors jump only to ropes that none of them is on: with a
/// prize for every rope of the row or more, that search would never end and the lottery window would hang, and a
/// count below one would give nothing for the price. So a line outside 1 to 14 is refused as the table is read.
constexpr int MAX_PRIZES = 14;

}  // namespace

LotData::LotData(int id) {
    id_ = id;
    // Blank, so that a pass over the table or a window that lists it reads empty texts and lists, never null ones.
    name_ = explain_ = "";
    ratios_ = Array<int>(0);
}

LotData::LotData(const String& line) {
    TableRow cells(line);
    id_ = cells.Int();
    name_ = cells.Text();
    category_ = cells.Int();
    coin_ = cells.Int();
    num_ = cells.Int();
    if (num_ < 1 || num_ > MAX_PRIZES)
        throw FormatException(Concat("The lottery ", id_, " draws ", num_, " prizes, not 1 to ", MAX_PRIZES));
    ticket_ = cells.Int();
    ratios_ = cells.Ints();
    explain_ = cells.Text();
    flag_ = cells.Int();
}

void LotData::NewGame() {
    free_ = Check(FLAG_FREE);
}

void LotData::Serialize(OutputStream& stream) {
    StreamUtil::WriteBoolean(stream, free_);
}

void LotData::Deserialize(InputStream& stream) {
    free_ = StreamUtil::ReadBoolean(stream);
}

Ref<ItemData> LotData::GetFreeTicket() const {
    return ticket_ == -1 ? nullptr : App().itemData_[ticket_];
}

int LotData::GetFreeTicketsNum() const {
    const Ref<ItemData> ticket = GetFreeTicket();
    return ticket ? ticket->GetStock() : 0;
}

}  // namespace game
