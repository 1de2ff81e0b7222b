// Lottery draws and the windows that hand prizes over, as far as they decide what the team gets.
#include "game/cars/data_pack.h"
#include "game/cars/store.h"
#include "game/shop/gift_windows.h"
#include "game/shop/limited_lottery_data.h"
#include "game/shop/lot_data.h"
#include "game/shop/lottery_manager.h"
#include "game/shop/reward_windows.h"
#include "goods_fixture.h"

namespace game {
namespace {

String LotteryLine(int prizes, const char* ratios) {
    return Concat("7\tGrand Draw\t2\t50\t", prizes, "\t-1\t", ratios, "\tPrizes.\t0");
}

class Lottery : public Goods {
protected:
    Lottery() { App().limitedLotData_ = Table<LimitedLotteryData>(0); }

    static ItemData& AddLotteryItem(int id, int value) {
        ItemData& item = AddItem(id);
        item.isLottery_ = true;
        item.value_ = value;
        return item;
    }
};

TEST_F(Lottery, ADrawGivesEachPrizeARopeAndLeavesOneWhole) {
    for (const int prizes : {1, 5, 14}) {
        EXPECT_EQ(LotData(LotteryLine(prizes, "0,0,100")).num_, prizes);
    }
    for (const int prizes : {0, 15, 20}) {
        SCOPED_TRACE(prizes);
        EXPECT_THROW(LotData(LotteryLine(prizes, "0,0,100")), FormatException);
    }
}

TEST_F(Lottery, APrizeWhoseValueIsOffTheScaleCanStillBeDrawn) {
    const ItemData& treasure = AddLotteryItem(50, 40);
    const LotData lottery(LotteryLine(1, "0,0,100"));
    for (int draw = 0; draw < 20; draw++) {
        EXPECT_TRUE(LotteryManager::MakeLotteryItem(lottery, 0, false)->Holds(treasure));
    }
}

TEST_F(Lottery, ALotteryWithNothingToDrawNamesItself) {
    AddLotteryItem(50, 3).rare_ = 1;  // Only premium ropes may win it.
    const LotData lottery(LotteryLine(1, "0,0,100"));
    try {
        LotteryManager::MakeLotteryItem(lottery, 0, false);
        FAIL() << "drew a prize";
    } catch (const InvalidOperationException& error) {
        EXPECT_TRUE(error.Message().Contains("Grand Draw"));
    }
    EXPECT_TRUE(LotteryManager::MakeLotteryItem(lottery, 1, false)->Holds(*App().itemData_[50]));
}

TEST_F(Lottery, PresentsOfOneItemShowAsOneRowAndArriveWhole) {
    ItemData& drink = AddItem(60, ItemData::CATEGORY_ITEM);
    ItemData& flowers = AddItem(61, ItemData::CATEGORY_ITEM);
    Vector<AudienceGift> gifts;
    gifts.Add({3, Make<DataPack>(RefOf(drink))->SetOption(2)});
    gifts.Add({3, Make<DataPack>(RefOf(drink))->SetOption(3)});
    gifts.Add({4, Make<DataPack>(RefOf(drink))->SetOption(1)});
    gifts.Add({3, Make<DataPack>(RefOf(flowers))->SetOption(1, 1)});

    const std::vector<PrizeRow> rows = GroupGifts(gifts);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].character, 3);
    EXPECT_EQ(rows[0].pack->opt_[0], 5);
    EXPECT_EQ(rows[1].pack->opt_[0], 1);
    EXPECT_EQ(rows[2].pack->opt_[1], 1);  // The mark of a special present stays.
    EXPECT_EQ(gifts[0].pack->opt_[0], 2);
    EXPECT_EQ(gifts[1].pack->opt_[0], 3);

    for (const AudienceGift& gift : gifts) {
        StoreReward(*gift.pack);
    }
    EXPECT_EQ(drink.GetStock(), 6);
    EXPECT_EQ(flowers.GetStock(), 1);
}

TEST_F(Lottery, AnItemWithoutACountComesAsOne) {
    ItemData& drink = AddItem(60, ItemData::CATEGORY_ITEM);
    const auto delivery = Make<DataPack>(RefOf(drink));
    delivery->opt_ = nullptr;
    EXPECT_EQ(GetGiftCount(*delivery), 1);
    StoreReward(*delivery);
    EXPECT_EQ(drink.GetStock(), 1);
    HandOver(*delivery);
    EXPECT_EQ(drink.GetStock(), 2);
}

}  // namespace
}  // namespace game
