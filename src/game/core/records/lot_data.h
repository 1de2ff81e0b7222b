// LotData: a lottery that is drawn for medals, for a ticket or for free.
#pragma once

#include "game/core/base_data.h"

namespace game {

class ItemData;

/// One line of "lottery.txt".
class LotData : public BaseData {
public:
    static constexpr int CATEGORY_CAR = 0;
    static constexpr int CATEGORY_PREMIUM = 1;
    static constexpr int CATEGORY_ETC = 2;
    static constexpr int CATEGORY_END = 3;

    /// The entries of `ratios_`.
    static constexpr int RATIO_CAR = 0;
    static constexpr int RATIO_PARTS = 1;
    static constexpr int RATIO_ITEM = 2;

    static constexpr int FLAG_INIT_FIND = 1;
    static constexpr int FLAG_RARE = 2;
    /// A new game has one free draw.
    static constexpr int FLAG_FREE = 4;

    /// Made by a load for a saved record whose table line is gone: it has no texts, lists or scripts of its own.
    explicit LotData(int id);
    explicit LotData(const String& line);

    void NewGame() override;
    void Serialize(OutputStream& stream) override;
    void Deserialize(InputStream& stream) override;

    /// The item that pays for a draw, or null, and how many the team has.
    Ref<ItemData> GetFreeTicket() const;
    int GetFreeTicketsNum() const;

    String name_;
    int category_ = CATEGORY_CAR;
    /// The medals for one draw, and the prizes in it.
    int coin_ = 0;
    int num_ = 0;
    int ticket_ = -1;
    /// The weights of the kinds of prize; a car weight above 99 makes it a kit lottery.
    Array<int> ratios_;
    String explain_;

    /// A free draw is waiting.
    bool free_ = false;
};

}  // namespace game
