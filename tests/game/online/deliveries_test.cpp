// The medal wallet and the queue of deliveries, fed with what a server may send.
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <optional>

#include "framework/base/byte_array_output_stream.h"
#include "framework/io/stream_util.h"
#include "game/core/app_data.h"
#include "game/core/car_kit.h"
#include "game/core/data_pack.h"
#include "game/core/records/character.h"
#include "game/core/records/event_data.h"
#include "game/core/records/item_data.h"
#include "game/core/records/team_data.h"
#include "game/core/script_codes.h"
#include "game/core/store.h"
#include "game/online/apply_task.h"
#include "game/online/local_day.h"
#include "game/online/my_billing.h"
#include "game/online/my_coin.h"
#include "game/staff/economy.h"
#include "runtime/clock.h"
#include "support/config_scope.h"
#include "support/game_state.h"

namespace game {
namespace {

using Deliveries = test::GameState;

/// Leaves the catalogue empty, as the game has it.
struct Wallet : testing::Test {
    // Purchase writes to the catalogue of the shared MyBilling instance, so entries left there
    // would be found by whichever test runs next.
    ~Wallet() override { MyBilling::GetInstance().SetItems({}); }
};

/// An entry of the catalogue, which the catalogue holds from now on at its id.
Ref<BillingItem> Purchase(int flag, int id = 0, const String& orderId = String()) {
    // The catalogue is looked up by position, so the array is made just long enough to hold the
    // entry at its id: id 2 gives three places, with 0 and 1 left null. Each call replaces the
    // whole catalogue, and an entry made earlier is then no longer listed.
    const auto item = Make<BillingItem>();
    item->id = id;
    item->flag = flag;
    item->orderId = orderId;
    Array<Ref<BillingItem>> catalogue(id + 1);
    catalogue[id] = item;
    MyBilling::GetInstance().SetItems(catalogue);
    return item;
}

/// Runs the queue as a screen would, with a game on or off, and holds "pack_1" as if its report window stayed open.
struct Queue : BillingManager {
    bool CheckPlayingGame() override { return playing; }
    // Every attempt is noted before anything else, so runs shows the order of execution and any
    // repeat. For "pack_1" the base is not called at all: the gift is not applied, and the true
    // returned keeps the task in the queue.
    bool ExecuteApplyTask(Ref<ApplyTask> task) override {
        runs.push_back(task->gift_);
        return task->gift_ == "pack_1" || BillingManager::ExecuteApplyTask(task);
    }

    bool playing = false;
    std::vector<String> runs;
};

TEST_F(Wallet, TheBaseFindsTheWalletOnlyOnceItIsMade) {
    // An earlier test may have made the shared wallet, so it is discarded before looking for none.
    // The lookup through CoinManager must not make one itself; only MyCoin::GetInstance does.
    MyCoin::Discard();
    EXPECT_FALSE(CoinManager::GetInstance());
    MyCoin& wallet = MyCoin::GetInstance();
    EXPECT_EQ(CoinManager::GetInstance().Get(), &wallet);
    EXPECT_EQ(&MyCoin::GetInstance(), &wallet);
    MyCoin::Discard();
}

TEST_F(Wallet, NoGiftTakesTheBalancePastTheLargestNumber) {
    // Both ways of adding are tried, since a free gift and a purchase go through different
    // overloads. INT_MAX - 5 plus 100 would overflow by 95, so the balance and the logged balance
    // must both stop at INT_MAX.
    for (const bool purchased : {false, true}) {
        MyCoin wallet;
        wallet.AddCoin(INT_MAX - 5, MyCoin::LOGTYPE_ETC, Array<int>(0));
        if (purchased) {
            wallet.AddCoin(100, Purchase(0), MyCoin::LOGTYPE_SHOP, Array<int>(0));
        } else {
            wallet.AddCoin(100, MyCoin::LOGTYPE_ETC, Array<int>(0));
        }
        EXPECT_EQ(wallet.GetCoin(), INT_MAX) << purchased;
        EXPECT_EQ(wallet.GetLog().back().After, INT_MAX) << purchased;
    }
}

/// A game blob of the wallet with the given parcels, null where there is none, and no log.
Bytes WalletBlob(const std::vector<std::optional<CoinSet>>& parcels) {
    // A flag goes before each parcel, and a missing parcel is that flag alone, set to false. The
    // count still includes it, so the reader must go through as many flags as the count says.
    ByteArrayOutputStream os;
    StreamUtil::WriteInt(os, 0);
    StreamUtil::WriteInt(os, static_cast<int>(parcels.size()));
    for (const std::optional<CoinSet>& parcel : parcels) {
        StreamUtil::WriteBoolean(os, parcel.has_value());
        if (parcel) parcel->Serialize(os);
    }
    StreamUtil::WriteInt(os, 0);
    StreamUtil::WriteInt(os, 0);
    return os.ToByteArray();
}

TEST_F(Wallet, ASavedWalletNeedsItsFreeParcelAndLeavesOutMissingOnes) {
    const test::ConfigScope released;
    const CoinSet free{.Num = 7};
    MyCoin wallet;
    // Of three places the middle one is empty, so two parcels remain and the balance is 7 + 5 =
    // 12. The first place is the free parcel.
    wallet.LoadGame(WalletBlob({free, std::nullopt, CoinSet{.ItemId = 3, .Num = 5}}));
    ASSERT_EQ(wallet.GetCoinList().size(), 2u);
    EXPECT_EQ(wallet.GetFreeCoin(), 7);
    EXPECT_EQ(wallet.GetCoin(), 12);

    // The same blob without parcels is refused with an exception while DEBUG is off, and accepted
    // once it is on. The wallet then holds a single new free parcel, and the 12 medals loaded
    // before are gone.
    EXPECT_THROW(wallet.LoadGame(WalletBlob({})), IOException) << "a wallet without its free parcel";
    Config::DEBUG = true;
    wallet.LoadGame(WalletBlob({}));
    ASSERT_EQ(wallet.GetCoinList().size(), 1u) << "the debug build starts the wallet afresh";
    // The new parcel has to be usable as well: 4 medals added to it give a free balance of exactly
    // 4.
    wallet.AddCoin(4, MyCoin::LOGTYPE_ETC, Array<int>(0));
    EXPECT_EQ(wallet.GetFreeCoin(), 4);
}

TEST_F(Wallet, PurchasedMedalsThatExpireFirstAreSpentFirstAndAllSurviveTheSave) {
    MyCoin wallet;
    wallet.AddCoin(10, MyCoin::LOGTYPE_ETC, Array<int>(0));
    // The term is read from the wallet when a purchase is added, so changing it between the two
    // purchases gives parcel 1 a term of 30 days and parcel 2 one of 10.
    wallet.EXPIRE_DAYS = 30;
    wallet.AddCoin(5, Purchase(BillingItem::FLAG_CONSUME), MyCoin::LOGTYPE_SHOP, Array<int>(0));
    wallet.EXPIRE_DAYS = 10;
    wallet.AddCoin(5, Purchase(BillingItem::FLAG_CONSUME), MyCoin::LOGTYPE_SHOP, Array<int>(0));

    // The 3 medals come from parcel 2, which expires first, and leave 2 of its 5. The next 9 take
    // those 2, then the 5 of parcel 1, and only the last 2 from the free parcel, which goes from
    // 10 to 8.
    wallet.UseCoin(3, MyCoin::LOGTYPE_GAME, Array<int>(0));
    EXPECT_EQ(wallet.GetCoinList()[2].Num, 2);
    wallet.UseCoin(9, MyCoin::LOGTYPE_GAME, Array<int>(0));
    EXPECT_EQ(wallet.GetFreeCoin(), 8);
    EXPECT_EQ(wallet.GetPayCoin(), 0);

    // The two purchased parcels are empty by now, yet they are saved and read back with their
    // places and terms, so the list still has three entries.
    MyCoin loaded;
    loaded.LoadGame(wallet.WriteGame());
    ASSERT_EQ(loaded.GetCoinList().size(), 3u);
    EXPECT_EQ(loaded.GetCoinList()[1].RemainDays, 30);
    EXPECT_EQ(loaded.GetLog().size(), wallet.GetLog().size());
    EXPECT_EQ(loaded.GetCoin(), 8);
}

// A parcel takes its order reference and its term from the catalogue's entry of the same id, and none without one.
TEST_F(Wallet, APurchasedParcelTakesItsOrderAndTermFromTheCatalogue) {
    MyCoin wallet;
    wallet.EXPIRE_DAYS = 30;
    // The catalogue now has three places, with this entry at 2. The next purchase has id 4, which
    // lies past its end, so its parcel gets neither the order nor the term, although the item
    // itself carries an order reference. Its 5 medals count all the same.
    const Ref<BillingItem> listed = Purchase(BillingItem::FLAG_CONSUME, 2, "order-7");
    wallet.AddCoin(5, listed, MyCoin::LOGTYPE_SHOP, Array<int>(0));
    const auto unlisted = Make<BillingItem>();
    unlisted->id = 4;
    unlisted->flag = BillingItem::FLAG_CONSUME;
    unlisted->orderId = "order-8";
    wallet.AddCoin(5, unlisted, MyCoin::LOGTYPE_SHOP, Array<int>(0));
    ASSERT_EQ(wallet.GetCoinList().size(), 3u);
    EXPECT_EQ(wallet.GetCoinList()[1].OrderId, "order-7");
    EXPECT_EQ(wallet.GetCoinList()[1].RemainDays, 30);
    EXPECT_TRUE(wallet.GetCoinList()[2].OrderId.IsNull());
    EXPECT_EQ(wallet.GetCoinList()[2].RemainDays, CoinSet::NEVER);
    EXPECT_EQ(wallet.GetCoin(), 10);
}

TEST_F(Wallet, PurchasedMedalsExpireByCalendarDaysCountedWhenTheGameIsLoaded) {
    const int64_t midnight = GetLocalMidnight(1'775'000'000'000);
    // The clock is shared by the whole program, so real time is brought back however the test is
    // left.
    const Finally realTime([] { Clock::UseReal(); });
    // The clock must be set before the load, because the days left are worked out while the blob
    // is read. Each call fills a wallet of its own, so the same blob can be tried at several
    // times.
    const auto loadAt = [](const Bytes& blob, int64_t now) {
        Clock::UseVirtual(now);
        auto loaded = std::make_unique<MyCoin>();
        loaded->EXPIRE_DAYS = 180;
        loaded->LoadGame(blob);
        return loaded;
    };
    // The purchase falls one minute before the end of the day. Loaded two minutes later, on the
    // next calendar day, the parcel has already lost a whole day, 180 to 179, where counting in
    // spans of 24 hours would still give 180.
    Clock::UseVirtual(midnight + DAY_MILLIS - 60'000);
    MyCoin wallet;
    wallet.EXPIRE_DAYS = 180;
    wallet.AddCoin(10, MyCoin::LOGTYPE_ETC, Array<int>(0));
    wallet.AddCoin(5, Purchase(BillingItem::FLAG_CONSUME), MyCoin::LOGTYPE_SHOP, Array<int>(0));
    const Bytes blob = wallet.WriteGame();

    EXPECT_EQ(loadAt(blob, midnight + DAY_MILLIS + 60'000)->GetCoinList()[1].RemainDays, 179);
    // Five days before the purchase the count stays at 180 and does not grow to 185.
    EXPECT_EQ(loadAt(blob, midnight - 5 * DAY_MILLIS)->GetCoinList()[1].RemainDays, 180) << "a clock set back";

    // After 181 days the term is overrun by one day. The days left stop at 0 instead of going
    // negative, and the parcel stays in the list, marked as expired and left out of the balance.
    const auto expired = loadAt(blob, midnight + 181 * DAY_MILLIS);
    EXPECT_TRUE(expired->GetCoinList()[1].Expiration);
    EXPECT_EQ(expired->GetCoinList()[1].RemainDays, 0);
    EXPECT_EQ(expired->GetCoin(), 10);
    // Asking for 12 with only 10 to spend takes the balance to 0 and does not draw the missing 2
    // from the expired parcel.
    expired->UseCoin(12, MyCoin::LOGTYPE_GAME, Array<int>(0));
    EXPECT_EQ(expired->GetCoinList()[1].Num, 5) << "never spent";
    EXPECT_EQ(expired->GetLog().back().Before, 10);
    EXPECT_EQ(expired->GetLog().back().After, 0);
    // A further save and load must neither revive the expired parcel nor lose its 5 medals.
    const auto reloaded = loadAt(expired->WriteGame(), midnight + 182 * DAY_MILLIS);
    EXPECT_TRUE(reloaded->GetCoinList()[1].Expiration);
    EXPECT_EQ(reloaded->GetCoinList()[1].Num, 5);
}

TEST_F(Deliveries, GiftsWaitForAGameAndRunOnceWhileOtherTasksRunAtOnceAndAllSurviveTheSaves) {
    MyBilling& billing = MyBilling::GetInstance();
    const Array<Ref<BillingItem>> catalogue = billing.GetItems();
    // The tests of this group share one MyBilling, so the catalogue found at the start is put back
    // at the end.
    const Finally restore([&] { billing.SetItems(catalogue); });
    const Ref<BillingItem> purchase = Purchase(0);
    billing.SetItems({purchase});

    Queue queue;
    // The second argument decides about duplicates: with false an equal task that is already
    // waiting is refused, with true it is queued again. This leaves three gifts in the game's
    // list, "medal_100" twice and "pack_1", and the cancelled purchase in the other.
    EXPECT_TRUE(queue.AddApplyTask(Make<ApplyTask>("medal_100"), false));
    EXPECT_FALSE(queue.AddApplyTask(Make<ApplyTask>("medal_100"), false));
    EXPECT_TRUE(queue.AddApplyTask(Make<ApplyTask>("medal_100"), true));
    EXPECT_TRUE(queue.AddApplyTask(Make<ApplyTask>("pack_1"), false));
    EXPECT_TRUE(queue.AddApplyTask(Make<ApplyTask>(purchase, ApplyTask::TYPE_CANCEL, false), false));

    Queue restarted;
    // The queue is saved in two parts, and both must be read back before the two lists are
    // compared. Type and notice are checked besides Equals, so that the comparison does not rest
    // on Equals alone.
    restarted.Load(queue.Write());
    restarted.LoadGame(queue.WriteGame());
    for (const bool game : {false, true}) {
        const Vector<Ref<ApplyTask>> written = queue.GetApplyTaskList(game);
        const Vector<Ref<ApplyTask>> read = restarted.GetApplyTaskList(game);
        ASSERT_EQ(read.Size(), written.Size()) << game;
        for (int i = 0; i < read.Size(); i++) {
            EXPECT_TRUE(read[i]->Equals(*written[i])) << written[i]->gift_;
            EXPECT_EQ(read[i]->type_, written[i]->type_) << written[i]->gift_;
            EXPECT_EQ(read[i]->notice_, written[i]->notice_) << written[i]->gift_;
        }
    }

    // A task with neither an entry nor a gift is queued as asked, and dropped when the queue is read back.
    Queue empty;
    EXPECT_TRUE(empty.AddApplyTask(Make<ApplyTask>(), false));
    EXPECT_EQ(empty.GetApplyTaskList(false).Size(), 1);
    Queue emptyRead;
    emptyRead.Load(empty.Write());
    EXPECT_EQ(emptyRead.GetApplyTaskList(false).Size(), 0);

    // On the title screen only the purchase runs; in a game every gift runs once, and the one whose window is open
    // waits for it.
    queue.UpdateApplyTask(true);
    // The purchase has no gift, so its run is noted as an empty string. The three gifts stay
    // queued for as long as no game is on.
    EXPECT_EQ(queue.runs, std::vector<String>{""});
    EXPECT_EQ(queue.GetApplyTaskList(true).Size(), 3);
    queue.playing = true;
    // The second update must run nothing again. The medals have left the queue, and "pack_1" is
    // still in it but has already been started, so it appears once in runs and is the one task
    // left.
    queue.UpdateApplyTask(true);
    queue.UpdateApplyTask(true);
    EXPECT_EQ(queue.runs, (std::vector<String>{"", "medal_100", "medal_100", "pack_1"}));
    ASSERT_EQ(queue.GetApplyTaskList(true).Size(), 1);
    EXPECT_EQ(queue.GetApplyTaskList(false).Size(), 0);
}

TEST_F(Deliveries, AProductGiftReadsItsTypeValueBonusAndName) {
    const struct {
        const char* gift;
        const char* type;
        int value;
        int bonus;
        const char* name;
    } cases[] = {
        {"medal_100x20", "medal", 100, 20, nullptr},
        {"medal_100", "medal", 100, 0, nullptr},
        {"ad_off", "ad", 0, 0, nullptr},
        {"ad_on", "ad", 1, 0, nullptr},
        {"pack_3,Spring set", "pack", 3, 0, "Spring set"},
    };
    // The type is the part before the underscore, the value follows it, and the bonus comes after
    // the "x". For "ad" the words off and on read as 0 and 1. An index without a value gives 0, as
    // 2 does for each gift here. A null name in the table means that the name is not checked.
    for (const auto& c : cases) {
        const ApplyTask task(c.gift);
        EXPECT_EQ(task.provisionType_, c.type) << c.gift;
        EXPECT_EQ(task.GetProvisionValue(0), c.value) << c.gift;
        EXPECT_EQ(task.GetProvisionValue(1), c.bonus) << c.gift;
        EXPECT_EQ(task.GetProvisionValue(2), 0) << c.gift;
        if (c.name) {
            EXPECT_EQ(task.name_, c.name);
        }
        EXPECT_TRUE(task.IsGameApply() && !task.IsGiftScript()) << c.gift;
    }
    // A leading "@" makes a gift a script, while a tab separates the speaker's id from the words
    // to be said.
    EXPECT_TRUE(ApplyTask("@3,5").IsGiftScript());
    const ApplyTask talk("2\tWell done");
    EXPECT_EQ(talk.talkCharaId_, 2);
    EXPECT_EQ(talk.talkText_, "Well done");

    MyBilling& billing = MyBilling::GetInstance();
    const int before = app::GetMedal();
    // The equal gift is refused once and then accepted on request, so two are paid, each with 100
    // medals and a bonus of 20, which makes 240 in all.
    EXPECT_TRUE(billing.AddApplyTask(Make<ApplyTask>("medal_100x20"), false));
    EXPECT_FALSE(billing.AddApplyTask(Make<ApplyTask>("medal_100x20"), false));
    EXPECT_TRUE(billing.AddApplyTask(Make<ApplyTask>("medal_100x20"), true));
    for (const Ref<ApplyTask>& task : billing.GetApplyTaskList(true).ToArray()) {
        task->notice_ = false;
        billing.ExecuteApplyTask(task);
    }
    EXPECT_EQ(app::GetMedal() - before, 2 * 120);
    EXPECT_EQ(MyCoin::GetInstance().GetLog().back().Type, MyCoin::LOGTYPE_ETC);
}

TEST_F(Deliveries, AnUnreadableGiftIsDroppedOrPaidWithoutItsBonusAndTheOthersGoOn) {
    // Nobody to talk and nothing in the shop.
    if (!App().characters_) App().characters_ = Table<Character>(1);
    if (!App().itemData_) App().itemData_ = Table<ItemData>(1);
    MyBilling& billing = MyBilling::GetInstance();
    const int before = app::GetMedal();
    // Counted beforehand because "@3,5\thello" begins like a script. It must be taken as a talk,
    // so the number of compensation scripts may not change.
    const int scripts = App().compensations_.Size();
    // Unreadable speakers (one that looks like a script) and an unknown one, an unreadable bonus, and a bonus product
    // that the shop does not sell.
    for (const char* gift : {"x\thello", "@3,5\thello", "99999\thello", "medal_100xab", "bonus_50"}) {
        const auto task = Make<ApplyTask>(gift);
        task->notice_ = false;
        ASSERT_TRUE(billing.AddApplyTask(task, false)) << gift;
    }
    // A bonus that is no number reads as 0 and does not spoil the value before it, so the 100
    // medals are still paid.
    EXPECT_EQ(Make<ApplyTask>("medal_100xab")->GetProvisionValue(1), 0);

    const Vector<Ref<ApplyTask>> queued = billing.GetApplyTaskList(true);
    ASSERT_EQ(queued.Size(), 5);
    for (int i = 0; i < queued.Size(); i++) {
        billing.ExecuteApplyTask(queued[i]);
    }
    EXPECT_EQ(billing.GetApplyTaskList(true).Size(), 0);
    EXPECT_EQ(App().compensations_.Size(), scripts) << "a talk is no compensation script";
    // The three talks pay nothing. The sum is made up of 100 from the medal gift without its
    // bonus, 50 from the bonus product and BONUS_MEDAL on top.
    EXPECT_EQ(app::GetMedal() - before, 100 + 50 + MyBilling::BONUS_MEDAL);
}

TEST_F(Deliveries, ABoughtPackPutsItsItemsPartsAndKitsIntoTheWarehouse) {
    App().teamData_ = {Make<TeamData>(0)};
    App().eventData_ = Table<EventData>(0);  // No story to tell of the first kit.
    App().itemData_ = Table<ItemData>(30);
    // The ids 20 here, 7 for the part and 5 for the body are the last addends in the pack's script
    // below, which is how the script refers to them.
    const Ref<ItemData> tyre = App().itemData_[20] = Make<ItemData>(20);
    const Ref<PartsData> bolt = AddPartsModel({.id = 7});
    const Ref<CarData> comet = AddBody({.id = 5});
    const Ref<ItemData> pack = App().itemData_[21] = Make<ItemData>(21);
    // This number leads from the gift to the pack: the catalogue entry named "pack_2" has id 0 and
    // stands at position 0, and the pack's item refers to that entry.
    pack->productId_ = 0;
    // Three tyres, two parts of grade 2 and one kit of grade 2.
    pack->execsScript_ = {{SCR_BILLING_GIFT, 268435456 + 20, 3},
                          {SCR_BILLING_GIFT, 536870912 + 196608 + 7, 2},
                          {SCR_BILLING_GIFT, 805306368 + 196608 + 5}};
    pack->saleNum_ = 1;

    MyBilling& billing = MyBilling::GetInstance();
    const Array<Ref<BillingItem>> catalogue = billing.GetItems();
    const Finally restore([&] { billing.SetItems(catalogue); });
    const Ref<BillingItem> entry = Purchase(0);
    entry->productId = "pack_2";
    billing.SetItems({entry});
    const int medals = app::GetMedal();

    const auto task = Make<ApplyTask>("pack_2");
    task->notice_ = false;
    ASSERT_TRUE(billing.AddApplyTask(task, false));
    billing.ExecuteApplyTask(task);

    const Store& store = Store::GetInstance();
    EXPECT_EQ(store.GetStock(*tyre), 3);
    // The stock may hold other goods too, such as the tyres, so only the entries that are parts
    // are gathered. Their pointers are compared because a count of two could also come from one
    // piece listed twice.
    std::vector<Ref<Parts>> parts;
    for (const Ref<DataPack>& stocked : store.stock_) {
        if (const Ref<Parts> part = stocked->Get<Parts>()) parts.push_back(part);
    }
    ASSERT_EQ(parts.size(), 2U);
    EXPECT_NE(parts[0], parts[1]) << "two pieces, not one twice";
    for (const Ref<Parts>& part : parts) {
        EXPECT_EQ(part->GetData(), bolt);
        EXPECT_EQ(part->grade_, 2);
    }
    // Kits are kept in a list apart from the stock. The kit's script line gives no count, and one
    // kit is delivered.
    ASSERT_EQ(store.kits_.Size(), 1);
    EXPECT_EQ(store.kits_[0]->Get<CarData>(), comet);
    EXPECT_EQ(store.kits_[0]->Get<CarKit>()->grade_, 2);
    // Besides the goods the balance rises by 2, the value that "pack_2" reads as. The single pack
    // on sale is used up, and the task leaves the queue.
    EXPECT_EQ(app::GetMedal() - medals, 2);
    EXPECT_EQ(pack->saleNum_, 0);
    EXPECT_EQ(billing.GetApplyTaskList(true).Size(), 0);
}

}  // namespace
}  // namespace game
