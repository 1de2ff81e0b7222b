// What money, research points and the tanks' goods cost in medals.
#include <gtest/gtest.h>

#include "game/core/app_data.h"
#include "game/core/medal_prices.h"
#include "game/core/records/item_data.h"
#include "support/game_state.h"

namespace game {
namespace {

using MedalPrices = test::GameState;

// The amount is first turned into medals, rounded up, and only then halved band by band with
// fractions dropped. The fuel rows fit 50 units a medal: 10,000 gives 200, halving above 50 leaves
// 125, and halving above 100 leaves 112.
TEST_F(MedalPrices, TankGoodsCostTheirRoundedUpPriceWithWhatLiesAboveEachBandHalved) {
    const struct {
        int (*price)(int);
        const char* good;
        int amount;
        int medals;
    } cases[] = {
        {app::GetMedalOfFuel, "fuel", 50, 1},          {app::GetMedalOfFuel, "fuel", 51, 2},
        {app::GetMedalOfFuel, "fuel", 2'500, 50},      {app::GetMedalOfFuel, "fuel", 3'000, 55},
        {app::GetMedalOfFuel, "fuel", 10'000, 112},    {app::GetMedalOfFuel, "fuel", 50'000, 215},
        {app::GetMedalOfFuel, "fuel", 0, 0},           {app::GetMedalOfNitro, "nitro", 10, 10},
        {app::GetMedalOfNitro, "nitro", 51, 50},       {app::GetMedalOfNitro, "nitro", 80, 65},
        {app::GetMedalOfNitro, "nitro", 300, 137},     {app::GetMedalOfNitro, "nitro", -3, 0},
        {app::GetMedalOfGrain, "grain", 200, 1},       {app::GetMedalOfGrain, "grain", 201, 2},
        {app::GetMedalOfGrain, "grain", 20'000, 75},   {app::GetMedalOfGrain, "grain", 100'000, 187},
        {app::GetMedalOfGrain, "grain", 200'000, 281},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.price(c.amount), c.medals) << c.amount << " " << c.good;
    }
}

TEST_F(MedalPrices, MoneyAndPointsCostTheLargestOfferAsOftenAsItFitsAndTheRestInProportion) {
    // Ids 0 and 4 stay null, so the search for offers has to pass over empty records.
    App().itemData_ = Table<ItemData>(8);
    const auto offer = [](int id, int category, int amount, int medals) {
        const Ref<ItemData> item = App().itemData_[id] = Make<ItemData>(id);
        item->category_ = category;
        // The amount on offer is the third value of the script's first row; the price is kept
        // apart, in medal_.
        item->execsScript_ = {{0, 0, amount}};
        item->medal_ = medals;
    };
    for (const int category : {ItemData::CATEGORY_MONEY, ItemData::CATEGORY_POINT}) {
        const int first = category == ItemData::CATEGORY_MONEY ? 0 : 4;
        offer(first + 1, category, 100'000, 5);
        offer(first + 2, category, 500'000, 20);
        offer(first + 3, category, 1'000'000, 35);
    }
    EXPECT_EQ(app::GetMedalOfMoney(1), 1) << "the least that money costs";
    EXPECT_EQ(app::GetMedalOfMoney(50'000), 2);
    // The rest is priced by the smallest offer that covers it: 300,000 of 500,000 at 20 medals is
    // 12, where three offers of 100,000 would cost 15.
    EXPECT_EQ(app::GetMedalOfMoney(300'000), 12);
    // Two offers of 1,000,000 make 70, and the remaining 500,000 adds 20.
    EXPECT_EQ(app::GetMedalOfMoney(2'500'000), 90);
    EXPECT_EQ(app::GetMedalOfMoney(0), 0);
    // Points have no minimum price, unlike money: the fraction is simply dropped.
    EXPECT_EQ(app::GetMedalOfPoint(1), 0);
    EXPECT_EQ(app::GetMedalOfPoint(300'000), 12);

    EXPECT_EQ(app::GetMedalOfItem(ItemData::ID_MONEY, 300'000), 12);
    EXPECT_EQ(app::GetMedalOfItem(ItemData::ID_MEDAL, 42), 42);
    EXPECT_EQ(app::GetMedalOfItem(ItemData::ID_FUEL, 51), 2);
    // Item 6 is the offer of 500,000 points at 20 medals, yet its own price is not what comes
    // back.
    EXPECT_EQ(app::GetMedalOfItem(6, 1'000), 0);
}

}  // namespace
}  // namespace game
