// CoinManager: the wallet of medals. It keeps them in parcels, because purchased ones may expire.
#pragma once

#include <vector>

#include "runtime/runtime.h"

namespace quorvel {
class InputStream;
class OutputStream;
}  // namespace quorvel

namespace game {

struct BillingItem;

/// One parcel.
struct CoinSet {
    static constexpr int FREE = -1;
    static constexpr int NEVER = -1;

    void Serialize(OutputStream& os) const;
    void Deserialize(InputStream& stream);

    int ItemId = FREE;  ///< The catalogue entry that brought it.
    String OrderId;
    int Num = 0;
    int64_t PurchaseTime = 0;
    int64_t RemainDays = NEVER;
    bool Expiration = false;  ///< It has expired, and counts no more.
};

/// One change of the balance.
struct CoinLogRecord {
    void Serialize(OutputStream& os) const;
    void Deserialize(InputStream& stream);

    int Type = 0;
    int Before = 0;
    int After = 0;
    int64_t Time = 0;  ///< 0 without `Params`.
    Array<int> Params;
};

class CoinManager : public Object {
public:
    static constexpr int NO_LIMIT = -1;
    /// The log type of a change that is not logged.
    static constexpr int NO_LOG = -1;

    CoinManager() { NewGame(false); }

    /// The one wallet, null before the first `MyCoin::GetInstance()`; it is held as `Single<MyCoin>`'s
    /// `instance_` in place of a static `instance_` here.
    static Ref<CoinManager> GetInstance();

    // The system save holds nothing of the wallet.
    void Init() {}
    void Load(const Bytes& /*data*/) {}
    Bytes Write() const { return Bytes(0); }

    void NewGame(bool take);
    void LoadGame(const Bytes& data);
    Bytes WriteGame() const;

    /// With an `item` the medals form a parcel of their own; without, they are free ones. A negative count is spent.
    void AddCoin(int num, const Ref<BillingItem>& item, int logType = 0, const Array<int>& logParams = Array<int>(0));
    void AddCoin(int num, int logType, const Array<int>& logParams);
    /// Spends purchased medals before free ones, and stops at a balance of 0.
    void UseCoin(int num, int logType, const Array<int>& logParams);

    int GetCoin() const { return GetFreeCoin() + GetPayCoin(); }
    int GetFreeCoin() const { return conList_.front().Num; }
    int GetPayCoin() const;

    int GetCoinMax() const { return COIN_MAX; }
    int GetExpireDays() const { return EXPIRE_DAYS; }
    const std::vector<CoinSet>& GetCoinList() const { return conList_; }
    const std::vector<CoinLogRecord>& GetLog() const { return log_; }

    /// Counts the days that are left to each parcel, by the local calendar.
    void UpdateExpiration();
    void AddLog(int type, int before, int after, const Array<int>& param);

    int COIN_MAX = 9999;  ///< The balance up to which free medals are added.
    int EXPIRE_DAYS = NO_LIMIT;
    int LOG_MAX = NO_LIMIT;

private:
    void Read(InputStream& stream);
    CoinSet& ChooseParcel();

    std::vector<CoinSet> conList_;  ///< The free parcel, then the purchased ones in order.
    std::vector<CoinLogRecord> log_;
};

}  // namespace game
