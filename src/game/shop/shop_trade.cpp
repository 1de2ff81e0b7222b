/*
 * Prices a goods row and moves one piece between a shop and the warehouse. A purchase in
 * `ShopBuyGoods` runs in a fixed order: price, payment, hand-over, count-down of the row. A sale
 * to the pawn shop credits the money and then takes the piece out of the `Store`. Both ask
 * `GetPrice`, which goes by the window's type, and both raise the purchase count in the window's
 * `ShopVisit`. Nothing here tests whether the player can afford the goods, so the caller has to do
 * that first, as `CanPay` does for the shop windows.
 */
#include "game/shop/shop_trade.h"

#include <optional>

#include "framework/base/log.h"
#include "framework/text/language.h"
#include "game/cars/composition.h"
#include "game/cars/data_table.h"
#include "game/core/analytics.h"
#include "game/core/app_data.h"
#include "game/core/car_kit.h"
#include "game/core/data_pack.h"
#include "game/core/event_ids.h"
#include "game/core/parts.h"
#include "game/core/records/car_data.h"
#include "game/core/records/item_data.h"
#include "game/core/records/parts_data.h"
#include "game/core/sounds.h"
#include "game/core/store.h"
#include "game/online/my_coin.h"
#include "game/screen/form_text.h"
#include "game/screen/measurement.h"
#include "game/shop/goods_tables.h"
#include "game/staff/economy.h"
#include "game/subwindow/script_runner.h"
#include "game/subwindow/sub_form.h"
#include "service/quorvel_base.h"

namespace game {

// The columns follow the `SHOPEVENT_` indices. `MeetShopkeeper` picks the row by the shop id in
// `ShopKind::goods`, so the row order has to agree with those ids.
const std::array<std::array<int, SHOPEVENT_END>, 3> SHOPEVENTTABLE{{
    {EVENT_CARSHOP_GREETING, EVENT_CARSHOP_ENTER, EVENT_CARSHOP_EXIT, EVENT_CARSHOP_BUY, -1, -1},
    {EVENT_ITEMSHOP_GREETING, EVENT_ITEMSHOP_ENTER, EVENT_ITEMSHOP_EXIT, EVENT_ITEMSHOP_BUY, -1, -1},
    {EVENT_TREASURESHOP_GREETING, EVENT_TREASURESHOP_ENTER, EVENT_TREASURESHOP_EXIT, EVENT_TREASURESHOP_BUY, -1, -1},
}};

namespace {

// The floor that keeps goods worth 1 to 9 from dropping to nothing when prices are cut to tens.
constexpr int LEAST_MONEY_PRICE = 10;

// Tries each kind of payload in turn; a row that holds none of them is worth 0.
int64_t GetPurchasePrice(const DataPack& goods) {
    if (const Ref<Parts> parts = goods.Get<Parts>()) return parts->GetPurchasePrice();
    if (const Ref<CarKit> kit = goods.Get<CarKit>()) return kit->GetPurchasePrice();
    if (const Ref<ItemData> item = goods.Get<ItemData>()) return item->GetPurchasePrice();
    return 0;
}

/// A catalogue record on sale is priced as the part that it makes.
Ref<Parts> GetSoldParts(const DataPack& goods) {
    if (goods.type_ == DataPack::TYPE_PARTS) return goods.Get<Parts>();
    if (goods.type_ != DataPack::TYPE_PARTS_DATA) return nullptr;
    // Each call makes a new part, so the one that is priced and the one that `HandOver` stores are
    // separate objects.
    const auto parts = Make<Parts>();
    parts->Init(*goods.Get<PartsData>());
    return parts;
}

// Writes `point` and `medal` only for goods that it recognises, so the caller has to clear both
// beforehand. All three prices come back as they stand; `GetPrice` decides which one counts.
int64_t GetSalePrice(const DataPack& goods, int& point, int& medal) {
    if (const Ref<Parts> parts = GetSoldParts(goods)) {
        point = parts->GetPoint();
        medal = parts->GetMedal();
        return parts->GetPrice();
    }
    if (goods.type_ == DataPack::TYPE_CARKIT) {
        const Ref<CarKit> kit = goods.Get<CarKit>();
        point = kit->GetPoint();
        medal = kit->GetMedal();
        return kit->GetPrice();
    }
    if (goods.type_ == DataPack::TYPE_ITEM_DATA) {
        const Ref<ItemData> item = goods.Get<ItemData>();
        point = item->researchData_;
        medal = item->GetMedal();
        return item->GetPrice();
    }
    return 0;
}

// The category is tested before the id, so a fuel or nitro item is logged by its category whatever
// its id. Parts and kits fall under the general use. `Pay` passes the result on only when medals
// are taken.
int GetMedalUse(const DataPack& goods) {
    const Ref<ItemData> item = goods.type_ == DataPack::TYPE_ITEM_DATA ? goods.Get<ItemData>() : nullptr;
    if (!item) return app::TRACKEVENT_USEMEDAL_BUY_ETC;
    if (item->category_ == ItemData::CATEGORY_FUEL) return app::TRACKEVENT_USEMEDAL_BUY_FUEL;
    if (item->category_ == ItemData::CATEGORY_NITRO) return app::TRACKEVENT_USEMEDAL_BUY_NITRO;
    switch (item->id_) {
        case ItemData::ID_WORK:
            return app::TRACKEVENT_USEMEDAL_BUY_WORK;
        case ItemData::ID_STAND_QUORVEL:
            return app::TRACKEVENT_USEMEDAL_BUY_DANCE_K;
        case ItemData::ID_STAND_MERROW:
            return app::TRACKEVENT_USEMEDAL_BUY_DANCE_W;
        case ItemData::ID_STAND_TANDLE:
            return app::TRACKEVENT_USEMEDAL_BUY_DANCE_S;
        case ItemData::ID_PARKING_MEDAL:
            return app::TRACKEVENT_USEMEDAL_BUY_PARKING_MEDAL;
        case ItemData::ID_PARKING:
            return app::TRACKEVENT_USEMEDAL_BUY_PARKING_MONEY;
        case ItemData::ID_CASTLE:
            return app::TRACKEVENT_USEMEDAL_BUY_CASTLE;
        default:
            return app::TRACKEVENT_USEMEDAL_BUY_ITEM;
    }
}

// Takes at most one currency, in the same order of precedence as `GetPrice`. Goods without a price
// take nothing.
void Pay(int64_t money, int point, int medal, int medalUse) {
    if (point >= 1) {
        app::SubPoint(point);
    } else if (medal > 0) {
        app::SubMedal(medal, medalUse, MyCoin::LOGTYPE_GAME, Array<int>(0));
    } else if (money > 0) {
        app::SubMoney(money, true);
    }
}

/// Runs the item's purchase and stores it. A refill passes the amount that fits to its script.
Ref<DataPack> HandOverItem(const Ref<ItemData>& item) {
    // Items that are no refill hand these zeros to their script.
    int amount = 0;
    String amountText = "0";
    if (const std::optional<RefillTank> tank = GetRefillTank(*item)) {
        amount = item->GetRefill(tank->max, tank->held);
        const Ref<ItemData> unit = App().itemData_[tank->unitItem];
        // Only the text is converted for display; the script's number stays in the unit that the
        // tank counts in.
        amountText = Comma(unit ? app::ChangeMeasurementSystem(amount, unit->unit_) : amount);
    }
    // This is the record's own sale count, kept apart from the row's `num_`, which `CountDown`
    // lowers. The test for more than 0 keeps it from going negative.
    if (item->Check(ItemData::FLAG_ARRIVAL) && item->saleNum_ > 0 && !item->Check(ItemData::FLAG_UNLIMITED_SALE)) {
        item->saleNum_--;
    }
    try {
        // The script runs before the item is stored and counted, so `buyNum_` does not yet include
        // this purchase while it runs.
        app::ExecuteScript(item->execsScript_, true, amountText, Array<int>{amount}, 0);
    } catch (const Exception& e) {
        // The goods were chosen and are paid; a script that fails must not take them back, and is only logged.
        Log::Info(Concat("purchase script of item ", item->id_), e);
    }
    Store::GetInstance().Add(*item, 1);
    item->buyNum_++;
    return Make<DataPack>(item);
}

Ref<DataPack> HandOver(const DataPack& goods) {
    switch (goods.type_) {
        case DataPack::TYPE_PARTS:
        case DataPack::TYPE_PARTS_DATA: {
            const Ref<Parts> sold = goods.type_ == DataPack::TYPE_PARTS ? goods.Get<Parts>() : GetSoldParts(goods);
            // A row that holds a finished part can have more units to sell, so the warehouse gets
            // a copy. A part made from a catalogue record is new already and goes in as it is.
            const Ref<Parts> piece = goods.type_ == DataPack::TYPE_PARTS ? Make<Parts>(*sold) : sold;
            Store::GetInstance().Add(piece, true);
            return Make<DataPack>(piece);
        }
        case DataPack::TYPE_ITEM_DATA:
            return HandOverItem(goods.Get<ItemData>());
        case DataPack::TYPE_CARKIT: {
            const auto piece = Make<CarKit>(*goods.Get<CarKit>());
            Store::GetInstance().Add(piece);
            return Make<DataPack>(piece);
        }
        default:
            return nullptr;
    }
}

/// Counts the row down; the last piece takes it out of every table.
void CountDown(SubForm& form, const Ref<DataPack>& goods) {
    if (goods->num_ == -1) return;
    // From 3 the row falls to 2 and stays; from 1 it falls to 0 and is removed.
    const int before = goods->num_--;
    if (before <= 1) RemoveFromTables(form, goods);
}

// Such an item keeps its row however often it is bought, even when `num_` is not -1.
bool IsUnlimitedItem(const DataPack& goods) {
    const Ref<ItemData> item = goods.type_ == DataPack::TYPE_ITEM_DATA ? goods.Get<ItemData>() : nullptr;
    return item && item->Check(ItemData::FLAG_UNLIMITED_SALE);
}

// With a cap of 1,000 and 950 held, research data of 60 is unfit while 50 just fits. An item with
// neither research data nor a tank is never unfit.
bool IsUnfit(const DataPack& row) {
    const Ref<ItemData> item = row.type_ == DataPack::TYPE_ITEM_DATA ? row.Get<ItemData>() : nullptr;
    if (!item) return false;
    // Research data beyond the cap would be paid for and lost, so it leaves the shelf as the full refills do.
    if (item->category_ == ItemData::CATEGORY_POINT) return item->GetAmount() > app::GetPointMax() - app::GetPoint();
    const std::optional<RefillTank> tank = GetRefillTank(*item);
    return tank && !StaysAfterPurchase(*item, *tank);
}

}  // namespace

bool IsPawnShop(const SubForm& form) {
    return form.type_ == TYPE_PAWN_SHOP;
}

int64_t GetPrice(const SubForm& form, const DataPack& goods, int& point, int& medal) {
    // `GetPurchasePrice` does not touch these two, so clearing them here is what makes a pawn shop
    // price pure money.
    point = 0;
    medal = 0;
    int64_t money = IsPawnShop(form) ? GetPurchasePrice(goods) : GetSalePrice(goods, point, medal);
    // 1,238 becomes 1,230, and 7 becomes 0 and is then raised to 10. A price of 0 skips this and
    // stays free.
    if (money >= 1) money = std::max(money / 10 * 10, int64_t{LEAST_MONEY_PRICE});
    return medal > 0 || point >= 1 ? 0 : money;
}

// A result of 0 can also mean that the goods cost research data or medals.
int64_t GetPrice(const SubForm& form, const DataPack& goods) {
    int point = 0;
    int medal = 0;
    return GetPrice(form, goods, point, medal);
}

Ref<DataPack> ShopBuyGoods(SubForm& form, const Ref<DataPack>& goods, [[maybe_unused]] bool free) {
    int point = 0;
    int medal = 0;
    const int64_t money = GetPrice(form, *goods, point, medal);
    const Ref<ItemData> item = goods->type_ == DataPack::TYPE_ITEM_DATA ? goods->Get<ItemData>() : nullptr;
    if (item && !item->analytics_.IsNullOrEmpty() && QuorvelBase::IsInstalled()) {
        analytics::AnalyticsTracker::TrackPageView(true, {LT("購入"), item->analytics_});
    }
    Pay(money, point, medal, GetMedalUse(*goods));
    const Ref<DataPack> piece = HandOver(*goods);
    // This may take the row out of every table, so the caller has to hold its own reference to it
    // for the lines that follow the purchase.
    if (!IsUnlimitedItem(*goods)) CountDown(form, goods);
    ClampSelection(form, form.scrollMax_);
    app::PlaySe(RESSOUND_MONEY_OUT);
    // `Leave` reads this count to decide whether the shopkeeper says goodbye.
    form.State<ShopVisit>().shopBuyCount_++;
    return piece;
}

void ShopPurchaseGoods(SubForm& form, const Ref<DataPack>& goods) {
    app::AddMoney(GetPrice(form, *goods), true);
    // The row wraps the part or kit that the warehouse itself holds, so that object is passed on.
    // An item is taken out by record and number.
    if (const Ref<Parts> parts = goods->Get<Parts>()) {
        Store::GetInstance().Sub(parts);
    } else if (const Ref<CarKit> kit = goods->Get<CarKit>()) {
        Store::GetInstance().Sub(kit);
    } else if (const Ref<ItemData> item = goods->Get<ItemData>()) {
        Store::GetInstance().Sub(*item, 1);
    }
    if (goods->num_ != -1) {
        const int before = goods->num_--;
        if (before <= 1) {
            RemoveFromTables(form, goods);
            ClampSelection(form, form.scrollMax_);
        }
    }
    form.State<ShopVisit>().shopBuyCount_++;
}

bool IsKeptFromSale(const DataPack& goods) {
    const Ref<Parts> parts = goods.Get<Parts>();
    const Ref<CarKit> kit = goods.Get<CarKit>();
    if ((parts && parts->lock_) || (kit && kit->lock_)) return true;
    // Items are not kept back here; `SellRow` tests their own flag.
    return (parts || kit) && app::CheckWorkEvolution(goods);
}

void RemoveUnfitGoods(SubForm& form) {
    for (const Ref<DataTable>& table : form.dataTable_) {
        // Going backwards, a removal shifts only rows that have been tested already. The selection
        // is not adjusted, so the caller has to clamp it afterwards.
        for (int index = table->List.Size() - 1; index >= 0; index--) {
            if (IsUnfit(*table->List[index])) table->List.Remove(index);
        }
    }
}

String DescribeSale(const DataPack& goods) {
    return Concat(goods.GetName(), "\t", YEN(GetPurchasePrice(goods)));
}

// `list5_` has to be filled by `MeetShopkeeper` before the first call.
void PlayShopEvent(const SubForm& form, int event, const String& args) {
    const int id = form.list5_[event];
    if (id != -1) app::ExecEvent(id, args);
}

}  // namespace game
