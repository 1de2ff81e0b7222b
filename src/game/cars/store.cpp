/*
 * Keeps the player's belongings in two lists, the stock and the car kits, and sends currency-like
 * items on to the counters that hold their amounts. Adding to or taking from either list ends in a
 * sort, which callers can hold back while they make many changes. Repeated updates measure how
 * long the total has been above the capacity; once that lasts long enough, the things with the
 * lowest keep priority are dropped from the stock. Saving and loading use the same order of
 * fields, and loading fills the lists directly, so it neither pays out counters nor starts events.
 */
#include "game/core/store.h"

#include "framework/io/stream_util.h"
#include "framework/text/language.h"
#include "game/cars/catalogue.h"
#include "game/cars/garage.h"
#include "game/core/app_data.h"
#include "game/core/car.h"
#include "game/core/car_kit.h"
#include "game/core/chip_ids.h"
#include "game/core/coin_log_types.h"
#include "game/core/data_pack.h"
#include "game/core/game_services.h"
#include "game/core/parts.h"
#include "game/core/records/aub_bonus_data.h"
#include "game/core/records/item_data.h"
#include "game/screen/popup_messages.h"
#include "game/staff/economy.h"
#include "game/subwindow/script_runner.h"

namespace game {

using namespace StreamUtil;

namespace {

using Packs = Vector<Ref<DataPack>>;

constexpr int BASE_CAPACITY = 10;

/// The first save format that keeps the kits apart from the stock.
constexpr int KIT_LIST_VERSION = 11;

// Sort keys: the kind of thing counts most, then its place in its table, then its grade.
constexpr int64_t ORDER_ITEM = 10'000'000'000;
constexpr int64_t ORDER_CAR = 20'000'000'000;
constexpr int64_t ORDER_KIT = 30'000'000'000;
constexpr int64_t ORDER_PARTS = 40'000'000'000;
// For parts this leaves room for 1000 places in the table within a kind, 100 grades within a place
// and 100,000 levels within a grade. Larger numbers would spill into the next band and mix the
// order.
constexpr int64_t ORDER_PER_MODEL = 10'000'000;
constexpr int64_t ORDER_PER_GRADE = 100'000;

// Among themselves, kits go by value class first.
constexpr int64_t KIT_ORDER_PER_VALUE = 100'000'000;
// A model's place has to stay below 100 and a grade below 10, or a kit would sort among those of
// the next value class or the next model.
constexpr int64_t KIT_ORDER_PER_MODEL = 1'000'000;

// What is kept longest when the stock overflows
constexpr int KEEP_ITEM = 10'000'000;
constexpr int KEEP_PARTS = 20'000'000;
// Stands above both bands, so locked parts and undroppable items come last in the upward sort and
// are the last to count as garbage.
constexpr int KEEP_PROTECTED = 90'000'000;

template <class Thing>
int64_t GetModelOrder(const Thing& thing) {
    // The constants are 64-bit, so the products are too. A part with place 3, grade 2 and level 5
    // gives 30,000,000 + 200,000 + 5 = 30,200,005, and `GetOrder` then adds the 40,000,000,000 of
    // its kind.
    return ORDER_PER_MODEL * thing.GetData()->sort_ + ORDER_PER_GRADE * thing.grade_ + thing.level_;
}

// `Get` yields a null reference for a pack of another kind, so the first match decides. A pack of
// none of the four kinds gets 0 and sorts to the front.
int64_t GetOrder(const DataPack& pack) {
    if (const Ref<Parts> parts = pack.Get<Parts>()) return ORDER_PARTS + GetModelOrder(*parts);
    if (const Ref<ItemData> item = pack.Get<ItemData>()) return ORDER_ITEM + ORDER_PER_MODEL * item->sort_;
    if (const Ref<Car> car = pack.Get<Car>()) return ORDER_CAR + GetModelOrder(*car) + car->GetPrice();
    if (const Ref<CarKit> kit = pack.Get<CarKit>()) return ORDER_KIT + GetModelOrder(*kit) + kit->GetPrice();
    return 0;
}

int64_t GetKitOrder(const DataPack& pack) {
    // The pack must hold a kit, as the result is used unchecked; `Sort` applies this key to
    // `kits_` alone. Value 7, place 12, grade 1 and level 3 give 712,100,003.
    const Ref<CarKit> kit = pack.Get<CarKit>();
    return KIT_ORDER_PER_VALUE * kit->GetValue() + KIT_ORDER_PER_MODEL * kit->car_->sort_ +
           ORDER_PER_GRADE * kit->grade_ + kit->level_;
}

// A low result means that the pack goes early. A part worth 300 with rarity 2 and grade 1 gets
// 20,000,325, while an item worth 500 with rarity 3 gets 10,000,530 and so goes before it. Things
// that are neither parts nor items get 0 and go first of all.
int64_t GetKeepPriority(const DataPack& pack) {
    if (const Ref<Parts> parts = pack.Get<Parts>()) {
        if (parts->lock_) return KEEP_PROTECTED;
        return KEEP_PARTS + parts->GetData()->GetValue(0) + 10 * parts->GetRare() + 5 * parts->grade_;
    }
    if (const Ref<ItemData> item = pack.Get<ItemData>()) {
        if (item->Check(ItemData::FLAG_NODROP)) return KEEP_PROTECTED;
        return KEEP_ITEM + item->GetValue() + 10 * item->rare_;
    }
    return 0;
}

/// Upward; equal keys keep their order. Each key is worked out once.
void SortBy(const Packs& packs, int64_t (*getKey)(const DataPack&)) {
    using Keyed = std::pair<int64_t, Ref<DataPack>>;
    // The keys are stored beside references to the packs, so the list can be overwritten
    // afterwards without losing a pack. The const reference protects the handle, not the contents:
    // the sorted packs are written back into the caller's own list.
    std::vector<Keyed> keyed;
    keyed.reserve(packs.Size());
    for (const Ref<DataPack>& pack : packs) {
        keyed.emplace_back(getKey(*pack), pack);
    }
    std::ranges::stable_sort(keyed, {}, &Keyed::first);
    std::ranges::transform(keyed, packs.List().begin(), &Keyed::second);
}

// Compares identity, not content: a different object with equal values is not found. The result is
// -1 if there is none.
int FindThing(const Packs& packs, const Object* thing) {
    for (int index = 0; index < packs.Size(); index++) {
        if (packs[index]->data_ == thing) return index;
    }
    return -1;
}

/// Removes up to `count` packs of the thing, the last first.
void RemoveThing(const Packs& packs, const Object& thing, int count) {
    // Walking from the end means that a removal shifts only packs that have already been looked
    // at, so none is skipped.
    for (int index = packs.Size() - 1; index >= 0 && count > 0; index--) {
        if (!packs[index]->Holds(thing)) continue;
        packs.RemoveElementAt(index);
        count--;
    }
}

/// What receiving an item does besides its own count.
void Credit(int itemId, int num) {
    switch (itemId) {
        case ItemData::ID_MONEY:
            app::AddMoney(num, true);
            break;
        case ItemData::ID_POINT:
            app::AddPoint(num);
            break;
        case ItemData::ID_MEDAL:
            app::AddMedal(num, CoinLogTypes::LOGTYPE_GAME);
            break;
        case ItemData::ID_FUEL:
            app::AddFuel(num);
            break;
        case ItemData::ID_NITRO:
            app::AddNitro(num);
            break;
        case ItemData::ID_GRAIN:
            app::AddGrain(num);
            break;
        case ItemData::ID_RACE_LVUP:
            // Both gaining and spending this item restart its clock; `Debit` writes the same save
            // entry.
            SaveLong(SAVEL_LAST_RACELVUP_ITEM) = app::GetTimeMillis();
            break;
        case ItemData::ID_BANANA:
            // The first banana opens the laboratory event; the check keeps later ones from
            // starting it again.
            if (!app::CheckAlreadyEvent(EVENT_LABORATORY)) app::ExecEvent(EVENT_LABORATORY);
            break;
        default:
            break;
    }
}

void Debit(int itemId, int num) {
    switch (itemId) {
        case ItemData::ID_MONEY:
            app::SubMoney(num, true);
            break;
        case ItemData::ID_POINT:
            app::SubPoint(num);
            break;
        case ItemData::ID_MEDAL:
            app::SubMedal(num, app::TRACKEVENT_USEMEDAL_WAREHOUSE, CoinLogTypes::LOGTYPE_GAME);
            break;
        case ItemData::ID_FUEL:
            app::SubFuel(num);
            break;
        case ItemData::ID_NITRO:
            app::SubNitro(num);
            break;
        case ItemData::ID_GRAIN:
            app::SubGrain(num);
            break;
        case ItemData::ID_RACE_LVUP:
            SaveLong(SAVEL_LAST_RACELVUP_ITEM) = app::GetTimeMillis();
            break;
        default:
            break;
    }
}

/// A fortune too large for an int must not read as a debt.
int GetMoneyAsCount() {
    using Limits = std::numeric_limits<int>;
    // Clamps in 64 bits before narrowing: 3,000,000,000 comes back as 2,147,483,647, where a bare
    // cast would give -1,294,967,296.
    return static_cast<int>(std::clamp<int64_t>(SaveLong(SAVEL_MONEY), Limits::min(), Limits::max()));
}

}  // namespace

// An empty result means that the item has no counter of its own and the caller must look
// elsewhere, which is different from a counter that stands at 0.
std::optional<int> GetCounterStock(int itemId) {
    switch (itemId) {
        case ItemData::ID_MONEY:
            return GetMoneyAsCount();
        case ItemData::ID_POINT:
            return app::GetPoint();
        case ItemData::ID_MEDAL:
            return app::GetMedal();
        case ItemData::ID_FUEL:
            return app::GetFuel();
        case ItemData::ID_NITRO:
            return app::GetNitro();
        case ItemData::ID_GRAIN:
            return app::GetGrain();
        default:
            return std::nullopt;
    }
}

Store& Store::GetInstance() {
    // `Init` asks for the time, which may start the game state, which asks for the warehouse.
    static Ref<Store> instance_;
    if (!instance_) {
        // The reference is set before `Init` runs, so a nested call finds it filled and returns
        // the same store instead of making a second one or recursing.
        instance_ = Make<Store>();
        instance_->Init();
    }
    return *instance_;
}

void Store::Init() {
    stock_.Clear();
    kits_.Clear();
    adjustEnable_ = true;
    collectProgTime_ = 0;
    collectLastTime_ = app::GetTimeMillis();
}

int Store::GetMax() const {
    return BASE_CAPACITY + app::GetFacilityCapacity(app::CHIP_WAREHOUSE);
}

void Store::Add(ItemData& item, int num) {
    // Stops zero and negative amounts, so an addition can never work as a withdrawal.
    if (num < 1) return;
    // Has to come before `acquired_` is set, since only the first acquisition may mark the item as
    // new.
    if (!item.acquired_ && item.IsNeedStoreNew()) item.storeNew_ = true;
    item.acquired_ = true;
    Credit(item.id_, num);
    if (item.Check(ItemData::FLAG_STORE)) {
        // A stored item takes one pack per unit: three units fill three places of the warehouse
        // and leave `stock_` of the item untouched. Other items are a plain number and take no
        // place in the list.
        for (int unit = 0; unit < num; unit++) {
            stock_.Add(Make<DataPack>(RefOf(item)));
        }
        Adjust();
    } else {
        item.stock_ += num;
    }
    if (item.category_ == ItemData::CATEGORY_AUB) app::UpdateFriendAub();
}

// The mirror of `Add`. For an item that is only counted, the caller must make sure that enough is
// held, because the number is lowered without a floor.
void Store::Sub(ItemData& item, int num) {
    if (num < 1) return;
    Debit(item.id_, num);
    if (item.Check(ItemData::FLAG_STORE)) {
        RemoveThing(stock_, item, num);
        AdjustAfterRemoval();
    } else {
        item.stock_ -= num;
    }
    if (item.category_ == ItemData::CATEGORY_AUB) app::UpdateFriendAub();
}

int Store::GetStock(const ItemData& item) const {
    // The order of the sources matters: a counter wins over everything else, then comes the item's
    // own number, and only stored items are counted pack by pack.
    if (const std::optional<int> held = GetCounterStock(item.id_)) return *held;
    if (!item.Check(ItemData::FLAG_STORE)) return item.stock_;
    const auto holdsItem = [&item](const Ref<DataPack>& pack) { return pack->Holds(item); };
    return static_cast<int>(std::ranges::count_if(stock_.List(), holdsItem));
}

void Store::Add(Ref<Parts> parts, bool /*acquire*/) {
    const Ref<PartsData> model = parts->GetData();
    model->acquired_ = true;
    model->UpdateAcquireDate(parts->grade_);
    stock_.Add(Make<DataPack>(parts));
    Adjust();
}

void Store::Sub(Ref<Parts> parts) {
    // The list's size as the limit means that every pack holding this part goes, and nothing
    // happens if it is not in stock, as with a part that sits in a car.
    RemoveThing(stock_, *parts, stock_.Size());
    AdjustAfterRemoval();
}

void Store::Add(Ref<CarKit> kit) {
    CarData& body = *kit->GetData();
    body.UpdateAcquireDate(kit->grade_);
    body.acquired_ = true;
    body.OpenTuning();
    kits_.Add(Make<DataPack>(kit));
    if (!app::CheckAlreadyEvent(EVENT_KITCAR_EXPL)) app::ExecEvent(EVENT_KITCAR_EXPL, kit->GetName(true));
    Adjust();
}

void Store::Sub(Ref<CarKit> kit) {
    RemoveThing(kits_, *kit, kits_.Size());
    Adjust();
}

void Store::Adjust() {
    // While sorting is disabled the lists keep the order of insertion; `SetAdjustEnable(true)`
    // makes up for it with a single sort.
    if (adjustEnable_) Sort(nullptr);
}

void Store::AdjustAfterRemoval() {
    Adjust();
    // Once everything fits again the countdown starts from zero at the next overflow, without
    // waiting for `Update`.
    if (GetTotal() <= GetMax()) collectProgTime_ = 0;
}

void Store::Update() {
    const int64_t now = app::GetTimeMillis();
    if (GetTotal() <= GetMax()) {
        collectProgTime_ = 0;
    } else {
        // Adds the time since the last update, and a clock that was set back adds nothing. As
        // `collectLastTime_` is saved, the first update after loading also counts the time the
        // game was closed, if the store is over its limit.
        collectProgTime_ += std::max<int64_t>(now - collectLastTime_, 0);
        if (collectProgTime_ >= COLLECT_TIME) DiscardOverflow();
    }
    // Moves on even when all fits, so that time spent below the limit is not charged to a later
    // overflow.
    collectLastTime_ = now;
}

void Store::DiscardOverflow() {
    // The loop runs over a separate list, so removing from `stock_` does not disturb it. An
    // undroppable item stays in stock even when the excess reaches it.
    for (const Ref<DataPack>& pack : GetGarbageStocks()) {
        const Ref<ItemData> item = pack->Get<ItemData>();
        if (!item || !item->Check(ItemData::FLAG_NODROP)) stock_.RemoveElement(pack);
    }
    app::AddPopupMessage(POPUP_CHARA, Language::LT("倉庫外の持ち物が破棄されました…"));
    collectProgTime_ = 0;
}

Packs Store::GetGarbageStocks() const {
    const int excess = GetTotal() - GetMax();
    if (excess <= 0) return {};
    // Works on a copy, as the sort by keep priority must not change the order in which the stock
    // is shown. With 23 things and room for 20, the three lowest packs remain in the result.
    const Packs garbage = stock_.Clone();
    SortBy(garbage, GetKeepPriority);
    garbage.SetSize(excess);
    return garbage;
}

int64_t Store::GetCollectTime() const {
    return std::max<int64_t>(COLLECT_TIME - collectProgTime_, 0);
}

void Store::SetAdjustEnable(bool enable) {
    adjustEnable_ = enable;
    Adjust();
}

void Store::Sort(const Packs& list) {
    const Packs& packs = list ? list : stock_;
    SortBy(packs, GetOrder);
    // The kits are sorted along only when the stock itself was sorted, whether by default or
    // because the caller passed it in; any other list leaves them alone.
    if (packs == stock_) SortBy(kits_, GetKitOrder);
}

int Store::Search(const Object& data) const {
    const auto* pack = dynamic_cast<const DataPack*>(&data);
    // Takes either the thing or a pack around it. A pack is unwrapped first, because the search
    // compares the things inside the packs.
    return FindThing(stock_, pack ? pack->data_.Get() : &data);
}

int Store::Search(const CarKit& kit) const {
    return FindThing(kits_, &kit);
}

Packs Store::GetStocks() const {
    const Packs all = stock_.Clone();
    for (const Ref<DataPack>& kit : kits_) {
        all.Add(kit);
    }
    return all;
}

// `Deserialize` reads the same fields in the same order and widths, so both must change together.
// Kits are written bare, without their pack, and are wrapped again on loading.
void Store::Serialize(OutputStream& stream) const {
    WriteLong(stream, collectProgTime_);
    WriteLong(stream, collectLastTime_);
    WriteShort(stream, stock_.Size());
    const CarrierIndex carriers;
    for (const Ref<DataPack>& pack : stock_) {
        pack->Serialize(stream, false);
    }
    WriteShort(stream, kits_.Size());
    for (const Ref<DataPack>& pack : kits_) {
        pack->Get<CarKit>()->Serialize(stream);
    }
}

void Store::Deserialize(InputStream& stream) {
    const bool hasKitList = catalogue::GetSaveVersion() >= KIT_LIST_VERSION;
    stock_.Clear();
    kits_.Clear();
    collectProgTime_ = ReadLong(stream);
    collectLastTime_ = ReadLong(stream);

    const int stockCount = ReadShort(stream);
    for (int index = 0; index < stockCount; index++) {
        const Ref<DataPack> pack = Make<DataPack>();
        pack->Deserialize(stream);
        // Before version 11 the kits lay among the stock, so they are moved to their own list
        // here. Such a save has no kit count, and reading one would consume bytes that belong to
        // whatever follows.
        const bool strayKit = !hasKitList && pack->type_ == DataPack::TYPE_CARKIT;
        (strayKit ? kits_ : stock_).Add(pack);
    }
    const int kitCount = hasKitList ? ReadShort(stream) : 0;
    for (int index = 0; index < kitCount; index++) {
        const Ref<CarKit> kit = Make<CarKit>();
        kit->Deserialize(stream);
        kits_.Add(Make<DataPack>(kit));
    }
}

}  // namespace game
