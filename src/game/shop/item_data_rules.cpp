// What an item costs, what it gives, and what it says about itself.
#include "framework/text/language.h"
#include "game/cars/element_code.h"
#include "game/core/app_data.h"
#include "game/core/data_pack.h"
#include "game/core/medal_prices.h"
#include "game/core/records/car_data.h"
#include "game/core/records/chip_model.h"
#include "game/core/records/item_data.h"
#include "game/core/records/parts_data.h"
#include "game/core/script_codes.h"
#include "game/core/store.h"
#include "game/core/util.h"
#include "game/screen/form_text.h"
#include "game/screen/measurement.h"
#include "game/staff/economy.h"
#include "game/staff/staff.h"
#include "game/staff/time_manager.h"

namespace game {

namespace {

/// Land and parking places get dearer with the square of those already bought.
int64_t GetListPrice(const ItemData& item) {
    // Widened before the multiplication, so that the square is computed in 64 bits.
    const int64_t squared = int64_t{item.buyNum_} * item.buyNum_;
    // The first purchase costs 5,000 and the one after three purchases 9 * 100,000 + 5,000 =
    // 905,000, before rounding.
    if (item.id_ == ItemData::ID_EXTENTION) return Util::GetRoundValue(squared * 100'000 + 5'000);
    if (item.id_ != ItemData::ID_PARKING) return item.price_;

    constexpr int64_t HALF_RATE_FROM = 5'000'000;
    const int64_t price = squared * 200'000 + 200'000;
    // What lies above 5,000,000 counts half: after five purchases the price is 25 * 200,000 +
    // 200,000 = 5,200,000, which becomes 5,100,000.
    return Util::GetRoundValue(price <= HALF_RATE_FROM ? price : HALF_RATE_FROM + (price - HALF_RATE_FROM) / 2);
}

Ref<PartsData> GetPartsModel(int code) {
    return app::UnpackElements(code)->Get<PartsData>();
}

template <class Thing>
Ref<Thing> GetIfOfType(const Ref<DataPack>& pack, int type) {
    // The type is compared before the pack is opened, so a missing pack and one of another kind
    // both give null.
    return pack && pack->type_ == type ? pack->Get<Thing>() : nullptr;
}

}  // namespace

int ItemData::GetRefill(int capacity, int held) const {
    // A percentage of the whole tank, cut to the room left: capacity 80, held 70 and 25 percent
    // give min(20, 10) = 10. The product is taken in 64 bits, as a large capacity times the
    // percentage could overflow an int.
    return static_cast<int>(std::min<int64_t>(int64_t{capacity} * GetRefillPercent() / 100, int64_t{capacity} - held));
}

int64_t ItemData::GetPrice() const {
    const int64_t price = GetListPrice(*this);
    const int64_t discounted = price - price * app::GetSkillValue(SkillScript::Discount) / 100;
    const bool costsOnlyMoney = medal_ <= 0 && researchData_ <= 0;
    // Rounded down to tens after the discount: 1234 with 10 percent off is 1234 - 123 = 1111, then
    // 1110. Rounding could bring a small price to 0, so an item paid for with money alone costs at
    // least 1; one that also takes medals or research data may cost no money.
    return std::max<int64_t>(discounted / 10 * 10, costsOnlyMoney ? 1 : 0);
}

int ItemData::GetMedal() const {
    // For these categories the medals follow from what the purchase would bring at this moment, so
    // a refill's price changes with the level of its tank. The table's medal_ counts only for the
    // rest, though GetPrice looks at medal_ itself.
    switch (category_) {
        case CATEGORY_MONEY:
            return app::GetMedalOfMoney(GetAmount());
        case CATEGORY_POINT:
            return app::GetMedalOfPoint(GetAmount());
        case CATEGORY_FUEL:
            return app::GetMedalOfFuel(GetRefill(app::GetFuelMax(), app::GetFuel()));
        case CATEGORY_NITRO:
            return app::GetMedalOfNitro(GetRefill(app::GetNitroMax(), app::GetNitro()));
        case CATEGORY_GRAIN:
            return app::GetMedalOfGrain(GetRefill(app::GetGrainMax(), app::GetGrain()));
        default:
            return medal_;
    }
}

int64_t ItemData::GetPurchasePrice() const {
    constexpr int64_t LEAST_PAID = 500;
    // A fifth of the current price, discount included, but at least 500: 10,000 pays 2,000, and
    // 2,000 pays 500 instead of 400. The -1 marks an item that cannot be sold and is not an
    // amount.
    return Check(FLAG_NODROP) ? -1 : std::max(GetPrice() / 5, LEAST_PAID);
}

int ItemData::GetStock() const {
    return Store::GetInstance().GetStock(*this);
}

void ItemData::AddStock(int num) {
    Store::GetInstance().Add(*this, num);
}

void ItemData::SubStock(int num) {
    Store::GetInstance().Sub(*this, num);
}

Ref<PartsData> ItemData::GetPartsData() const {
    return GetIfOfType<PartsData>(datapack_, DataPack::TYPE_PARTS);
}

Ref<Parts> ItemData::GetParts() const {
    return GetIfOfType<Parts>(datapack_, DataPack::TYPE_PARTS);
}

Ref<CarData> ItemData::GetCarData() const {
    return GetIfOfType<CarData>(datapack_, DataPack::TYPE_CAR);
}

Ref<Car> ItemData::GetCar() const {
    return GetIfOfType<Car>(datapack_, DataPack::TYPE_CAR);
}

Array<Ref<DataPack>> ItemData::GetBillingGift() const {
    const Vector<Ref<DataPack>> contents;
    for (const Array<int>& row : execsScript_) {
        if (row[0] != SCR_BILLING_GIFT) continue;
        const Ref<DataPack> content = app::UnpackElements(row[1]);
        // The third cell is optional. Without it the content keeps the count it was unpacked with.
        if (row.Length() > 2) content->SetNum(row[2]);
        contents.Add(content);
    }
    return contents.ToArray();
}

int ItemData::GetRank() const {
    if (execsScript_.Length() == 0) return -1;
    // Only the first row is looked at; a car or part given further down does not lend the item its
    // rank.
    const Array<int>& row = execsScript_[0];
    if (row[0] == SCR_CAR) return App().carData_[row[1]]->rank_;
    if (row[0] == SCR_PARTS) return GetPartsModel(row[1])->rank_;
    return -1;
}

String ItemData::GetNumText(int64_t num) const {
    if (id_ == ID_MONEY) return YEN(num);
    if (unit_.IsNullOrEmpty()) return Language::LT("<0>個", Comma(num));
    // The number is put into the unit text first, and the finished text is then converted to the
    // player's units.
    return app::ChangeMeasurementSystem(Language::LT(unit_, Comma(num)), nullptr);
}

String ItemData::GetExplain() const {
    String name = "";
    String explain = "";
    const auto describe = [&](const auto& record) {
        name = record->name_;
        explain = record->explain_;
    };
    // When several rows match, the last one supplies both name and text.
    for (const Array<int>& row : execsScript_) {
        if (row[0] == SCR_PARTS) describe(GetPartsModel(row[1]));
        if (row[0] == SCR_CAR) describe(App().carData_[row[1]]);
        if (row[0] == SCR_BUILD) describe(App().chipModels_[row[1]]);
    }
    // The item's own texts replace each part separately and after the loop. An item with explain_
    // but no explainArg_ thus shows its own sentence with the name of the thing it gives filled
    // in.
    if (!explain_.IsNullOrEmpty()) explain = explain_;
    if (!explainArg_.IsNullOrEmpty()) name = explainArg_;
    return Language::LT(explain, name);
}

int64_t ItemData::GetResearchProgressMax() const {
    if (devTime_ > 0) return devTime_;
    // A devLevel_ of -1 means that the level comes from the value, so a value of 3 counts as level
    // 5.
    return TimeManager::GetTime(TimeManager::Type::DevelopItem, devLevel_ == -1 ? value_ + 2 : devLevel_);
}

bool ItemData::IsSimilar(const ItemData& item) const {
    constexpr int GROUPS = FLAG_CASH | FLAG_EGG | FLAG_SEED | FLAG_BOOK;
    // The other item's flags are cut to the group bits first, so that sharing some unrelated flag
    // does not make two items similar.
    return id_ == item.id_ || Check(item.flag_ & GROUPS);
}

bool FitsTank(const ItemData& refill, const RefillTank& tank) {
    const int room = tank.max - tank.held;
    const int percent = refill.GetRefillPercent();
    // A full refill fits as soon as there is any room, a partial one only when its whole portion
    // does. With max 100 and held 60, room is 40: 25 percent fits, 50 percent does not.
    return room > 0 && (percent >= 100 || room >= int64_t{tank.max} * percent / 100);
}

bool StaysAfterPurchase(const ItemData& refill, const RefillTank& tank) {
    if (tank.max <= 0) return false;
    const int percent = refill.GetRefillPercent();
    // Only exactly 100 percent is content with any room. Other percentages need room for their
    // whole portion, so unlike in FitsTank a refill above 100 percent does not pass.
    if (percent == 100) return tank.held < tank.max;
    return int64_t{tank.max} * percent / 100 <= int64_t{tank.max} - tank.held;
}

std::optional<RefillTank> GetRefillTank(const ItemData& item) {
    // The levels are copied at the moment of the call, so a tank fetched before a refill does not
    // show its effect and has to be fetched again.
    switch (item.category_) {
        case ItemData::CATEGORY_FUEL:
            return RefillTank{app::GetFuelMax(), app::GetFuel(), ItemData::ID_FUEL, 3};
        case ItemData::CATEGORY_NITRO:
            return RefillTank{app::GetNitroMax(), app::GetNitro(), ItemData::ID_NITRO, 4};
        case ItemData::CATEGORY_GRAIN:
            return RefillTank{app::GetGrainMax(), app::GetGrain(), ItemData::ID_GRAIN, 5};
        default:
            return std::nullopt;
    }
}

}  // namespace game
