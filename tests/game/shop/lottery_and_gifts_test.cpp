// Lottery draws and the windows that hand prizes over, as far as they decide what the team gets.
#include <gmock/gmock.h>

#include "framework/app/canvas.h"
#include "framework/app/touch_component.h"
#include "framework/app/touch_event.h"
#include "framework/render/resource_fixture.h"
#include "game/core/data_pack.h"
#include "game/core/map.h"
#include "game/core/records/car_data.h"
#include "game/core/records/chip_model.h"
#include "game/core/records/limited_lottery_data.h"
#include "game/core/records/lot_data.h"
#include "game/core/records/parts_data.h"
#include "game/core/resources/com.h"
#include "game/core/resources/lottery.h"
#include "game/core/save_slots.h"
#include "game/core/soft_labels.h"
#include "game/core/store.h"
#include "game/screen/form_manager.h"
#include "game/screen/game_view.h"
#include "game/screen/toast.h"
#include "game/shop/flier.h"
#include "game/shop/gift_windows.h"
#include "game/shop/lottery_manager.h"
#include "game/shop/reward_windows.h"
#include "game/staff/economy.h"
#include "game/subwindow/sub_form.h"
#include "game/subwindow/window_registry.h"
#include "game/subwindow/window_types.h"
#include "goods_fixture.h"
#include "support/window_stack.h"

namespace game {
namespace {

// Builds one lottery record as tab-separated columns. The prize count and the ratios vary and the
// rest stays fixed, so a failure can be put down to those two.
String LotteryLine(int prizes, const char* ratios) {
    return Concat("7\tGrand Draw\t2\t50\t", prizes, "\t-1\t", ratios, "\tPrizes.\t0");
}

class Lottery : public Goods {
protected:
    // The base constructor has already made the item and character tables. This adds an empty
    // table of limited lotteries, so no such lottery plays a part unless a test puts one in.
    Lottery() { App().limitedLotData_ = Table<LimitedLotteryData>(0); }

    // isLottery_ lets an item into the draw, and its value sets how heavily it weighs there. The
    // reference stays good as long as the record is in its slot; a second AddItem with the same id
    // replaces it.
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
    // The count is checked as the record is read, so a bad line throws from the constructor and
    // never reaches a draw. 14 is the highest count accepted and 15 the first one refused.
    for (const int prizes : {0, 15, 20}) {
        SCOPED_TRACE(prizes);
        EXPECT_THROW(LotData(LotteryLine(prizes, "0,0,100")), FormatException);
    }
}

TEST_F(Lottery, APrizeOffTheValueScaleIsDrawnOnlyWhenNothingElseIsOnIt) {
    const ItemData& treasure = AddLotteryItem(50, 40);
    const LotData lottery(LotteryLine(1, "0,0,100"));
    // Draws are random, so one success would prove little. While the treasure is the only lottery
    // item, each draw has to fall back on it.
    for (int draw = 0; draw < 20; draw++) {
        EXPECT_TRUE(LotteryManager::MakeLotteryItem(lottery, 0, false)->Holds(treasure));
    }
    const ItemData& plain =
        AddLotteryItem(51, 9);  // Its level weighs far more than the top one, yet not overwhelmingly.
    // The treasure is still in the table but must no longer come up. A hundred draws make it
    // likely that even a small weight left to it would show.
    for (int draw = 0; draw < 100; draw++) {
        EXPECT_TRUE(LotteryManager::MakeLotteryItem(lottery, 0, false)->Holds(plain));
    }
}

TEST_F(Lottery, ALotteryWithNothingToDrawNamesItself) {
    AddLotteryItem(50, 3).rare_ = 1;  // Only premium ropes may win it.
    const LotData lottery(LotteryLine(1, "0,0,100"));
    // Written out instead of using EXPECT_THROW because the message matters as well: it has to
    // name the lottery whose data leaves nothing to draw.
    try {
        LotteryManager::MakeLotteryItem(lottery, 0, false);
        FAIL() << "drew a prize";
    } catch (const InvalidOperationException& error) {
        EXPECT_TRUE(error.Message().Contains("Grand Draw"));
    }
    // The same lottery and item succeed once the second argument is 1, so it was the kind of rope
    // that ruled the item out above, not the item itself.
    EXPECT_TRUE(LotteryManager::MakeLotteryItem(lottery, 1, false)->Holds(*App().itemData_[50]));
}

TEST_F(Lottery, ABoxFallsBouncesWithDustAndOpensOnceItHasLanded) {
    const LotData capsules(LotteryLine(1, "0,0,100"));
    App().lotData_ = Table<LotData>(0);
    App().partsData_ = Table<PartsData>(0);
    App().carData_ = Table<CarData>(0);
    const test::WindowStack application;
    // The fall starts at a height taken from the view, so the size has to be set before the first
    // step.
    GameView::GetInstance().SetSize(240, 400);
    SilenceSounds();
    LotteryManager manager;
    const auto box = Make<LotObject>(LotObject::TYPE_GIFT, LotObject::MODE_WAIT, 100.0f, 7.0f, 0.0f);
    box->data_ = Make<DataPack>(RefOf(AddLotteryItem(50, 3)));
    manager.boxes_.Add(box);

    // The first step leaves the box waiting and the second starts the fall, at 40 below the height
    // of the game view.
    manager.StepBox(*box, 0, capsules);
    EXPECT_EQ(box->mode_, LotObject::MODE_WAIT);
    manager.StepBox(*box, 0, capsules);
    ASSERT_EQ(box->mode_, LotObject::MODE_FALL);
    EXPECT_EQ(ToInt(box->h_), GameView::GetInstance().GetGameHeight() - 40);
    EXPECT_EQ(box->seb_, RESLOTTERY_CAPSULE);

    // The first bounce sends it up at a sixth of its speed, with a puff of dust on each side.
    float speed = 0;
    // Stops at the first bounce, which is the step that adds dust. The check of droped_ keeps the
    // loop from running on if the box should land without any.
    while (manager.effects_.IsEmpty() && !box->droped_) {
        // A step takes one off the speed before it looks for the ground, so the speed at impact is
        // one less than the value seen here. With 30 downwards at impact, the box would go up
        // again at -30 / -6 = 5.
        speed = box->vh_ - 1;
        manager.StepBox(*box, 0, capsules);
    }
    EXPECT_FLOAT_EQ(box->vh_, speed / -6);
    EXPECT_GE(box->h_, 0.0f);
    ASSERT_EQ(manager.effects_.Size(), 2);
    // A second handle to the same array, not a copy: the changes that AgeEffects makes below are
    // read through it.
    const Array<int> left = manager.effects_[0];
    // The puffs start 13 to either side of the box at 100, which gives 87 and 113, and at its own
    // 7 in the other direction.
    EXPECT_EQ(left[LotteryManager::EFFECT_X], 87);
    EXPECT_EQ(left[LotteryManager::EFFECT_Y], 7);
    EXPECT_EQ(left[LotteryManager::EFFECT_VX], -300);
    EXPECT_EQ(manager.effects_[1][LotteryManager::EFFECT_X], 113);

    // Dust drifts a hundredth of its speed, slows by a hundredth, and is gone at its tenth update.
    manager.AgeEffects();
    // 87 - 300 / 100 = 84, and the speed then drops from -300 to -297. The move uses the speed
    // from before the slowing.
    EXPECT_EQ(left[LotteryManager::EFFECT_X], 84);
    EXPECT_EQ(left[LotteryManager::EFFECT_VX], -297);
    // Eight more updates make nine in all, with both puffs still there. The call after the loop is
    // the tenth and removes them.
    for (int update = 1; update < 9; update++) {
        manager.AgeEffects();
    }
    EXPECT_EQ(manager.effects_.Size(), 2);
    manager.AgeEffects();
    EXPECT_TRUE(manager.effects_.IsEmpty());

    // The first box of a batch opens as it lands; a plain prize opens for fifty frames.
    while (!box->droped_) {
        manager.StepBox(*box, 0, capsules);
    }
    EXPECT_EQ(box->vh_, 0.0f);
    ASSERT_EQ(box->mode_, LotObject::MODE_OPEN);
    // 49 steps leave the batch unopened and the fiftieth completes it. The step that landed the
    // box only switched it to opening and does not count among the fifty.
    for (int frame = 1; frame < 50; frame++) {
        manager.StepBox(*box, 0, capsules);
    }
    EXPECT_FALSE(manager.IsBatchOpened());
    manager.StepBox(*box, 0, capsules);
    EXPECT_TRUE(manager.IsBatchOpened());
}

TEST_F(Lottery, TheResultsOfALaterDrawWaitForTheirOwnList) {
    App().lotData_ = Table<LotData>(0);
    App().partsData_ = Table<PartsData>(0);
    App().carData_ = Table<CarData>(0);
    const test::WindowStack application;
    SilenceSounds();
    const auto window = Make<SubForm>(TYPE_LOTTERY);
    window->State<FlierState>().lotMan_ = Make<LotteryManager>();
    window->mode_ = LotteryManager::MODE_CLOSE;
    window->switch1_ = true;  // The list of the results that are closing was shown.
    // The closing takes several updates, so the loop runs until the window leaves that mode by
    // itself. On the way it has to clear switch1_, or the next results would count as already
    // shown.
    while (window->mode_ == LotteryManager::MODE_CLOSE) {
        test::WindowStack::Update(*window);
    }
    ASSERT_EQ(window->mode_, LotteryManager::MODE_SELECT_COUNT);

    // The boxes of the next draw have opened; a tap comes before their list has been drawn.
    window->mode_ = LotteryManager::MODE_FINISH;
    window->frame_ = 0;
    // KeyClick only queues the key; DecideKeyState makes it the key state that the next update
    // sees.
    Canvas::GetInstance().KeyClick(Canvas::KEY_SELECT);
    Canvas::GetInstance().DecideKeyState();
    test::WindowStack::Update(*window);
    // The tap must have no effect. If it were taken, the team would get its prizes without having
    // seen the list of them.
    EXPECT_EQ(window->mode_, LotteryManager::MODE_FINISH);
}

TEST_F(Lottery, TheFadeInIsDrawnFrameByFrameAndTheWindowYieldsToTheFacilitiesItAnnounces) {
    App().lotData_ = Table<LotData>(0);
    App().partsData_ = Table<PartsData>(0);
    App().carData_ = Table<CarData>(0);
    const test::WindowStack application;
    SilenceSounds();
    const auto window = Make<SubForm>(TYPE_LOTTERY);
    window->State<FlierState>().lotMan_ = Make<LotteryManager>();
    // Each update of the fade-in but its last lets the frame be drawn; the last one ends the frame's updates.
    for (int update = 1; update < 15; update++) {
        ASSERT_TRUE(test::WindowStack::Update(*window)) << update;
        ASSERT_EQ(window->mode_, LotteryManager::MODE_FADE_IN);
    }
    EXPECT_FALSE(test::WindowStack::Update(*window));
    EXPECT_EQ(window->mode_, LotteryManager::MODE_SELECT_CATEGORY);

    // The OK of the results: a facility among the prizes is announced above the window, which then stops for the
    // frame; without one the window goes on to the next batch and its update to the end of the frame.
    App().chipModels_ = Table<ChipModel>(4);
    App().chipModels_[3] = Make<ChipModel>(3);
    ItemData& facility = AddItem(12, ItemData::CATEGORY_BUILD);
    // The second number picks the chip model, so the 3 here has to match the record put in slot 3
    // above.
    facility.execsScript_ = {{0, 3}};
    LotteryManager& manager = *window->State<FlierState>().lotMan_;
    for (const bool withFacility : {false, true}) {
        SCOPED_TRACE(withFacility);
        const auto box = Make<LotObject>(LotObject::TYPE_GIFT, LotObject::MODE_OPENED, 0.0f, 0.0f, 0.0f);
        // Slot 0 of the item table was never filled, so the pack without a facility holds no item
        // at all.
        box->data_ = Make<DataPack>(withFacility ? App().itemData_[12] : App().itemData_[0]);
        manager.boxes_ = {box};
        // boxes_ is the batch on show and boxBuffer_ the list of batches. Both hold the same box,
        // so this single batch is also the last one.
        manager.boxBuffer_ = {{box}};
        window->mode_ = LotteryManager::MODE_FINISH;
        // A frame past zero and switch1_ set stand for a list that has already been drawn, so this
        // time the key is accepted.
        window->frame_ = 1;
        window->switch1_ = true;
        Canvas::GetInstance().KeyClick(Canvas::KEY_SELECT);
        Canvas::GetInstance().DecideKeyState();
        // Both rounds reach MODE_DECIDE. Only the return value tells them apart: false when the
        // announcement has taken over the frame, true when the update ran to its end.
        EXPECT_EQ(test::WindowStack::Update(*window), !withFacility);
        EXPECT_EQ(window->mode_, LotteryManager::MODE_DECIDE);
        Canvas::GetInstance().DecideKeyState();  // The key comes up again.
    }
}

TEST_F(Lottery, TheFlierPagesBackOrForwardButNeverBothInOneUpdate) {
    App().lotData_ = Table<LotData>(0);
    const test::WindowStack application;
    const auto window = Make<SubForm>(TYPE_LOTTERY);
    LotteryManager& manager = *(window->State<FlierState>().lotMan_ = Make<LotteryManager>());
    // Empty packs are enough, because the test compares which pack is featured and not what it
    // holds.
    for (int i = 0; i < 3; i++)
        manager.limitedLotteries_.Add(Make<DataPack>());
    window->mode_ = LotteryManager::MODE_SELECT_CATEGORY;
    struct Case {
        std::vector<int> keys;
        int featured;
    };
    // With both keys down the page goes back to 0 and the forward key is ignored. If both were
    // handled in turn, they would cancel out and leave the middle page.
    for (const auto& [keys, featured] : {Case{{Canvas::KEY_USER2}, 0}, Case{{Canvas::KEY_USER3}, 2},
                                         Case{{Canvas::KEY_USER2, Canvas::KEY_USER3}, 0}}) {
        // Starts from the middle page in each case, so there is room to move either way.
        manager.limitedLottery_ = manager.limitedLotteries_[1];
        for (const int key : keys)
            Canvas::GetInstance().KeyClick(key);
        Canvas::GetInstance().DecideKeyState();
        test::WindowStack::Update(*window);
        EXPECT_EQ(manager.limitedLottery_, manager.limitedLotteries_[featured]) << keys.size() << " keys";
        // Lets the keys come up again, or those of this case would still be down in the next one.
        Canvas::GetInstance().DecideKeyState();
    }
}

TEST_F(Lottery, ALimitedSaleOpensTheShopOfItsItem) {
    const test::WindowStack application({TYPE_GARAGE_LIST, TYPE_CAR_SHOP, TYPE_ITEM_SHOP, TYPE_TREASURE_SHOP});
    const auto window = test::WindowStack::Open(Make<SubForm>(TYPE_GARAGE_LIST));
    const auto banner = Make<TouchComponent>();
    banner->id = GameView::ID_LIMITED_SALE;
    banner->value = 5;
    // saleShop_ alone decides which window opens. AddItem makes a new record for id 5 in each
    // round, so the check further down compares with the one in the table at that time.
    for (const auto& [shop, type] : {std::pair{0, TYPE_CAR_SHOP}, {1, TYPE_ITEM_SHOP}, {2, TYPE_TREASURE_SHOP}}) {
        AddItem(5).saleShop_ = shop;
        TouchEvent tap(TouchEvent::TYPE_CLICK, banner);
        window->OnTouchEvent(tap);
        // Opening and closing a window are only requests until this runs. Without it the top form
        // would still be the garage list here, and the popped shop would still be in the stack in
        // the next round.
        FormManager::GetInstance().ExecuteInitAndFinish();
        const Ref<SubForm> top = As<SubForm>(FormManager::GetInstance().GetTopForm());
        ASSERT_TRUE(top) << shop;
        EXPECT_EQ(top->type_, type);
        EXPECT_EQ(top->itemData_, App().itemData_[5]);
        top->Pop();
        FormManager::GetInstance().ExecuteInitAndFinish();
    }
    // The three shops are all there is: an item of none of them has no window to open.
    AddItem(5).saleShop_ = ItemData::SHOP_FREE;
    TouchEvent tap(TouchEvent::TYPE_CLICK, banner);
    EXPECT_ANY_THROW(window->OnTouchEvent(tap));
}

TEST_F(Lottery, PresentsOfOneItemShowAsOneRowAndArriveWhole) {
    ItemData& drink = AddItem(60, ItemData::CATEGORY_ITEM);
    ItemData& flowers = AddItem(61, ItemData::CATEGORY_ITEM);
    Vector<AudienceGift> gifts;
    gifts.Add({3, Make<DataPack>(RefOf(drink))->SetOption(2)});
    gifts.Add({3, Make<DataPack>(RefOf(drink))->SetOption(3)});
    gifts.Add({4, Make<DataPack>(RefOf(drink))->SetOption(1)});
    gifts.Add({3, Make<DataPack>(RefOf(flowers))->SetOption(1, 1)});

    // Presents join into one row only when both the character and the item agree. Character 3 gets
    // 2 + 3 = 5 drinks in one row, while the single drink for character 4 keeps its own.
    const std::vector<PrizeRow> rows = GroupGifts(gifts);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].character, 3);
    EXPECT_EQ(rows[0].pack->opt_[0], 5);
    EXPECT_EQ(rows[1].pack->opt_[0], 1);
    EXPECT_EQ(rows[2].pack->opt_[1], 1);  // The mark of a special present stays.
    // Grouping must sum into packs of its own. The gifts themselves are stored below, so a sum of
    // 5 written back into the first one would give 5 + 3 + 1 = 9 drinks instead of 6.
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
    // Takes the options away altogether, which is not the same as a count of zero. Every reader of
    // the count has to treat the missing array as one, and both ways of handing the item over go
    // through that here.
    delivery->opt_ = nullptr;
    EXPECT_EQ(GetGiftCount(*delivery), 1);
    StoreReward(*delivery);
    EXPECT_EQ(drink.GetStock(), 1);
    HandOver(*delivery);
    EXPECT_EQ(drink.GetStock(), 2);
}

TEST_F(Lottery, TheSpoilsCountAThingThatIsNoItemWithoutSeparators) {
    App().partsData_ = Table<PartsData>(8);
    const auto model = Make<PartsData>(7);
    model->name_ = "Slick";
    App().partsData_[7] = model;
    const Ref<DataPack> prize = Make<DataPack>(Make<Parts>(model, nullptr));
    // Wraps a part, not an item, so the text cannot take its number format from an item. A count
    // of 1200 is the size at which a separator would show.
    prize->SetOption(1200);
    const auto window = Make<SubForm>(TYPE_MATCH_GIFT);
    window->packList_ = {prize};
    // The label is compared as UTF-8 because the matcher looks for the text within a standard
    // string.
    EXPECT_THAT(GetSpoilsText(*window).Utf8(), testing::HasSubstr(LT("<0>個", "1200").Utf8()));
}

TEST_F(Lottery, FuelThatTheTanksCannotHoldIsToldOfAndTheRestGoesIn) {
    App().mapFactory_ = Make<Map>("", true);  // The factory's own tanks only.
    ItemData& fuel = AddItem(ItemData::ID_FUEL, ItemData::CATEGORY_FUEL);
    // Read after the factory map is in place, since the tanks on that map make up the limit.
    const int max = app::GetFuelMax();
    // The amount set next is max - 30, so a smaller limit would make it zero or negative and spoil
    // the sums below.
    ASSERT_GT(max, 30);
    SaveInt(SAVEI_FACTORY_FUEL) = max - 30;
    // The messages are static and outlive a test, so they are cleared before the first delivery
    // and again at the end.
    Toast::Clear();
    StoreReward(*Make<DataPack>(RefOf(fuel))->SetOption(20));
    EXPECT_EQ(app::GetFuel(), max - 10);
    EXPECT_TRUE(Toast::messages_.empty()) << "all of it fitted";
    // 30 free less the 20 just stored leaves 10. Of these 25 units 10 go in and 15 are left over,
    // and the message gives that 15, not the whole delivery.
    StoreReward(*Make<DataPack>(RefOf(fuel))->SetOption(25));
    EXPECT_EQ(app::GetFuel(), max);
    ASSERT_EQ(Toast::messages_.size(), 1u);
    // The tab parts the two arguments: the name goes into <0> and the amount, in the item's own
    // number format, into <1>.
    EXPECT_EQ(Toast::messages_[0].Message,
              LT("<0><1>はタンクに入りきりませんでした", Concat(fuel.name_, "\t", fuel.GetNumText(15))));
    Toast::Clear();
}

// A gift window that hands over fuel says, as the rewards do, what the tanks could not hold.
TEST_F(Lottery, AGiftOfFuelThatOverfillsTheTanksTellsOfTheRest) {
    App().mapFactory_ = Make<Map>("", true);
    ItemData& fuel = AddItem(ItemData::ID_FUEL, ItemData::CATEGORY_FUEL);
    SaveInt(SAVEI_FACTORY_FUEL) = app::GetFuelMax() - 5;
    Toast::Clear();
    // With room for 5, a gift of 12 leaves 7 over. It goes through HandOver, not StoreReward, so
    // the two must agree on filling up and on the message.
    HandOver(*Make<DataPack>(RefOf(fuel))->SetOption(12));
    EXPECT_EQ(app::GetFuel(), app::GetFuelMax());
    ASSERT_EQ(Toast::messages_.size(), 1u);
    EXPECT_EQ(Toast::messages_[0].Message,
              LT("<0><1>はタンクに入りきりませんでした", Concat(fuel.name_, "\t", fuel.GetNumText(7))));
    Toast::Clear();
}

// The delivery report hands its fuel over as it closes, and tells of what the tanks could not hold.
TEST_F(Lottery, ADeliveryThatOverfillsTheTanksTellsOfTheRest) {
    const test::WindowStack windows;
    SilenceSounds();
    App().resCom_ = Make<ResourceManager>();
    // Just the one picture this window draws is filled in. The array has to reach as far as its
    // index, and the other slots stay null.
    App().resCom_->seb = Array<Ref<Seb>>(RESCOM_PUSH + 1);
    App().resCom_->seb[RESCOM_PUSH] = Make<Seb>(test::SebFile(1, {}));  // The next mark.
    App().mapFactory_ = Make<Map>("", true);
    ItemData& fuel = AddItem(ItemData::ID_FUEL, ItemData::CATEGORY_FUEL);
    SaveInt(SAVEI_FACTORY_FUEL) = app::GetFuelMax() - 5;
    Toast::Clear();
    const auto report = Make<SubForm>(TYPE_RECEIVED_MARKET);
    report->data_ = Make<DataPack>(RefOf(fuel))->SetOption(12);
    test::WindowStack::Open(report);
    // Two presses carry the report through to its close, and the fuel is counted after that.
    // KeyClickImmediate acts at once, so no DecideKeyState is needed before the update.
    for (int press = 0; press < 2; press++) {
        Canvas::GetInstance().KeyClickImmediate(Canvas::KEY_SELECT);
        test::WindowStack::Update(*report);
    }
    EXPECT_EQ(app::GetFuel(), app::GetFuelMax());
    ASSERT_EQ(Toast::messages_.size(), 1u);
    EXPECT_EQ(Toast::messages_[0].Message,
              LT("<0><1>はタンクに入りきりませんでした", Concat(fuel.name_, "\t", fuel.GetNumText(7))));
    Toast::Clear();
}

/// The lottery's soft labels go while a job runs, not once it has ended with its result waiting; the right one goes
/// as well outside the steps of choosing and drawing.
TEST_F(Lottery, TheSoftLabelsGoOnlyWhileAJobRuns) {
    const WindowRegistry::SoftLabelRule rule = WindowRegistry::GetInstance().GetWindow(TYPE_LOTTERY).softLabels;
    // Calling an empty rule would end the whole test program, so the test stops here if the
    // lottery has none.
    ASSERT_TRUE(rule);
    struct Case {
        int state;
        int mode;
        SoftLabels shown;
    };
    const SoftLabels table{SOFT_KETTEI, SOFT_MODORU};
    // MODE_RUN is still inside the steps that keep the right label and MODE_RUN + 1 is the first
    // one past them, while 0 lies before them. A running job clears both labels even in a mode
    // that would otherwise show them.
    const Case cases[] = {
        {SubForm::THSTATE_NONE, LotteryManager::MODE_SELECT_CATEGORY, table},
        {SubForm::THSTATE_NONE, LotteryManager::MODE_RUN, table},
        {SubForm::THSTATE_RUN, LotteryManager::MODE_RUN, {SOFT_NONE, SOFT_NONE}},
        {SubForm::THSTATE_OK, LotteryManager::MODE_RUN, table},
        {SubForm::THSTATE_NG, LotteryManager::MODE_SELECT_CATEGORY, table},
        {SubForm::THSTATE_NONE, 0, {SOFT_KETTEI, SOFT_NONE}},
        {SubForm::THSTATE_OK, LotteryManager::MODE_RUN + 1, {SOFT_KETTEI, SOFT_NONE}},
    };
    SubForm lottery(TYPE_LOTTERY);
    for (const Case& c : cases) {
        lottery.thState_ = c.state;
        lottery.mode_ = c.mode;
        // The rule changes the labels in place, so each case starts again from the full pair.
        SoftLabels labels = table;
        rule(lottery, labels);
        EXPECT_EQ(labels, c.shown) << "job state " << c.state << ", step " << c.mode;
    }
}

}  // namespace
}  // namespace game
