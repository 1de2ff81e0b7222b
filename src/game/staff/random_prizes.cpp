/*
 * Turns a random prize id into a concrete prize packed with its amount. GetRandomItem makes a
 * single draw for an id, and MakeRandomItem repeats it until a prize passes the rarity test, then
 * scales the amount. Eggs, books and ingots are weighted by how close their value lies below a
 * level taken from GetTeamValue, while seeds and materials are picked evenly from their pools.
 * Money, points and medals grow with the same team value. The candidates are read from App() at
 * each draw, so found items and won series count at once.
 */
#include "game/staff/random_prizes.h"

#include "framework/base/graph.h"
#include "game/core/app_data.h"
#include "game/core/data_lists.h"
#include "game/core/data_pack.h"
#include "game/core/parts.h"
#include "game/core/records/item_data.h"
#include "game/core/util.h"
#include "game/staff/economy.h"

namespace game::app {

namespace {

// Also serves as the equal weight of all candidates in an even draw.
constexpr int FULL_WEIGHT = 100;

/// The percentage by which luck may raise a prize of money, points or medals.
constexpr int PRIZE_LUCK = 50;

/// The items that have `flag`, in order of id. The table must hold one.
Table<ItemData> GetPool(const char* name, int flag, bool lotteryOnly = false) {
    const Table<ItemData> pool = SelectRecords(
        App().itemData_, [&](const ItemData& item) { return item.Check(flag) && (item.isLottery_ || !lotteryOnly); });
    // DrawByLevel takes the minimum of the pool and falls back on its first entry, and PickOne
    // indexes it, so none of them could work with an empty one.
    if (pool.Length() == 0) throw Exception(Concat("The prize pool of ", name, " is empty"));
    return pool;
}

template <class Record>
Ref<Record> PickOne(const Table<Record>& pool) {
    return pool[Util::Random(pool.Length())];
}

// ---- Draws by level

int Weaken(int level) {
    // Keeps 60 to 100 percent, rounded down, but at least 1: level 10 becomes 6 to 10, and level 0
    // becomes 1.
    return std::max(level * (60 + Util::Random(41)) / 100, 1);
}

int GetLevel(bool weak, int bonus = 0) {
    const int level = GetTeamValue() + bonus;
    return weak ? Weaken(level) : level;
}

// The weight of a prize by the grades that it lies below the level of the draw.

int GetUsualWeight(int gradesBelow) {
    return Graph::Easing(FULL_WEIGHT, 0, 4, gradesBelow, 0);
}

// Fades over two grades instead of four, which keeps the draw closer to its level.
int GetSuperWeight(int gradesBelow) {
    return Graph::Easing(FULL_WEIGHT, 0, 2, gradesBelow, 80);
}

/// A level below the whole pool rises to its cheapest prize; one far above it gives the first. The draw is made
/// even when no prize has any weight left, so that the draws after it do not depend on the pool.
Ref<ItemData> DrawByLevel(const Table<ItemData>& pool, int level, int (*getWeight)(int gradesBelow) = GetUsualWeight) {
    const auto valueOf = [](const Ref<ItemData>& item) { return item->GetValue(); };
    level = std::max(level, valueOf(std::ranges::min(pool, {}, valueOf)));
    const auto weightOf = [&](const Ref<ItemData>& item) {
        // Prizes above the level get no weight, so they can't be drawn.
        return item->GetValue() <= level ? getWeight(level - item->GetValue()) : 0;
    };
    int total = 0;
    for (const Ref<ItemData>& item : pool) {
        total += weightOf(item);
    }
    const int drawn = Util::Random(total);
    int sum = 0;
    for (const Ref<ItemData>& item : pool) {
        sum += weightOf(item);
        // With weights 30 and 70, a draw of 29 takes the first item and 30 the second. The strict
        // comparison passes over items without weight.
        if (drawn < sum) return item;
    }
    return pool[0];
}

// ---- Amounts

int AddLuck(int base, int bonus, int spread) {
    // Without a bonus the spread is left out too, and the base comes back unchanged.
    if (bonus < 1) return base;
    // The percentage stays below `bonus`: base 30 with bonus 50 and spread 3 gives 30 to 46.
    const int percent = Util::Random(bonus);
    return Util::Random(spread) + base + base * percent / 100;
}

int64_t HalveAbove(int64_t value, int64_t edge) {
    return value > edge ? edge + (value - edge) / 2 : value;
}

// ---- Prizes

template <class Record>
Ref<DataPack> MakePrize(const Ref<Record>& record, int count = 1) {
    return record ? Make<DataPack>(record)->SetOption(count) : nullptr;
}

// Eggs are left out even if they carry the compose flag. Having found no material yet is a normal
// case here, so it gives null where GetPool would throw.
Ref<ItemData> DrawFoundMaterial() {
    const Table<ItemData> pool = SelectRecords(App().itemData_, [](const ItemData& item) {
        return item.state_ != ItemData::STATE_UNFINDED && item.Check(ItemData::FLAG_COMPOSE) &&
               !item.Check(ItemData::FLAG_EGG);
    });
    const int winner = Util::RandomChoice(pool, [](const Ref<ItemData>&) { return FULL_WEIGHT; });
    return winner == -1 ? nullptr : pool[winner];
}

/// Half of the time a material, else one of five other kinds.
int DrawKindOfPrize() {
    constexpr std::array OTHER_KINDS{ItemData::RANDOM_EGG, ItemData::RANDOM_CASH, ItemData::RANDOM_SEED,
                                     ItemData::RANDOM_PARTS, ItemData::RANDOM_DATA};
    const int draw = Util::Random(100);
    // Each other kind covers ten draws: 73 gives index 2, a seed. RANDOM_ETC is not among the
    // results, so GetRandomItem calls itself once at most.
    return draw < 50 ? ItemData::RANDOM_MATERIAL : At(OTHER_KINDS, (draw - 50) / 10);
}

bool IsRare(const DataPack& prize) {
    if (prize.type_ == DataPack::TYPE_PARTS_DATA) return prize.Get<PartsData>()->rare_ >= 1;
    return prize.type_ == DataPack::TYPE_ITEM_DATA && prize.Get<ItemData>()->rare_ >= 1;
}

}  // namespace

Ref<DataPack> GetRandomItem(int randomId) {
    const Table<ItemData>& items = App().itemData_;
    switch (randomId) {
        case ItemData::RANDOM_MATERIAL:
            return MakePrize(DrawFoundMaterial());
        case ItemData::RANDOM_EGG:
            return MakePrize(RandomChoiceEgg(false, false, false, false));
        case ItemData::RANDOM_PARTS:
            return MakePrize(RandomChoiceParts(-1, false, false));
        case ItemData::RANDOM_CASH:
            // The draw returns an id, which serves directly as the index into the item table.
            return MakePrize(items[RandomChoiceCashItem(false)[0]]);
        case ItemData::RANDOM_MONEY:
            return MakePrize(items[ItemData::ID_MONEY], static_cast<int>(RandomChoiceMoney(PRIZE_LUCK)));
        case ItemData::RANDOM_DATA:
            return MakePrize(items[ItemData::ID_POINT], RandomChoicePoint(PRIZE_LUCK));
        case ItemData::RANDOM_MEDAL:
            return MakePrize(items[ItemData::ID_MEDAL], RandomChoiceMedal(PRIZE_LUCK));
        case ItemData::RANDOM_SEED:
            return MakePrize(RandomChoiceSeed(false, false));
        case ItemData::RANDOM_ETC:
            return GetRandomItem(DrawKindOfPrize());
        default:
            return nullptr;
    }
}

Ref<DataPack> MakeRandomItem(int randomId, int num, bool rare) {
    constexpr int TRIES = 10;
    if (!ItemData::IsRandomId(randomId)) return nullptr;
    num = std::max(num, 1);
    for (int tried = 0; tried < TRIES; tried++) {
        const Ref<DataPack> prize = GetRandomItem(randomId);
        // A null or unwanted rare prize uses up a try. For RANDOM_ETC the next try draws the kind
        // again as well.
        if (!prize || (!rare && IsRare(*prize))) continue;
        if (prize->type_ == DataPack::TYPE_PARTS_DATA) {
            // The model drawn is turned into an individual part with its own random grade, and the
            // pack is set up anew to hold that part.
            const Ref<Parts> parts = Make<Parts>(prize->Get<PartsData>(), nullptr);
            parts->SetRandomGrade(0);
            prize->Init(parts);
        }
        // The amount drawn is multiplied, not replaced: 8 medals with `num` 3 make 24.
        return prize->SetOption(std::max(num * prize->opt_[0], 1));
    }
    // After ten failed tries any seed serves, not just the lottery ones.
    return MakePrize(PickOne(GetPool("seeds", ItemData::FLAG_SEED)), num);
}

Ref<ItemData> RandomChoiceEgg(bool /*lottery*/, bool /*premium*/, bool weak, bool superEgg) {
    const Table<ItemData> eggs = GetPool("eggs", ItemData::FLAG_EGG);
    // A super egg is drawn one level higher; the bonus is added before any weakening.
    return superEgg ? DrawByLevel(eggs, GetLevel(weak, 1), GetSuperWeight) : DrawByLevel(eggs, GetLevel(weak));
}

Ref<ItemData> RandomChoiceBook(bool /*lottery*/, bool /*premium*/, bool weak) {
    const Table<ItemData> books = GetPool("books", ItemData::FLAG_BOOK);
    return DrawByLevel(books, GetLevel(weak));
}

std::array<int, 2> RandomChoiceCashItem(bool weak) {
    const Table<ItemData> ingots = GetPool("ingots", ItemData::FLAG_CASH);
    return {DrawByLevel(ingots, GetLevel(weak))->id_, 1};
}

Ref<ItemData> RandomChoiceSeed(bool /*lottery*/, bool /*premium*/) {
    return PickOne(GetPool("lottery seeds", ItemData::FLAG_SEED, true));
}

Ref<ItemData> RandomChoiceMaterial(bool /*lottery*/, bool /*premium*/) {
    return PickOne(GetPool("lottery materials", ItemData::FLAG_COMPOSE, true));
}

// Every type has the same chance, however many models it has.
Ref<PartsData> RandomChoiceParts(int partsType, bool lottery, bool /*premium*/) {
    // A lottery draw goes by the lottery mark alone, even for models not found yet; other draws
    // need a found model.
    const auto qualifies = [&](const PartsData& model) {
        return lottery ? model.isLottery_ : model.state_ != PartsData::STATE_UNFINDED;
    };
    std::vector<Table<PartsData>> pools;
    for (int type = 0; type < App().partsDataTable_.Length(); type++) {
        const Table<PartsData>& models = App().partsDataTable_[type];
        if (models && (partsType == -1 || partsType == type)) pools.push_back(SelectRecords(models, qualifies));
    }
    // A type without qualifying models gets no weight. With 2 models in one type and 20 in
    // another, each model of the first is ten times as likely.
    const int winner =
        Util::RandomChoice(pools, [](const Table<PartsData>& pool) { return pool.Length() > 0 ? FULL_WEIGHT : 0; });
    return winner == -1 ? nullptr : PickOne(At(pools, winner));
}

int RandomChoicePoint(int bonus) {
    return AddLuck(5 * GetTeamValue() + 10, bonus, 3);
}

int RandomChoiceMedal(int bonus) {
    return AddLuck(GetTeamValue() + 2, bonus, 2);
}

int64_t RandomChoiceMoney(int bonus) {
    // The lower edge is applied first: team value 4 gives 11,500, which is halved above 5,000 to
    // 8,250.
    int64_t money = HalveAbove(HalveAbove(2'500 * GetTeamValue() + 1'500, 5'000), 20'000);
    if (bonus > 0) money += money * Util::Random(bonus) / 100;
    // Rounds down to a multiple of ten, after the bonus so that its odd amounts are rounded too.
    return money / 10 * 10;
}

}  // namespace game::app
