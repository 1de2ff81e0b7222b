/*
 * Checks how shop goods are read, saved, timed and put on sale, mostly by setting fields on
 * records in the fixture's item table and then calling the game's own functions. That table
 * belongs to the state behind App(), so a record added by a test is at once what the functions in
 * app work on. Sale periods and running effects follow the game clock, which a test moves by hand
 * before it calls an update. Save integers are shared state too: the save version and the flag of
 * the item shop have to be set before the call that depends on them.
 */
#include <gmock/gmock.h>

#include "game/cars/element_code.h"
#include "game/core/car_kit.h"
#include "game/core/data_pack.h"
#include "game/core/game_flags.h"
#include "game/core/records/limited_lottery_data.h"
#include "game/core/records/team_data.h"
#include "game/core/script_codes.h"
#include "game/screen/popup_messages.h"
#include "game/screen/time_text.h"
#include "game/shop/shop_goods.h"
#include "game/staff/time_manager.h"
#include "game/staff/timed_items.h"
#include "game/subwindow/script_runner.h"
#include "game/subwindow/window_registry.h"
#include "goods_fixture.h"

namespace game {
namespace {

using testing::ElementsAre;

// The two answers part above a hundred percent: a 150 percent refill goes on sale for a tank with
// room, but its row does not stay after a purchase. At 100 percent a tank short by a single unit
// still takes the refill.
TEST(Refills, APartialRefillFitsOnlyWholeAndAFullOneTopsUp) {
    // Whether the good goes on sale as the shop opens, and whether its row stays after a purchase there.
    struct Case {
        int percent, max, held;
        bool fits, stays;
    };
    // Half of 1000 is 500, so 500 held fits exactly, while 501 would end at 1001. With a maximum
    // of 0 the tank counts as full even though it holds nothing.
    const Case cases[] = {
        {50, 1000, 500, true, true},     {50, 1000, 501, false, false}, {100, 1000, 999, true, true},
        {100, 1000, 1000, false, false}, {150, 1000, 300, true, false}, {150, 1000, 0, true, false},
        {150, 1000, 1000, false, false}, {100, 0, 0, false, false},  // A team without that tank.
    };
    for (const Case& c : cases) {
        ItemData refill;
        refill.data_ = {{c.percent}};
        const RefillTank tank{.max = c.max, .held = c.held};
        EXPECT_EQ(FitsTank(refill, tank), c.fits) << c.percent << "% into " << c.held << " of " << c.max;
        EXPECT_EQ(StaysAfterPurchase(refill, tank), c.stays) << c.percent << "% into " << c.held << " of " << c.max;
    }
}

TEST_F(Goods, AResearchLineDerivesItsValuePointsAndTime) {
    // The id 42 comes out of the line, not from the 3 passed beside it.
    const ItemData item(
        3,
        "a\tb\tc\td\t42\tTurbo\t1\t0\t1\t\t1\t0\t\t0\t-1\t-1,3,-1\t0\t-1\t0\t5\t0\t-1\t-1\t0\t0\t0\t\t0\t0\t"
        "-1\t0\t\t\t-1\t-1\t-1\t0\t0\t50\t30\t0\t\t-1\t\t0\t\t\t27,216\tFast\t\t8192");
    EXPECT_EQ(item.id_, 42);
    EXPECT_TRUE(item.isAppearTerm_);
    EXPECT_FALSE(item.isShop_);  // It is for the other platform.
    EXPECT_EQ(item.value_, 4);
    // The points must be positive and a multiple of ten; their exact amount is left open here.
    EXPECT_GT(item.devPoint_, 0);
    EXPECT_EQ(item.devPoint_ % 10, 0);
    // 0.3 times 12 hours is 3.6 hours, and dropping the fraction leaves 3 hours, or 10,800,000
    // milliseconds.
    EXPECT_EQ(item.devTime_, 3 * 3'600'000);  // 30 percent of 12 hours, in whole hours.
    EXPECT_EQ(item.flag_, ItemData::FLAG_NO_NOTICE);
}

// Three sources in order of rank: a time above zero wins, then a level, then the value plus two. A
// time of 0 and a level of -1 both mean that the source is not set.
TEST_F(Goods, AResearchTakesItsOwnTimeElseItsLevelsElseTheValueGradeTwoUp) {
    using TimeManager::Type;
    struct Case {
        int value, level;
        int64_t time, expected;
    };
    // With value 4 and no level the time is that of level 4 + 2 = 6. A value of -1 goes through
    // the same sum and gives level 1, so it needs no case of its own.
    for (const Case& c : {Case{4, 5, 7'000, 7'000}, Case{4, 5, 0, TimeManager::GetTime(Type::DevelopItem, 5)},
                          Case{4, -1, 0, TimeManager::GetTime(Type::DevelopItem, 6)},
                          Case{-1, -1, 0, TimeManager::GetTime(Type::DevelopItem, 1)}}) {
        // Replaces the record in slot 1 on each turn, so nothing carries over from the case
        // before. AddItem sets a level of 2, which is why the level is written even when it is -1.
        ItemData& item = AddItem(1, ItemData::CATEGORY_RESEARCH);
        item.value_ = c.value;
        item.devLevel_ = c.level;
        item.devTime_ = c.time;
        EXPECT_EQ(item.GetResearchProgressMax(), c.expected) << c.value << " " << c.level;
    }
}

TEST_F(Goods, AnOldSaveKeepsWhatItDoesNotHold) {
    ItemData& saved = AddItem(1);
    saved.stock_ = 4;
    saved.rankBonusSales_ = 2;
    saved.saleStartDate_ = 77;
    const Bytes bytes = Written([&](OutputStream& out) { saved.Serialize(out); });

    ItemData& loaded = AddItem(2);
    // The version decides how much Deserialize reads, so it has to be set before the call. At 25
    // the record ends 16 bytes earlier than at 26.
    SaveInt(SAVEI_SAVEDATA_VERSION) = 25;
    ReadAll(Bytes::From(bytes.Span(0, bytes.Length() - 16)), [&](InputStream& in) { loaded.Deserialize(in); });
    EXPECT_EQ(loaded.rankBonusSales_, 2);
    // The saved record had 77 here, but that part was cut off, so the field keeps the -1 it had
    // before the load.
    EXPECT_EQ(loaded.saleStartDate_, -1);

    SaveInt(SAVEI_SAVEDATA_VERSION) = 26;
    ReadAll(bytes, [&](InputStream& in) { loaded.Deserialize(in); });
    // Writing the loaded record again and comparing bytes covers every field that is saved,
    // without naming them one by one. A field written but not read back would show as a
    // difference, unless both records happen to hold the same value.
    EXPECT_TRUE(Written([&](OutputStream& out) { loaded.Serialize(out); }).SameElements(bytes));
}

TEST_F(Goods, AnItemOnSaleWhoseLineIsGoneIsSoldInNoShop) {
    ItemData& sold = AddItem(1, ItemData::CATEGORY_ITEM);
    sold.shopSale_ = true;
    sold.saleStartDate_ = sold.saleLastDate_ = -1;
    const Bytes saved = Written([&](OutputStream& out) { sold.Serialize(out); });
    // Empties the slot, as if the item table no longer had a line for this id, while the saved
    // bytes still say that it is on sale.
    App().itemData_[1] = nullptr;

    // As a load makes it, from the number alone, for the record that the save still holds.
    const auto gone = Make<ItemData>(1);
    App().itemData_[1] = gone;
    ReadAll(saved, [&](InputStream& in) { gone->Deserialize(in); });
    EXPECT_TRUE(gone->shopSale_);
    // The record is marked as on sale but has none of the values that a line would give it. The
    // updates and text functions still meet it in the table, so they must cope with those gaps.
    EXPECT_NO_THROW({
        app::UpdateShopSale(true);
        app::UpdateLimitedItems();
        gone->CheckAppearTerm();
        gone->GetExplain();
        gone->GetNumText(1);
    });
    for (int shop = ItemData::SHOP_CAR; shop < ItemData::SHOP_END; shop++) {
        bool isNew = false;
        // A null list asks for the count alone. The loop covers the shops from SHOP_CAR up to, but
        // not including, SHOP_END.
        EXPECT_EQ(app::GetShopItems(shop, isNew, nullptr), 0) << shop;
    }
}

TEST_F(Goods, AKitWaitsForItsResearchWhicheverComesFirstInTheTable) {
    ItemData& kit = AddItem(1, ItemData::CATEGORY_BUILD);
    ItemData& subject = AddItem(2, ItemData::CATEGORY_RESEARCH);
    // The equal script rows are what tie the two records together. The kit has the lower id and
    // runs NewGame first, so the link must come about although its subject has not been set up
    // yet.
    kit.execsScript_ = {{SCR_BUILD, 216}};
    subject.execsScript_ = {{SCR_BUILD, 216}};
    kit.NewGame();
    subject.NewGame();
    kit.AddShopSale(false, 2);
    EXPECT_FALSE(kit.shopSale_);
    // The two pieces are counted even while the kit is held back; only the sale itself waits. The
    // link is kept on the subject and points to the kit.
    EXPECT_EQ(kit.saleNum_, 2);
    EXPECT_EQ(subject.saleLockTo_, &kit);
}

// Lives outside the test because the replacement handler captures nothing and can reach only names
// like this one. The test clears it first, so events of an earlier run do not count.
std::vector<std::pair<int, String>> runEvents;

// The first subject found is explained once: by its name when it has a find script of its own, else in general.
TEST_F(Goods, TheFirstResearchSubjectFoundRunsOneOfTwoEvents) {
    runEvents.clear();
    constexpr int EVENTS = 600;  // Without scripts.
    App().eventData_ = Table<EventData>(EVENTS);
    App().eventNum_ = Array<int>(EVENTS);
    WindowRegistry::GetInstance();  // which installs the runner
    app::ScriptRunner& runner = app::GetScriptRunnerToInstall();
    // The runner is shared, so std::exchange puts in the recorder and keeps the old handler to be
    // put back below. The null form returned means that no window opens.
    const auto events = std::exchange(runner.execEvent, [](int id, const String& args, const Array<int>&) {
        runEvents.emplace_back(id, args);
        return Ref<SubForm>();
    });
    const auto scripts = std::exchange(runner.executeScript, [](const Script&, bool, const String&, const Array<int>&,
                                                                int) { return Ref<SubForm>(); });
    for (const int id : {1, 2, 3}) {
        ItemData& subject = AddItem(id, ItemData::CATEGORY_RESEARCH);
        subject.isShop_ = false;
        // Item 1 has no find script, while 2 and 3 do. Item 3 repeats the case of item 2 and must
        // add no third event.
        if (id > 1) subject.findsScript_ = {{SCR_BUILD, 216}};
        subject.Find(false);
    }
    // Put back before the ASSERT below: a failed ASSERT leaves the test at once, and later tests
    // would then run with the recorder still in place.
    runner.execEvent = events;
    runner.executeScript = scripts;

    ASSERT_EQ(runEvents.size(), 2U);
    EXPECT_EQ(runEvents[0].first, EVENT_FIRST_RESEARCH_FOUND);
    EXPECT_TRUE(runEvents[0].second.IsNull());
    EXPECT_EQ(runEvents[1].first, EVENT_FIRST_RESEARCH_FOUND_SCRIPT);
    EXPECT_EQ(runEvents[1].second, "Item 2");
}

TEST_F(Goods, AClosedShopIsSilentAndRestocksShareOneMessage) {
    ItemData& first = AddItem(1, ItemData::CATEGORY_ITEM, ItemData::FLAG_ARRIVAL);
    ItemData& second = AddItem(2, ItemData::CATEGORY_ITEM, ItemData::FLAG_ARRIVAL);
    first.StartShopSale(true);
    second.StartShopSale(false);
    // The argument of StartShopSale decides the count for these arrival goods: true leaves it at
    // 0, false makes it 1.
    EXPECT_EQ(first.saleNum_, 0);
    EXPECT_EQ(second.saleNum_, 1);
    EXPECT_TRUE(App().popupScriptBuffer_.IsEmpty());

    // Opens the item shop. The same kind of change made no message before this line and makes one
    // after it.
    SaveInt(SAVEI_FLAG) = app::FLAG_ITEMSHOP;
    first.AddShopSale(true, 1);
    EXPECT_TRUE(App().popupScriptBuffer_[0]->message.Contains("Item 1"));
    second.AddShopSale(true, 1);
    // The second restock rewrites the waiting message instead of adding one. The text that named
    // Item 1 becomes a general one, since it now stands for two goods.
    ASSERT_EQ(App().popupScriptBuffer_.Size(), 1);
    EXPECT_EQ(app::GetNoticeText(App().popupScriptBuffer_[0]->message), "商品を入荷しました");
}

TEST_F(Goods, AShopListsSpecialAndNewGoodsFirstAndOnlyThreeSumsOfMoney) {
    for (const int id : {1, 2, 3, 4}) {
        AddItem(id, ItemData::CATEGORY_MONEY).shopSale_ = true;
    }
    AddItem(5, ItemData::CATEGORY_ITEM, ItemData::FLAG_ARRIVAL).shopSale_ = true;  // Sold out
    // Started through StartShopSale, unlike the goods that only have shopSale_ set. This makes
    // item 6 new, so it moves up in the list and sets isNew.
    AddItem(6).StartShopSale(false);
    AddItem(7, ItemData::CATEGORY_SPECIAL).shopSale_ = true;
    AddItem(8);
    // Research data counts what is left to sell even below one; it is not held back for that.
    ItemData& research = AddItem(9, ItemData::CATEGORY_POINT, ItemData::FLAG_ARRIVAL);
    research.execsScript_ = {{0, 0, 5}};
    research.shopSale_ = true;
    research.saleNum_ = -2;

    bool isNew = false;
    const Vector<Ref<DataPack>> list;
    // Nine goods less three: 1 is the fourth sum of money, 5 is sold out and 8 is not on sale. Of
    // the sums the last three in the table stay.
    EXPECT_EQ(app::GetShopItems(ItemData::SHOP_ITEM, isNew, list), 6);
    EXPECT_TRUE(isNew);
    std::vector<std::pair<int, int>> goods;
    for (const Ref<DataPack>& good : list) {
        goods.emplace_back(good->Get<ItemData>()->id_, good->num_);
    }
    EXPECT_EQ(goods, (decltype(goods){{7, 1}, {6, -1}, {2, -1}, {3, -1}, {4, -1}, {9, -2}}));
    EXPECT_EQ(app::GetShopItems(ItemData::SHOP_CAR, isNew, nullptr), 0);
    // The call must reset isNew itself, because the variable still holds true from the item shop.
    EXPECT_FALSE(isNew);
}

TEST_F(Goods, AYearlyPeriodAcrossNewYearCountsItsStartForwardFromThisYear) {
    const auto period = [](int startDay, int lastDay) {
        std::array<int64_t, 2> dates{};
        app::GetTimePeriod(startDay, lastDay, dates[0], dates[1]);
        return dates;
    };
    // The end is the last millisecond of January 5, one before midnight of the 6th, so the last
    // day counts in full.
    const auto winterOf = [](int year) { return std::array{Midnight(year, 12, 20), Midnight(year + 1, 1, 6) - 1}; };
    GoToNoonOf(2026, 12, 25);
    // A day is month times 100 plus day, with the year in front when the period is fixed to one.
    // The start 1220 has no year and takes it from the clock, whether or not the end has one.
    EXPECT_EQ(period(1220, 105), winterOf(2026));
    EXPECT_EQ(period(1220, 20270105), winterOf(2026));
    // Worked out in its own January days, the window starts on the coming December, after its end: off sale.
    GoToNoonOf(2027, 1, 3);
    const std::array afterItsEnd{Midnight(2027, 12, 20), Midnight(2027, 1, 6) - 1};
    EXPECT_EQ(period(1220, 105), afterItsEnd);
    EXPECT_EQ(period(1220, 20270105), afterItsEnd);
    GoToNoonOf(2027, 1, 6);
    // On January 6 the end 105 has passed for this year, so the period moves on to the winter of
    // 2027 to 2028.
    EXPECT_EQ(period(1220, 105), winterOf(2027));
    EXPECT_EQ(period(20251220, 20260105), winterOf(2025));
    // A start of -1 means no period, and both dates come back as -1 even though an end was given.
    EXPECT_THAT(period(-1, 105), ElementsAre(-1, -1));
}

TEST_F(Goods, LimitedGoodsAndLotteriesComeAndGoEveryYear) {
    ItemData& item = AddItem(1);
    item.saleStart_ = 1224;
    item.saleLast_ = 1225;
    item.NewGame();
    const auto lottery =
        Make<LimitedLotteryData>("0\t\t1224\t1225\t500\t-1\t1,100\t3,1,0,5,6,100&2,Ho ho,0,0,0,0\t\t\t0");
    App().limitedLotData_ = {lottery};
    lottery->NewGame();
    // The line gives no name, so the lottery takes that of item 1. In the banner column the &
    // parts one banner from the next, which makes "Ho ho" the text of the second.
    EXPECT_EQ(lottery->name_, "Item 1");
    EXPECT_EQ(lottery->banner_[1].contentsText_, "Ho ho");

    struct Day {
        int year, day;
        bool open, friday;
    };
    // The 25th is checked at noon to show that the last day is still open. The flag for Friday
    // follows the calendar: December 25, 2026 and December 24, 2027 are both Fridays. The 2027
    // case opens the sale again without another NewGame.
    for (const Day day : {Day{2026, 23, false, false}, Day{2026, 25, true, true}, Day{2026, 26, false, false},
                          Day{2027, 24, true, true}}) {
        GoToNoonOf(day.year, 12, day.day);
        app::UpdateLimitedItems();
        app::UpdateLimitedLottery();
        EXPECT_EQ(item.saleNum_, day.open ? 1 : 0) << day.day;
        EXPECT_EQ(lottery->shown_, day.open) << day.day;
        EXPECT_EQ(SaveInt(SAVEI_FRIDAY_TREASURE_LOT), day.friday ? 1 : 0) << day.day;
    }
}

TEST_F(Goods, ASecondUseLengthensAnEffect) {
    AddItem(1).useTime_ = 1000;
    AddItem(2);
    app::AddUsingItem(2);
    app::AddUsingItem(1);
    Clock::Advance(900);
    app::AddUsingItem(1);
    // At the second use 100 of the first 1000 are left, and 1000 more make 1100. After 1099 the
    // effect still runs, and one more millisecond ends it. Had the second use started the time
    // afresh, it would be over by now.
    Clock::Advance(1099);
    app::UpdateUsingItems(true);
    // The one entry left is item 1: the second use lengthened its entry and added no other, and
    // item 2, which was given no time, is already gone.
    EXPECT_EQ(App().usingItems_.Size(), 1);
    Clock::Advance(1);
    app::UpdateUsingItems(true);
    EXPECT_FALSE(app::GetUsingItem(1));
    EXPECT_EQ(App().popupMessages_.Size(), 1);
}

TEST_F(Goods, ElementCodesNameItemsPartsAndKits) {
    App().teamData_ = {Make<TeamData>(0)};
    AddItem(158);
    AddPartsModel({.id = 7});
    AddBody({.id = 5});
    // The first term gives the kind: 1 << 28 is an item, 2 << 28 a part and 3 << 28 a car kit. The
    // last term is the id. The middle term, 3 << 16, reads back as grade 2, so it holds the grade
    // plus one.
    for (const int code : {268435456 + 158, 536870912 + 196608 + 7, 805306368 + 196608 + 5}) {
        EXPECT_EQ(app::PackElements(*app::UnpackElements(code)), code);
    }
    EXPECT_EQ(app::UnpackElements(805306368 + 196608 + 5)->Get<CarKit>()->grade_, 2);
    EXPECT_EQ(app::UnpackElements(536870912 + 7)->Get<Parts>()->grade_, 0);
    // 1073741824 is 4 << 28, one past the last kind used above. Like zero and the negative codes
    // it gives a null result, not an exception.
    for (const int code : {0, -1, -2, 1073741824}) {
        EXPECT_FALSE(app::UnpackElements(code)) << code;
    }

    ItemData& pack = AddItem(1);
    // The money row is no gift and is skipped, which leaves two of the three rows. The last row
    // has no count and comes as one.
    pack.execsScript_ = {{SCR_BILLING_GIFT, 268435456 + 158, 3}, {SCR_MONEY, 5}, {SCR_BILLING_GIFT, 536870912 + 7}};
    const Array<Ref<DataPack>> contents = pack.GetBillingGift();
    ASSERT_EQ(contents.Length(), 2);
    EXPECT_EQ(contents[0]->num_, 3);
    EXPECT_EQ(contents[1]->num_, 1);
}

}  // namespace
}  // namespace game
