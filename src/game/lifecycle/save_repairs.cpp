#include "game/lifecycle/save_repairs.h"

#include <map>

#include "framework/app/application.h"
#include "framework/app/canvas.h"
#include "framework/base/boxed.h"
#include "framework/base/config.h"
#include "framework/text/language.h"
#include "game/calendar/entries.h"
#include "game/cars/element_code.h"
#include "game/cars/garage.h"
#include "game/core/analytics.h"
#include "game/core/app_data.h"
#include "game/core/building.h"
#include "game/core/car.h"
#include "game/core/car_kit.h"
#include "game/core/chip_ids.h"
#include "game/core/counter.h"
#include "game/core/data_lists.h"
#include "game/core/data_pack.h"
#include "game/core/game_flags.h"
#include "game/core/game_services.h"
#include "game/core/map.h"
#include "game/core/map_chip.h"
#include "game/core/numbers.h"
#include "game/core/parts.h"
#include "game/core/records/body_style_data.h"
#include "game/core/records/character.h"
#include "game/core/records/chip_model.h"
#include "game/core/records/entry_data.h"
#include "game/core/records/item_data.h"
#include "game/core/records/limited_lottery_data.h"
#include "game/core/records/lot_data.h"
#include "game/core/records/parts_type_data.h"
#include "game/core/records/rank_bonus_data.h"
#include "game/core/store.h"
#include "game/core/util.h"
#include "game/mainscreen/scripts.h"
#include "game/online/my_coin.h"
#include "game/online/my_friend.h"
#include "game/screen/popup_messages.h"
#include "game/screen/time_text.h"
#include "game/shop/shop_goods.h"
#include "game/staff/economy.h"
#include "game/staff/history.h"

namespace game::app {
namespace {

// The save formats that brought a change
constexpr int VERSION_RANK_SALES = 14;
constexpr int VERSION_BAND_RACES = 18;
constexpr int VERSION_FRIEND_BONUS = 20;
constexpr int VERSION_GRANDPRIX_LEVELS = 21;
constexpr int VERSION_LIMITED_MARKS = 25;
constexpr int VERSION_PURCHASE_VIEWS = 32;

constexpr int SECOND_MOVE_RANK = 50;
constexpr int64_t SECOND_MOVE_COST = 3'000'000;
constexpr int VETERAN_RANK = 200;

// ---- Races

void ForgetUnknownEntry(int slot) {
    if (SaveInt(slot) >= App().entryData_.Length()) SaveInt(slot) = -1;
}

/// Takes a level off a grand prix that has been raised, marking first that the super grand prix is reset when asked;
/// false for any other.
bool StepBackLevel(EntryData& entry, bool resetsSuperGrandPrix) {
    const bool known = entry.state_ == EntryData::STATE_COMPLETE || entry.state_ == EntryData::STATE_FINDED;
    if (entry.levelupCount_ < 1 || !known) return false;
    if (SaveInt(SAVEI_ENTRY_GRANDPRIX) == entry.id_) SaveInt(SAVEI_ENTRY_GRANDPRIX) = -1;
    if (resetsSuperGrandPrix) SaveInt(SAVEI_RESET_SUPER_GP) = 1;
    entry.levelupCount_--;
    entry.championCount_ = 0;
    entry.ChangeState(EntryData::STATE_COMPLETE);
    return true;
}

void MigrateGrandPrixLevels() {
    for (const Ref<EntryData>& entry : App().mainGrandprix_) {
        if (entry->id_ == EntryData::ID_FIRST_GP || !StepBackLevel(*entry, false)) continue;
        entry->prizeMoney_ = entry->prizeMoneyFirst_;
        entry->circuits_ = Util::ArrayCopy(entry->circuitsFirst_);
        entry->racers_ = Util::ArrayCopy(entry->racersFirst_);
    }
    EntryData& first = *App().entryData_[EntryData::ID_FIRST_GP];
    if (StepBackLevel(first, true)) first.LevelUp(false);
}

void CompleteWonGrandPrix() {
    for (const Ref<EntryData>& entry : Records(App().entryData_)) {
        if (entry->IsGrandPrix() && entry->state_ == EntryData::STATE_FINDED && entry->championCount_ >= 1) {
            entry->ChangeState(EntryData::STATE_COMPLETE);
        }
    }
}

/// Pairs of element code and amount, in which each item stands once.
Array<int> ListPrizes(EntryData& entry) {
    std::vector<Ref<DataPack>> prizes;
    for (int index = 0; index < entry.GetPrizeItemNum(); index++) {
        const Ref<DataPack> prize = entry.GetPrizeItem(index);
        const auto same = std::ranges::find_if(prizes, [&](const Ref<DataPack>& earlier) {
            return earlier->type_ == DataPack::TYPE_ITEM_DATA && prize->type_ == DataPack::TYPE_ITEM_DATA &&
                   earlier->data_ == prize->data_;
        });
        if (same == prizes.end()) {
            prizes.push_back(Make<DataPack>(*prize));
        } else {
            (*same)->SetOption((*same)->opt_[0] + prize->opt_[0]);
        }
    }
    std::vector<int> pairs;
    for (const Ref<DataPack>& prize : prizes) {
        pairs.push_back(PackElements(*prize));
        pairs.push_back(prize->opt_[0]);
    }
    return Array<int>::From(pairs);
}

void AwardMissedMasterPrize() {
    EntryData& entry = *App().entryData_[EntryData::ID_MASTER_GP];
    if (entry.state_ != EntryData::STATE_COMPLETE || entry.acquireWinningPrize_) return;
    if (CheckAlreadyEvent(EVENT_WINNING_MASTER_GP)) return;

    const Array<int> prizes = ListPrizes(entry);
    SaveInt(SAVEI_TALK_CHARA) = entry.GetPresident();
    ExecEvent(EVENT_WINNING_MASTER_GP, entry.name_, prizes);
    Counter::CountUp(Counter::Type::MasterGP, 1, &entry);
    entry.acquireWinningPrize_ = true;
}

/// The free races whose audience may be changed, the last first.
Table<EntryData> ListOpenAudienceRaces() {
    constexpr std::array FIXED_AUDIENCE_RACES = {70, 71};
    const Table<EntryData> races = SelectRecords(App().entryData_, [&](const EntryData& entry) {
        return entry.type_ == EntryData::TYPE_FREE && std::ranges::count(FIXED_AUDIENCE_RACES, entry.id_) == 0;
    });
    std::ranges::reverse(races);
    return races;
}

/// Gives a spectator the first seat of somebody who has another.
void SeatSpectator(int spectator, const Table<EntryData>& races, std::map<int, int>& seats) {
    for (const Ref<EntryData>& race : races) {
        for (int& seated : race->audiences_) {
            const auto held = seats.find(seated);
            if (held == seats.end() || held->second < 2) continue;
            held->second--;
            seated = spectator;
            return;
        }
    }
}

/// Sees to it that every spectator can be met at some free race.
void SpreadAudience() {
    const Table<EntryData> races = ListOpenAudienceRaces();
    std::map<int, int> seats;
    for (const Ref<Character>& character : Records(App().characters_)) {
        if (character->Check(Character::FLAG_AUDIENCE)) seats[character->id_] = 0;
    }
    for (const Ref<EntryData>& race : races) {
        for (const int seated : race->audiences_) {
            if (seats.contains(seated)) seats[seated]++;
        }
    }
    for (const auto& [spectator, count] : seats) {
        if (count == 0) SeatSpectator(spectator, races, seats);
    }
}

// ---- The base

/// A team that may move holds the item that calls the movers, and never more than one.
void RestockMovingItem(int itemId, int room, int flag) {
    ItemData& item = *App().itemData_[itemId];
    if (SaveInt(SAVEI_ROOM) == room && Check(flag) && item.acquired_ && item.GetStock() <= 0) item.AddStock(1);
}

void CutMovingItem(int itemId) {
    ItemData& item = *App().itemData_[itemId];
    if (item.GetStock() >= 2) item.SubStock(item.GetStock() - 1);
}

void RefundSecondMove() {
    constexpr int NOTICE_LENGTH = 2 * POPUP_LENGTH;
    ItemData& item = *App().itemData_[ItemData::ID_CALL_ROZEDA];
    const bool offered = SaveInt(SAVEI_ROOM) == 1 && Check(FLAG_MOVING2) && CheckAlreadyEvent(EVENT_MOVING2_OFFER);
    if (!offered || item.GetStock() > 0) return;

    item.AddStock(1);
    item.new_ = true;
    AddMoney(SECOND_MOVE_COST, true);
    const String notice = Language::LT("<co=60,100,200><0></co>と引っ越し費用を復旧", item.name_);
    AddPopupMessage(POPUP_CHARA, notice, nullptr, -1, nullptr, NOTICE_LENGTH);
    EndEvent(EVENT_MOVING2_DECLINE);
}

/// The fountain took the place of an older model as a reward.
void GiveReplacedFountain() {
    constexpr int CHIP_OLD_FOUNTAIN = 43;
    ChipModel& fountain = *App().chipModels_[CHIP_FOUNTAIN];
    if (App().chipModels_[CHIP_OLD_FOUNTAIN]->state_ != ChipModel::STATE_FINDED) return;
    if (fountain.state_ != ChipModel::STATE_UNFINDED) return;
    fountain.PushStock(1, 0, "");
    fountain.new_ = true;
    fountain.ChangeState(ChipModel::STATE_FINDED);
}

/// Keeps the way along the lot's right edge open up to the factory.
void PaveLotEdge(Map& map) {
    const auto [left, top, width, height] = map.lot_;
    const int column = left + width - 1;
    const int factoryRow = map.GetFactoryChip()->mapchips_[0][0]->GetYi();
    for (int row = top + height - 1; row >= factoryRow - 1; row--) {
        if (map.GetTopChip(column, row)->GetModelId() != CHIP_WAY) map.Build(CHIP_WAY, column, row, nullptr, true);
    }
}

void OpenVeteranFeatures() {
    if (SaveInt(SAVEI_RANK) < VETERAN_RANK || Check(FLAG_CARSHOP)) return;
    for (const int flag : {FLAG_LABORATORY, FLAG_MECHANIC, FLAG_REPLACE, FLAG_TRANSPORTER, FLAG_CARSHOP, FLAG_ITEMSHOP,
                           FLAG_LOTTEY, FLAG_WEEKRACE}) {
        On(flag);
    }
}

// ---- Cars and the warehouse

template <class Vehicle>
void CapVehicleExp(Vehicle& vehicle) {
    if (vehicle.level_ >= vehicle.GetBodyStyle()->levelLimit_) vehicle.exp_ = 0;
}

void CapPartsExp(Parts& parts) {
    if (parts.level_ >= parts.GetPartsType()->levelLimit_) parts.exp_ = 0;
}

/// What has reached its level limit stores no experience.
void CapExperience() {
    for (const Ref<Car>& car : App().garage_) {
        CapVehicleExp(*car);
        for (const Ref<Parts>& parts : car->parts_) {
            if (parts) CapPartsExp(*parts);
        }
    }
    for (const Ref<DataPack>& pack : App().store_->stock_) {
        if (pack->type_ == DataPack::TYPE_CARKIT) CapVehicleExp(*pack->Get<CarKit>());
        if (pack->type_ == DataPack::TYPE_PARTS) CapPartsExp(*pack->Get<Parts>());
    }
}

void TakeLooseItemsOutOfStore() {
    const Vector<Ref<DataPack>>& stock = App().store_->stock_;
    for (int index = stock.Size() - 1; index >= 0; index--) {
        if (stock[index]->type_ != DataPack::TYPE_ITEM_DATA) continue;
        const Ref<ItemData> item = stock[index]->Get<ItemData>();
        if (item->Check(ItemData::FLAG_STORE)) continue;
        stock.RemoveElementAt(index);
        item->stock_++;
    }
}

void ReleaseAbandonedCars() {
    for (const Ref<Car>& car : App().garage_) {
        const bool inWork = car->state_ == Car::STATE_ANALYSIS || car->state_ == Car::STATE_EVOLUTION;
        if (inWork && GetWorkCarGroup(car) == -1) car->state_ = Car::STATE_NORMAL;
    }
}

// ---- Shops, friends and medals

void MigrateRankSales() {
    const Array<int> sales = RankBonusData::GetRankSales(-1);
    for (const Ref<ItemData>& item : Records(App().itemData_)) {
        if (item->id_ < sales.Length()) item->rankBonusSales_ = sales[item->id_];
    }
}

/// Every friend who is no longer new has had the welcome bonus paid.
void MigrateFriendBonus() {
    const FriendData& data = MyFriend::GetInstance();
    const Vector<int> paid;
    for (const Ref<Friend>& person : data.friendList_) {
        if (person->state_ == Friend::STATE_FRIEND) paid.Add(JInteger::ParseInt(person->friendId_));
    }
    for (const Ref<Friend>& person : data.newFriendList_) {
        paid.RemoveElement(JInteger::ParseInt(person->friendId_));
    }
    SaveInt(SAVEI_NEW_FRIEND_BONUS) = paid.Size();
}

/// Guards against a title that hangs: the limited-period races are left to the main screen's set-up, which runs the
/// same pass once the load is done, since a race found here would open its invitation over the loading title and hold
/// the loader, so that the title never reached its menu until the player tapped away a window of the base.
void UpdateLimitedOffers() {
    UpdateLimitedItems();
    UpdateLimitedLottery();
}

void ClearLimitedLotteryMarks() {
    for (const Ref<LimitedLotteryData>& lottery : Records(App().limitedLotData_)) {
        lottery->new_ = false;
    }
}

bool IsCarLotteryPrice(int medals) {
    return std::ranges::any_of(Records(App().lotData_), [&](const Ref<LotData>& lottery) {
        return lottery->ratios_[LotData::RATIO_CAR] >= 1 && lottery->coin_ == medals;
    });
}

/// The medals of the last draw made while the car lottery was broken, and of the one before if it was tried again.
int CountMedalsLostInOutage() {
    constexpr int64_t RETRY_AFTER = 30'000;
    constexpr int64_t RETRY_BEFORE = 180'000;
    const int64_t start = GetCalendarTime(2017, 4, 20, 21, 15, 0, 0);
    const int64_t end = GetCalendarTime(2017, 4, 21, 10, 48, 46, 0);

    int total = 0;
    int lastSpent = 0;
    int64_t lastTime = 0;
    for (const CoinLogRecord& record : MyCoin::GetInstance().GetLog()) {
        const int spent = record.Before - record.After;
        if (record.Time < start || record.Time >= end || record.Type != MyCoin::LOGTYPE_GAME) continue;
        if (spent < 0 || !IsCarLotteryPrice(spent)) continue;
        const int64_t gap = record.Time - lastTime;
        total = gap > RETRY_AFTER && gap < RETRY_BEFORE ? spent + lastSpent : spent;
        lastSpent = spent;
        lastTime = record.Time;
    }
    return total;
}

void CompensateLotteryOutage() {
    constexpr int REFUND_PERCENT = 110;
    if (SaveInt(SAVEI_VER130_CHECK) != 0 || Config::APPLI_TYPE != Config::APPLITYPE_ANDROID) return;
    const int lost = CountMedalsLostInOutage();
    if (lost >= 1) SaveInt(SAVEI_VER130_MEDAL) = lost * REFUND_PERCENT / 100;
    SaveInt(SAVEI_VER130_CHECK) = 1;
}

void ReportEarlyPurchases() {
    constexpr std::array UNREPORTED_ITEMS = {112, 113};
    if (SysSaveInt(SYSSAVEI_ANALYTICS_32) != 0) return;
    const Table<ItemData>& items = App().itemData_;
    for (const int id : UNREPORTED_ITEMS) {
        // Guards against an old save that would fail to load here: our tables have no such goods.
        if (id >= items.Length() || !items[id]) continue;
        const ItemData& item = *items[id];
        if (item.analytics_.IsNullOrEmpty() || item.buyNum_ < 1) continue;
        analytics::AnalyticsTracker::TrackPageView(true, {LT("購入"), item.analytics_});
    }
    SysSaveInt(SYSSAVEI_ANALYTICS_32) = 1;
    App().SaveSystem();
}

template <class Number>
void RaiseToZero(Number& value) {
    value = ClampMin(value, 0);
}

}  // namespace

void RepairLoadedGame() {
    AppData& state = App();
    const int version = SaveInt(SAVEI_SAVEDATA_VERSION);
    // A load without a canvas (a tool, a test) has no filter to set; the canvas's own call does nothing either.
    if (state.canvas_ != nullptr) state.canvas_->SetLinearFilterEnable(GetQualityLevel() == 1);

    ForgetUnknownEntry(SAVEI_ENTRY_GRANDPRIX);
    ForgetUnknownEntry(SAVEI_ENTRY_GRASSRACE);
    RestockMovingItem(ItemData::ID_CALL_VELLAM, 0, FLAG_MOVING1);
    RestockMovingItem(ItemData::ID_CALL_ROZEDA, 1, FLAG_MOVING2);
    CutMovingItem(ItemData::ID_CALL_VELLAM);
    CutMovingItem(ItemData::ID_CALL_ROZEDA);
    if (version < VERSION_GRANDPRIX_LEVELS) MigrateGrandPrixLevels();
    if (SaveInt(SAVEI_RANK) >= SECOND_MOVE_RANK) On(FLAG_MOVING2);
    CompleteWonGrandPrix();
    GiveReplacedFountain();
    if (version < VERSION_RANK_SALES) MigrateRankSales();
    state.history_->Start(*state.owner_);
    if (version < VERSION_BAND_RACES) {
        SaveInt(SAVEI_CHINDON_RACE) = 0;
        SaveInt(SAVEI_CHINDON_COMPENSATE) = 1;
    }
    PaveLotEdge(*state.mapFactory_);

    RaiseToZero(SaveLong(SAVEL_MONEY));
    if (version < VERSION_FRIEND_BONUS) MigrateFriendBonus();
    RefundSecondMove();
    IApplication::RunOnUiThread(UpdateLimitedOffers, true);
    if (version < VERSION_LIMITED_MARKS) ClearLimitedLotteryMarks();
    CompensateLotteryOutage();
    if (version < VERSION_PURCHASE_VIEWS) ReportEarlyPurchases();

    state.mapFactory_->ModifyLottery();
    UpdateLevelHigh();
    CapExperience();
    AwardMissedMasterPrize();
    RaiseToZero(SaveLong(SAVEL_PLAYTIME));
    TakeLooseItemsOutOfStore();
    SpreadAudience();
    ReleaseAbandonedCars();
    RaiseToZero(SaveInt(SAVEI_RANKPOINT_ADD));
    RaiseToZero(SaveInt(SAVEI_RANKPOINT));
    OpenVeteranFeatures();
}

}  // namespace game::app
