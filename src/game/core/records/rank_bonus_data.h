// RankBonusData: a one-time reward for a team rank and technology levels.
#pragma once

#include "game/core/base_data.h"

namespace game {

class ItemData;

/// One line of "rank_bonus.txt".
class RankBonusData : public BaseData {
public:
    static constexpr int STATE_UNFINDED = 0;
    static constexpr int STATE_COMPLETE = 1;

    static constexpr int FLAG_SHOW = 1;

    /// The columns of `sales_`: a packed element code and a count.
    static constexpr int SALE_CODE = 0;
    static constexpr int SALE_NUM = 1;

    /// Made by a load for a saved record whose table line is gone: it has no texts, lists or scripts of its own.
    explicit RankBonusData(int id);
    explicit RankBonusData(const String& line);

    void Load(const String& line);
    void NewGame() override;
    void Serialize(OutputStream& os) override;
    void Deserialize(InputStream& stream) override;

    void ChangeState(int state) { state_ = state; }
    /// Whether the team has the rank and the technology levels.
    bool CheckPass() const;
    void Execute(bool popup);

    /// By item id, the units that all bonuses up to `rank` put on sale; -1 is the highest rank rewarded so far.
    static Array<int> GetRankSales(int rank);
    static void Sale(ItemData& item, int num, bool popup, bool force);

    /// The team rank, and the level of each technology, needed; -1 for none.
    int rank_ = -1;
    Array<int> technology_;
    Array<Array<int>> sales_;
    /// Empty, or the item id and amount of a gift.
    Array<int> bonus_;
    Array<Array<int>> script1_;
    Array<Array<int>> script2_;

    int state_ = STATE_UNFINDED;
};

}  // namespace game
