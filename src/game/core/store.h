// Store: the team's warehouse of loose parts, stockable items and car kits.
#pragma once

#include <optional>

#include "framework/base/vector.h"
#include "framework/io/serializable.h"

namespace game {

class CarKit;
class DataPack;
class ItemData;
class Parts;

/// What the team's counters hold of money, research points, medals, fuel, nitro and grain, which the warehouse does not
/// keep; nothing for any other item. A fortune too large for an int reads as the largest int, not as a debt.
std::optional<int> GetCounterStock(int itemId);

/// Saves refer to positions in its two lists, so their order survives a save and a load. The single warehouse is a
/// local static of `GetInstance` in place of a field `instance_`, the game state is asked of `App()` in place of a
/// static `apdat_`, and each sort works out its keys as it goes in place of a reused `sort_` array.
class Store : public Object {
public:
    /// How long the stock may overflow before the excess is thrown away, in milliseconds.
    static constexpr int64_t COLLECT_TIME = 86'400'000;

    static Store& GetInstance();

    /// Empties the warehouse.
    void Init();

    /// The packs in the stock, and how many fit. Kits count toward neither.
    int GetTotal() const { return stock_.Size(); }
    int GetMax() const;

    /// Money, research points, medals, fuel, nitro and grain go to the team's counters.
    void Add(ItemData& item, int num);
    void Sub(ItemData& item, int num);
    int GetStock(const ItemData& item) const;

    void Add(Ref<Parts> parts, bool acquire);
    void Sub(Ref<Parts> parts);
    void Add(Ref<CarKit> kit);
    void Sub(Ref<CarKit> kit);

    /// Runs the overflow clock, once per tick.
    void Update();
    /// What overflows now, least valuable first.
    Vector<Ref<DataPack>> GetGarbageStocks() const;
    /// Milliseconds until it is thrown away.
    int64_t GetCollectTime() const;

    /// Turn sorting off to add many things; turning it on sorts at once.
    void SetAdjustEnable(bool enable);
    /// Sorts a list of items, cars, kits and parts; null stands for the stock, which takes the kits along.
    void Sort(const Vector<Ref<DataPack>>& list);

    /// The stock position of a pack or of a thing, or -1.
    int Search(const Object& data) const;
    /// The kit's position among the kits, or -1.
    int Search(const CarKit& kit) const;
    /// A new list of the stock followed by the kits, in place of a reused `totalStocks_`.
    Vector<Ref<DataPack>> GetStocks() const;

    void Serialize(OutputStream& stream) const;
    void Deserialize(InputStream& stream);

    Vector<Ref<DataPack>> kits_;
    /// One pack for each part, and for each unit of a stockable item.
    Vector<Ref<DataPack>> stock_;
    bool adjustEnable_ = true;
    /// Milliseconds that the stock has been overflowing, and when that was last counted.
    int64_t collectProgTime_ = 0;
    int64_t collectLastTime_ = 0;

private:
    void Adjust();
    void AdjustAfterRemoval();
    void DiscardOverflow();
};

}  // namespace game
