/*
 * Works out what a shop has on offer at the moment and keeps the sale state of goods up to date.
 * GetShopItems passes the parts on sale and the items of one shop through a Shelf, which counts
 * them, notes whether one is new and, if the caller gave a list, fills it in display order. Items
 * are filtered by category, stock, season and room in the tanks. The two update functions change
 * the sale fields that this filter reads, so a listing reflects their last run.
 */
#include "game/shop/shop_goods.h"

#include "game/core/app_data.h"
#include "game/core/chip_ids.h"
#include "game/core/data_pack.h"
#include "game/core/game_flags.h"
#include "game/core/game_services.h"
#include "game/core/parts.h"
#include "game/core/records/car_data.h"
#include "game/core/records/item_data.h"
#include "game/screen/time_text.h"
#include "game/staff/economy.h"

namespace game::app {

namespace {

constexpr int NO_LIMIT = -1;
constexpr int MONEY_GOODS_SHOWN = 3;

// Goods are shown by ascending key: ten for each line of their table, plus these.
constexpr int KEY_PER_LINE = 10;
// The gaps between the keys set the order: new specials, specials, new parts, new items, parts,
// items. A part with `sort_` 12 and `grade_` 2 gets 10,122, or -989,878 when new. Parts stay ahead
// of items while `sort_` is below 1,000, and a line keeps to itself while `grade_` is below 10.
constexpr int KEY_PARTS = 10'000;
constexpr int KEY_ITEM = 20'000;
constexpr int KEY_SPECIAL = -9'980'000;
constexpr int KEY_NEW = -1'000'000;

/// Counts what a shop offers and, when asked to, keeps it.
class Shelf {
public:
    explicit Shelf(bool keepGoods) : keepGoods_(keepGoods) {}

    void Offer(const Ref<Parts>& parts) {
        Offer(parts, NO_LIMIT, KEY_PARTS + KEY_PER_LINE * parts->GetData()->sort_ + parts->grade_, parts->new_);
    }

    void Offer(const Ref<ItemData>& item, int units) {
        const int group = item->category_ == ItemData::CATEGORY_SPECIAL ? KEY_SPECIAL : KEY_ITEM;
        Offer(item, units, group + KEY_PER_LINE * item->sort_, item->shopNew_);
    }

    int GetCount() const { return count_; }
    bool HasNew() const { return hasNew_; }

    // A stable sort: equal keys keep their insertion order, as a bubble sort of adjacent swaps leaves them.
    void ListInOrder(const Vector<Ref<DataPack>>& list) {
        std::ranges::stable_sort(goods_, {}, &Good::key);
        for (const Good& good : goods_) {
            list.Add(good.pack);
        }
    }

private:
    struct Good {
        int key;
        Ref<DataPack> pack;
    };

    template <class Thing>
    void Offer(const Ref<Thing>& thing, int units, int key, bool isNew) {
        // The count and the new mark are kept even when the goods are not, so a caller who wants
        // only those gets the same answer without a pack being made.
        count_++;
        hasNew_ = hasNew_ || isNew;
        if (keepGoods_) goods_.push_back({key + (isNew ? KEY_NEW : 0), Make<DataPack>(thing)->SetNum(units)});
    }

    bool keepGoods_;
    int count_ = 0;
    bool hasNew_ = false;
    std::vector<Good> goods_;
};

using Items = std::vector<Ref<ItemData>>;

// A refill that belongs to no tank counts as not fitting.
bool FitsItsTank(const ItemData& refill) {
    const std::optional<RefillTank> tank = GetRefillTank(refill);
    return tank && FitsTank(refill, *tank);
}

// An arrival item is limited by its remaining stock, a special one to a single unit, and the rest
// have no limit.
int GetUnits(const ItemData& item) {
    if (item.Check(ItemData::FLAG_ARRIVAL)) return item.saleNum_;
    return item.category_ == ItemData::CATEGORY_SPECIAL ? 1 : NO_LIMIT;
}

// Arrivals run out with their stock, and other specials after one purchase; ordinary items do not
// sell out.
bool IsSoldOut(const ItemData& item) {
    if (item.Check(ItemData::FLAG_ARRIVAL)) return item.saleNum_ < 1;
    return item.category_ == ItemData::CATEGORY_SPECIAL && item.buyNum_ > 0;
}

bool IsInSeason(const ItemData& item) {
    // A start date of -1 marks an item without a season, which is on offer all year.
    return item.saleStartDate_ == -1 || item.CheckSalesPeriod();
}

/// Of neighbours that cost the same just now, only the last is worth showing.
void OfferRefills(Shelf& shelf, const Items& refills) {
    for (size_t index = 0; index < refills.size(); index++) {
        const bool last = index + 1 == refills.size();
        // With prices of 5, 5 and 8 medals, the second and third are offered. Testing `last` first
        // also keeps the comparison from reading past the end.
        if (last || refills[index]->GetMedal() != refills[index + 1]->GetMedal()) shelf.Offer(refills[index], NO_LIMIT);
    }
}

void OfferItems(Shelf& shelf, int shopId) {
    Items money;
    Items fuel;
    Items nitro;
    Items grain;
    for (const Ref<ItemData>& item : App().itemData_) {
        // Refills and money goods are only gathered in this loop, because choosing among them
        // needs their neighbours or the end of the list.
        if (!item || !item->shopSale_ || item->saleShop_ != shopId) continue;
        switch (item->category_) {
            case ItemData::CATEGORY_MONEY:
                money.push_back(item);
                break;
            case ItemData::CATEGORY_FUEL:
                if (FitsItsTank(*item)) fuel.push_back(item);
                break;
            case ItemData::CATEGORY_NITRO:
                if (FitsItsTank(*item)) nitro.push_back(item);
                break;
            case ItemData::CATEGORY_GRAIN:
                if (Check(FLAG_GRAIN) && FitsItsTank(*item)) grain.push_back(item);
                break;
            case ItemData::CATEGORY_POINT:
                // Points that would overshoot the maximum are held back: with 95 of 100, a pack of
                // 10 is not offered.
                if (item->GetAmount() > GetPointMax() - GetPoint()) break;
                if (IsInSeason(*item)) shelf.Offer(item, GetUnits(*item));
                break;
            default:
                if (!IsSoldOut(*item) && IsInSeason(*item)) shelf.Offer(item, GetUnits(*item));
        }
    }
    OfferRefills(shelf, fuel);
    OfferRefills(shelf, nitro);
    OfferRefills(shelf, grain);
    // Only the last three money goods in table order are offered; the minimum covers a shop that
    // has fewer.
    for (const Ref<ItemData>& item : std::span(money).last(std::min<size_t>(money.size(), MONEY_GOODS_SHOWN))) {
        shelf.Offer(item, NO_LIMIT);
    }
}

template <class Record>
void UpdateSales(const Table<Record>& table, bool popup) {
    for (const Ref<Record>& record : table) {
        if (record) record->UpdateShopSale(popup);
    }
}

void UpdateLimitedItem(ItemData& item) {
    // The ended sale is closed first and a yearly one gets new dates, so the check below already
    // sees the new period and can open it in the same call.
    if (item.saleLastDate_ < GetTimeMillis()) {
        if (item.shopSale_) {
            item.shopSale_ = false;
            item.saleNum_ = 0;
        }
        if (IsEveryYear(item.saleStart_, item.saleLast_)) {
            GetTimePeriod(item.saleStart_, item.saleLast_, item.saleStartDate_, item.saleLastDate_);
        }
    }
    if (item.CheckSalesPeriod() && !item.shopSale_) {
        item.StartShopSale(false);
        // Set after the sale has started, so that one unit is on sale whatever the start put
        // there.
        item.saleNum_ = 1;
    }
}

}  // namespace

int GetShopItems(int shopId, bool& isNew, const Vector<Ref<DataPack>>& list) {
    // A null list asks only for the count and the new mark.
    Shelf shelf(!list.IsNull());
    if (shopId == ItemData::SHOP_CAR) {
        for (const Ref<Parts>& parts : App().salePartsList_) {
            shelf.Offer(parts);
        }
    }
    OfferItems(shelf, shopId);
    if (list) shelf.ListInOrder(list);
    isNew = shelf.HasNew();
    return shelf.GetCount();
}

void UpdateShopSale(bool popup) {
    UpdateSales(App().itemData_, popup);
    UpdateSales(App().partsData_, popup);
    UpdateSales(App().carData_, popup);
}

void UpdateLimitedItems() {
    for (const Ref<ItemData>& item : App().itemData_) {
        if (item && item->saleStartDate_ != -1) UpdateLimitedItem(*item);
    }
}

}  // namespace game::app
