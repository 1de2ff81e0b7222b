/*
 * Keeps the medals in a list of parcels whose first entry is always the free one, and derives the
 * balance from them on demand. AddCoin() fills the free parcel or appends a purchased one, and
 * UseCoin() empties them in the order that ChooseParcel() gives. Both hand a negative count to
 * each other and log the balance before and after. Loading reads the parcels and the log, then
 * brings the expiry up to date.
 */
#include "game/online/coin_manager.h"

#include <limits>
#include <ranges>

#include "framework/base/byte_array_input_stream.h"
#include "framework/base/byte_array_output_stream.h"
#include "framework/base/clock_time.h"
#include "framework/base/config.h"
#include "framework/base/log.h"
#include "framework/io/stream_util.h"
#include "game/online/billing_item.h"
#include "game/online/local_day.h"
#include "game/online/my_billing.h"
#include "game/online/my_coin.h"

namespace game {
namespace {

using namespace StreamUtil;

constexpr int BLOB_VERSION = 0;
constexpr int LARGEST_BALANCE = std::numeric_limits<int>::max();

// The smallest int has no positive counterpart, so it is raised by one first: -5 gives 5, and
// -2147483648 gives 2147483647.
int Magnitude(int negative) {
    return -std::max(negative, -LARGEST_BALANCE);
}

template <class Record>
void WriteRecords(OutputStream& os, const std::vector<Record>& records) {
    WriteInt(os, std::ssize(records));
    for (const Record& record : records) {
        // The mark that ReadRecords() expects before each record; false there stands for a null
        // one, which has no data behind it.
        WriteBoolean(os, true);
        record.Serialize(os);
    }
}

/// A null record is left out: the lists have no gaps, which each balance and each spend would have to step over.
template <class Record>
std::vector<Record> ReadRecords(InputStream& stream) {
    std::vector<Record> records;
    for (int left = ReadInt(stream); left > 0; left--) {
        if (ReadBoolean(stream)) records.emplace_back().Deserialize(stream);
    }
    return records;
}

}  // namespace

// The order is the save format, not that of the declaration: `OrderId` comes last. Deserialize()
// must follow any change.
void CoinSet::Serialize(OutputStream& os) const {
    WriteInt(os, ItemId);
    WriteInt(os, Num);
    WriteLong(os, PurchaseTime);
    WriteLong(os, RemainDays);
    WriteBoolean(os, Expiration);
    WriteString(os, OrderId);
}

void CoinSet::Deserialize(InputStream& stream) {
    ItemId = ReadInt(stream);
    Num = ReadInt(stream);
    PurchaseTime = ReadLong(stream);
    RemainDays = ReadLong(stream);
    Expiration = ReadBoolean(stream);
    OrderId = ReadString(stream);
}

void CoinLogRecord::Serialize(OutputStream& os) const {
    WriteInt(os, Type);
    WriteInt(os, Before);
    WriteInt(os, After);
    WriteLong(os, Time);
    WriteArray(os, Params);
}

void CoinLogRecord::Deserialize(InputStream& stream) {
    Type = ReadInt(stream);
    Before = ReadInt(stream);
    After = ReadInt(stream);
    Time = ReadLong(stream);
    Params = ReadArray<Array<int>>(stream);
}

Ref<CoinManager> CoinManager::GetInstance() {
    return MyCoin::Existing();
}

void CoinManager::NewGame(bool /*take*/) {
    // The free parcel is the parcel of no catalogue entry and no medals, stamped with its making as every parcel is.
    conList_.assign(1, CoinSet());
    conList_.front().PurchaseTime = ClockTime::GetTime();
    log_.clear();
}

void CoinManager::LoadGame(const Bytes& data) {
    if (!data || data.Length() == 0) {
        NewGame(false);
        return;
    }
    try {
        ByteArrayInputStream stream(data);
        Read(stream);
    } catch (const Exception& error) {
        // Only a debug build replaces an unreadable wallet with a new one; otherwise the error
        // goes to the caller.
        if (!Config::DEBUG) throw;
        Log::Info(error);
        NewGame(false);
    }
    // The saved day counts date from the last save, so they are counted anew before anything is
    // spent.
    UpdateExpiration();
}

void CoinManager::Read(InputStream& stream) {
    ReadInt(stream);  // The version.
    std::vector<CoinSet> parcels = ReadRecords<CoinSet>(stream);
    // Free medals are added to the first parcel and the free balance is its count: a wallet without one is damaged.
    if (parcels.empty()) throw IOException("the wallet has no free parcel");
    ReadInt(stream);  // A spare array.
    log_ = ReadRecords<CoinLogRecord>(stream);
    // The members are assigned only after the last read, so a stream that breaks off leaves the
    // former wallet whole.
    conList_ = std::move(parcels);
}

Bytes CoinManager::WriteGame() const {
    ByteArrayOutputStream os;
    WriteInt(os, BLOB_VERSION);
    WriteRecords(os, conList_);
    // The length of the spare array, which Read() steps over.
    WriteInt(os, 0);
    WriteRecords(os, log_);
    return os.ToByteArray();
}

void CoinManager::AddCoin(int num, const Ref<BillingItem>& item, int logType, const Array<int>& logParams) {
    // UseCoin() does the work and the log entry; the next line then returns, as it does for 0.
    if (num < 0) UseCoin(Magnitude(num), logType, logParams);
    if (num <= 0) return;

    const int before = GetCoin();
    // The balance is one int: a grant stops at the largest, where a sum past it would turn into a debt.
    const int limit = item || COIN_MAX == NO_LIMIT ? LARGEST_BALANCE : COIN_MAX;
    // With a limit of 9999 and a balance of 9990, a grant of 20 adds 9. Purchases can lift the
    // balance above the limit, and the inner maximum then makes it 0 rather than negative.
    const int added = std::min(num, std::max(limit - before, 0));
    if (item) {
        // The order reference and the term are the catalogue's, for the entry of that id.
        const Ref<BillingItem> entry = MyBilling::GetInstance().GetItem(item->id);
        // An entry missing from the catalogue gives a parcel that never expires. So does the
        // default term, since NO_LIMIT and NEVER are both -1.
        const bool expires = entry && entry->Check(BillingItem::FLAG_CONSUME);
        conList_.push_back({.ItemId = item->id,
                            .OrderId = entry ? entry->orderId : String(),
                            .Num = added,
                            .PurchaseTime = ClockTime::GetTime(),
                            .RemainDays = expires ? EXPIRE_DAYS : CoinSet::NEVER});
    } else {
        conList_.front().Num += added;
    }
    if (logType != NO_LOG) AddLog(logType, before, GetCoin(), logParams);
}

void CoinManager::AddCoin(int num, int logType, const Array<int>& logParams) {
    AddCoin(num, nullptr, logType, logParams);
}

// With 30 purchased and 50 free medals, spending 40 takes the 30 first and then 10 free ones.
void CoinManager::UseCoin(int num, int logType, const Array<int>& logParams) {
    if (num < 0) AddCoin(Magnitude(num), logType, logParams);
    if (num <= 0) return;

    const int before = GetCoin();
    while (num > 0) {
        CoinSet& parcel = ChooseParcel();
        // ChooseParcel() returns an empty parcel only when no purchased one can be used and the
        // free one is used up, so the spend stops here at 0. The log then shows what was really
        // taken.
        if (parcel.Num < 1) break;
        const int taken = std::min(parcel.Num, num);
        parcel.Num -= taken;
        num -= taken;
    }
    if (logType != NO_LOG) AddLog(logType, before, GetCoin(), logParams);
}

/// The purchased parcel that expires first, unless one that never does comes before it.
CoinSet& CoinManager::ChooseParcel() {
    CoinSet* chosen = nullptr;
    for (CoinSet& parcel : conList_ | std::views::drop(1)) {
        if (parcel.Expiration || parcel.Num < 1) continue;
        // Days left of 10, 3 and NEVER choose the 3. If a NEVER parcel is met first it stays,
        // because no day count is below -1. Equal days keep the earlier parcel.
        if (!chosen || (parcel.RemainDays != CoinSet::NEVER && parcel.RemainDays < chosen->RemainDays)) {
            chosen = &parcel;
        }
    }
    return chosen ? *chosen : conList_.front();
}

int CoinManager::GetPayCoin() const {
    int total = 0;
    for (const CoinSet& parcel : conList_ | std::views::drop(1)) {
        // An expired parcel keeps its count in the list, so it has to be left out here.
        if (!parcel.Expiration) total += parcel.Num;
    }
    return total;
}

void CoinManager::UpdateExpiration() {
    if (EXPIRE_DAYS == NO_LIMIT) return;
    const int64_t today = GetLocalMidnight(ClockTime::GetTime());
    for (CoinSet& parcel : conList_) {
        // The test on `RemainDays` also passes over parcels that never expire, as NEVER is
        // negative; the free parcel is one of them.
        if (parcel.Expiration || parcel.Num <= 0 || parcel.RemainDays <= 0) continue;
        // Midnights are compared, not hours: a parcel bought at 23:00 has lost a day by 01:00.
        const int64_t elapsedDays = (today - GetLocalMidnight(parcel.PurchaseTime)) / DAY_MILLIS;
        // Worked out from the purchase each time, so repeated calls do not count a day twice. If
        // the clock was set back, the elapsed days are negative and the clamp holds the result at
        // the full term.
        parcel.RemainDays = std::clamp<int64_t>(EXPIRE_DAYS - elapsedDays, 0, EXPIRE_DAYS);
        parcel.Expiration = parcel.RemainDays == 0;
    }
}

void CoinManager::AddLog(int type, int before, int after, const Array<int>& param) {
    // The parameters are cloned so that the entry does not share its array with the caller.
    log_.push_back({type, before, after, param ? ClockTime::GetTime() : 0, param ? param.Clone() : nullptr});
    // The oldest entries go first. With a limit of 0 the test for an empty list ends the loop.
    while (LOG_MAX != NO_LIMIT && !log_.empty() && std::ssize(log_) >= LOG_MAX) {
        log_.erase(log_.begin());
    }
}

}  // namespace game
