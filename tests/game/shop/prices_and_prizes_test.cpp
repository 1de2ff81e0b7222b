/*
 * Checks what goods cost in medals and money, and which prizes the random draws hand out. Each
 * test adds just the items it needs to the tables in App(), then calls the pricing or drawing
 * function and compares the result with worked numbers. The prize tests share a fixture with one
 * series, whose levelupCount_ stands for the team's success, and a fixed random seed. That seed
 * makes the draws repeatable, so adding or removing a draw changes what the later ones give.
 */
#include <gmock/gmock.h>

#include "game/core/data_pack.h"
#include "game/core/medal_prices.h"
#include "game/core/records/entry_data.h"
#include "game/core/script_codes.h"
#include "game/core/util.h"
#include "game/staff/random_prizes.h"
#include "goods_fixture.h"

namespace game {
namespace {

using namespace app;

TEST_F(Goods, MedalPrices) {
    int id = 10;
    for (const int category : {ItemData::CATEGORY_MONEY, ItemData::CATEGORY_POINT}) {
        // Money and points get the same three tiers, each with its amount in the third place of
        // the script line and its medal price in medal_.
        for (const auto& [amount, medals] : {std::pair{100'000, 5}, {500'000, 20}, {1'000'000, 35}}) {
            ItemData& tier = AddItem(id++, category);
            tier.execsScript_ = {{SCR_SUPPLY, 0, amount}};
            tier.medal_ = medals;
        }
    }
    struct Case {
        int item, amount, medals;
    };
    constexpr int MONEY = ItemData::ID_MONEY;
    constexpr int FUEL = ItemData::ID_FUEL;
    constexpr int NITRO = ItemData::ID_NITRO;
    constexpr int GRAIN = ItemData::ID_GRAIN;
    // The tiers explain the money rows. 300,000 lies halfway between 100,000 and 500,000, so 5 +
    // 15 / 2 gives 12 after rounding down. 2,500,000 is two top tiers and a middle one, 35 + 35 +
    // 20 = 90. A single coin still costs 1 medal, while a single point costs 0.
    const Case cases[] = {
        {MONEY, 0, 0},
        {MONEY, 1, 1},
        {MONEY, 50'000, 2},
        {MONEY, 300'000, 12},
        {MONEY, 1'000'000, 35},
        {MONEY, 2'500'000, 90},
        {ItemData::ID_POINT, 1, 0},
        {FUEL, 50, 1},
        {FUEL, 51, 2},
        {FUEL, 3'000, 55},
        {FUEL, 10'000, 112},
        {FUEL, 50'000, 215},
        {NITRO, 51, 50},
        {NITRO, 300, 137},
        {GRAIN, 201, 2},
        {GRAIN, 100'000, 187},
        {GRAIN, 200'000, 281},
        {ItemData::ID_MEDAL, 9, 9},
        {6, 9, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GetMedalOfItem(c.item, c.amount), c.medals) << c.item << " x " << c.amount;
    }
}

TEST_F(Goods, LandAndParkingGetDearerWithEveryPurchase) {
    const auto price = [](int id, int bought) {
        // Every call adds the item again under its id and sets the number already bought, which is
        // what the price depends on.
        ItemData& item = AddItem(id);
        item.buyNum_ = bought;
        return item.GetPrice();
    };
    EXPECT_EQ(price(ItemData::ID_PARKING, 4), 3'400'000);
    EXPECT_EQ(price(ItemData::ID_PARKING, 5), 5'100'000);
    EXPECT_EQ(price(ItemData::ID_EXTENTION, 0), 5'000);
    EXPECT_EQ(price(ItemData::ID_EXTENTION, 4), 1'600'000);
    // 4,000,000,000 is more than a 32-bit int can hold (2,147,483,647), so the price has to stay
    // 64-bit all the way.
    EXPECT_EQ(price(ItemData::ID_EXTENTION, 200), 4'000'000'000);
}

/// A team that has yet to win its one series.
class Prizes : public Goods {
protected:
    Prizes() {
        App().entryData_ = {Make<EntryData>()};
        Series().type_ = EntryData::TYPE_GRANDPRIX;
    }

    static EntryData& Series() { return *App().entryData_[0]; }
    static void AddEgg(int id, int value) { AddItem(id, ItemData::CATEGORY_ITEM, ItemData::FLAG_EGG).value_ = value; }
    static int DrawEgg() { return RandomChoiceEgg(false, false, false, false)->id_; }

    // As a member it lasts for the whole test, so each test starts from the same random sequence.
    Util::SeededScope seed_{1};
};

TEST_F(Prizes, GrowWithTheTeamsSuccess) {
    AddEgg(1, 2);
    AddEgg(2, 8);
    AddEgg(3, 10);
    AddEgg(4, 11);
    EXPECT_EQ(DrawEgg(), 1);
    EXPECT_EQ(RandomChoiceMoney(0), 1'500);

    // One win lifts the level to 10. Egg 4, with value 11, is then still too high, and egg 1, with
    // value 2, has fallen too far below to be drawn.
    Series().levelupCount_ = 1;
    EXPECT_EQ(RandomChoiceMoney(0), 15'750);
    EXPECT_EQ(RandomChoicePoint(0), 60);
    // Slots are indexed by egg id, so slot 0 stays unused.
    std::array<int, 5> drawn{};
    for (int draw = 0; draw < 900; draw++) {
        At(drawn, DrawEgg())++;
    }
    // Egg 2 is expected in a third of the 900 draws and egg 3 in the rest. The spread of such a
    // count is about 14, so a margin of 50 is wide.
    EXPECT_NEAR(drawn[2], 300, 50);
    EXPECT_EQ(drawn[2] + drawn[3], 900);
}

TEST_F(Prizes, APoolFarBelowTheLevelGivesItsFirstAndStillTakesADraw) {
    AddEgg(1, 1);
    AddEgg(2, 0);
    Series().levelupCount_ = 1;  // Level 10: both eggs lie too far below to weigh anything
    int expected = 0;
    {
        // Rehearses the sequence of seed 7: one number is thrown away in place of the egg's draw,
        // and the next is kept. If DrawEgg took no number, or two, the last comparison would fail.
        const Util::SeededScope seed{7};
        Util::Random(0);
        expected = Util::Random(1'000'000);
    }
    const Util::SeededScope seed{7};
    EXPECT_EQ(DrawEgg(), 1);
    EXPECT_EQ(Util::Random(1'000'000), expected);
}

TEST_F(Prizes, AnEmptyPoolIsAnErrorThatNamesIt) {
    using testing::HasSubstr;
    using testing::ThrowsMessage;
    // The fixture adds no items, so each pool is empty. The functions are handed over uncalled,
    // because the matcher has to make the call itself to catch the exception.
    EXPECT_THAT(DrawEgg, ThrowsMessage<Exception>(HasSubstr("eggs")));
    EXPECT_THAT([] { RandomChoiceBook(false, false, false); }, ThrowsMessage<Exception>(HasSubstr("books")));
    EXPECT_THAT([] { RandomChoiceCashItem(false); }, ThrowsMessage<Exception>(HasSubstr("ingots")));
}

TEST_F(Prizes, ASeedStandsInForAPrizeThatIsTooRare) {
    AddEgg(1, 0);
    App().itemData_[1]->rare_ = 1;
    AddItem(2, ItemData::CATEGORY_ITEM, ItemData::FLAG_SEED);
    // With true as the last argument the rare egg itself comes out; with false the seed replaces
    // it, and the count of 2 is kept in opt_[0].
    EXPECT_EQ(MakeRandomItem(ItemData::RANDOM_EGG, 2, true)->Get<ItemData>()->id_, 1);
    const Ref<DataPack> prize = MakeRandomItem(ItemData::RANDOM_EGG, 2, false);
    EXPECT_EQ(prize->Get<ItemData>()->id_, 2);
    EXPECT_EQ(prize->opt_[0], 2);

    const Ref<PartsData> model = AddPartsModel({.id = 3});
    model->state_ = PartsData::STATE_FINDED;
    // Only model 3 is put into STATE_FINDED here, and it sits in the second list, so the draw has
    // to get past model 4 in the first.
    App().partsDataTable_ = {{AddPartsModel({.id = 4})}, {model}};
    EXPECT_EQ(MakeRandomItem(ItemData::RANDOM_PARTS, 0, false)->Get<Parts>()->modelId_, 3);
}

}  // namespace
}  // namespace game
