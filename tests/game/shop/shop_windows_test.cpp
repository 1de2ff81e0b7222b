/*
 * Exercises the item shop, the pawn shop and the evolution choice without drawing them: prices,
 * tabs, selection, purchases and the rows that have to go. A test adds goods to the tables in
 * App(), wraps them in rows, and opens a SubForm whose first table holds all rows and whose
 * further tables hold one category each. The same row object sits in several tables, so a sale has
 * to be carried through all of them. Money, stock and tank levels live in the shared game state,
 * which is why tests compare balances before and after.
 */
#include <gmock/gmock.h>

#include "framework/app/sound_base.h"
#include "framework/app/touch_component.h"
#include "framework/app/touch_event.h"
#include "framework/io/player_prefs.h"
#include "framework/render/resource_manager.h"
#include "game/cars/data_table.h"
#include "game/core/chip_ids.h"
#include "game/core/data_pack.h"
#include "game/core/map.h"
#include "game/core/parts.h"
#include "game/core/records/event_data.h"
#include "game/core/resources/sound.h"
#include "game/core/save_slots.h"
#include "game/core/store.h"
#include "game/screen/form_text.h"
#include "game/screen/game_view.h"
#include "game/shop/goods_tables.h"
#include "game/shop/shop_trade.h"
#include "game/shop/store_windows.h"
#include "game/staff/economy.h"
#include "game/staff/group.h"
#include "game/subwindow/sub_form.h"
#include "game/subwindow/window_registry.h"
#include "goods_fixture.h"
#include "service/analytics_tracker.h"
#include "service/quorvel_base.h"
#include "support/config_scope.h"
#include "support/window_stack.h"

namespace game {
namespace {

using testing::ElementsAre;

// Sounds are silenced for every test, since purchases and taps run here without a real window.
class Shop : public Goods {
protected:
    Shop() { SilenceSounds(); }

    // A count of -1 marks goods without a fixed number of pieces; such a row stays after a
    // purchase and counts as one piece.
    static Ref<DataPack> Row(ItemData& item, int count) { return Make<DataPack>(RefOf(item))->SetNum(count); }

    static ItemData& AddGoods(int id, int category, int64_t price) {
        ItemData& item = AddItem(id, category);
        item.price_ = price;
        // The script starts out empty, so buying plain goods runs no effect. Tests that need an
        // effect fill it in through the returned reference.
        item.execsScript_ = Array<Array<int>>(0);
        return item;
    }

    /// A shop over `rows`, showing the "ALL" table.
    static void Open(SubForm& shop, const std::vector<Ref<DataPack>>& rows) {
        // MakeDataTable also builds the category tabs, so the page numbers used in the tests
        // follow from the categories of the rows given here.
        shop.dataTable_ = MakeDataTable(Vector<Ref<DataPack>>::From(rows));
        shop.scrollMax_ = SHOW_SHOP_H;
        // Gives each shop event a slot holding -1, so that code which looks up an event by its
        // index finds an entry.
        shop.list5_ = Array<int>(SHOPEVENT_END, -1);
    }

    static std::vector<int> TableIds(const SubForm& shop) {
        std::vector<int> ids;
        for (const Ref<DataTable>& table : shop.dataTable_) {
            ids.push_back(table->Id);
        }
        return ids;
    }
};

// A press on a row that the page no longer has (its list grew shorter since it was drawn) explains nothing.
TEST_F(Shop, APressPastThePagesRowsExplainsNothing) {
    App().eventData_ = Table<EventData>(0);
    SubForm shop(TYPE_ITEM_SHOP);
    Open(shop, {Row(AddGoods(5, ItemData::CATEGORY_NITRO, 100), 1)});
    const auto area = Make<TouchComponent>();
    area->id = GameView::ID_SLIST;
    // Row index 3 lies past the only row, which has index 0.
    area->value = 3;
    TouchEvent press(TouchEvent::TYPE_DOWN, area);
    // The window is fetched before its touch handler is looked up, and the result itself is not
    // needed. The assertion below keeps an empty handler from being called, which would throw for
    // the wrong reason.
    WindowRegistry::GetInstance().GetWindow(TYPE_ITEM_SHOP);
    const auto explain = WindowRegistry::GetInstance().GetTouchHandler(GameView::ID_SLIST);
    ASSERT_TRUE(explain);
    EXPECT_NO_THROW(explain(shop, press));
}

TEST_F(Shop, OneCurrencyPerRowAndMoneyInTens) {
    struct Case {
        int64_t price;
        int medals;
        int points;
        int64_t money;
        int medal;
        int point;
    };
    // Money is cut down to tens, so 1,234 becomes 1,230, but it never falls to nothing: 5 becomes
    // 10. As soon as a medal price is set the money price is 0, and points may be asked along with
    // medals.
    const Case cases[] = {
        {5, 0, 0, 10, 0, 0},
        {1'234, 0, 0, 1'230, 0, 0},
        {500, 7, 0, 0, 7, 0},
        {500, 7, 3, 0, 7, 3},
    };
    SubForm shop(TYPE_ITEM_SHOP);
    int id = 10;
    for (const Case& c : cases) {
        ItemData& item = AddGoods(id++, ItemData::CATEGORY_ITEM, c.price);
        item.medal_ = c.medals;
        item.researchData_ = c.points;
        // Both outputs start at -1, so a price function that left one of them unset would fail
        // even where 0 is expected.
        int point = -1;
        int medal = -1;
        EXPECT_EQ(GetPrice(shop, *Row(item, -1), point, medal), c.money) << c.price;
        EXPECT_EQ(medal, c.medal);
        EXPECT_EQ(point, c.point);
    }

    SubForm pawnShop(TYPE_PAWN_SHOP);
    // The pawn shop pays a fifth, 10,000 / 5 = 2,000. For an item of 100 that would be 20, so the
    // lower limit of 500 applies.
    EXPECT_EQ(GetPrice(pawnShop, *Row(AddGoods(20, ItemData::CATEGORY_ITEM, 10'000), 1)), 2'000);
    EXPECT_EQ(GetPrice(pawnShop, *Row(AddGoods(21, ItemData::CATEGORY_ITEM, 100), 1)), 500);
}

TEST_F(Shop, TabsFollowCategoriesAndCountEveryPiece) {
    SubForm shop(TYPE_ITEM_SHOP);
    // The first row is made from 0 instead of an item. It gets no tab, yet counts as one piece, as
    // does the row of -1, which gives 1 + 5 + 1. The tabs come in category order although the ETC
    // row stands before the ITEM row.
    Open(shop, {Make<DataPack>(0), Row(AddGoods(10, ItemData::CATEGORY_ETC, 100), 5),
                Row(AddGoods(11, ItemData::CATEGORY_ITEM, 100), -1)});
    EXPECT_THAT(TableIds(shop), ElementsAre(GOODSTAB_ALL, ItemData::CATEGORY_ITEM, ItemData::CATEGORY_ETC));
    EXPECT_EQ(CountGoods(*shop.dataTable_[0]), 1 + 5 + 1);

    // With goods of a single category a tab would only repeat the full list, so none is made.
    SubForm single(TYPE_ITEM_SHOP);
    Open(single, {Make<DataPack>(0), Row(AddGoods(12, ItemData::CATEGORY_ITEM, 100), 2)});
    EXPECT_THAT(TableIds(single), ElementsAre(GOODSTAB_ALL));
}

// A shorter tab takes the selection inside its rows at once: left past them, no row would show or be chosen.
TEST_F(Shop, ATabShorterThanTheSelectionBringsItInside) {
    const test::WindowStack stack;
    App().eventData_ = Table<EventData>(0);
    App().characters_[7] = Make<Character>(7);
    const auto shop = Make<SubForm>(TYPE_ITEM_SHOP);
    std::vector<Ref<DataPack>> rows;
    for (int id = 10; id < 20; id++) {
        rows.push_back(Row(AddGoods(id, ItemData::CATEGORY_ITEM, 100), -1));
    }
    rows.push_back(Row(AddGoods(20, ItemData::CATEGORY_ETC, 100), -1));
    Open(*shop, rows);
    shop->chara_ = App().characters_[7];
    MakeDataTableSwipe(*shop);
    // Index 10 is the last of the eleven rows, and ScrollUpdate moves the list along with it. The
    // ETC tab has one row, so both the selection and the scroll position are out of range there.
    shop->select_ = 10;
    shop->ScrollUpdate(11, shop->scrollMax_, shop->select_);

    // Page 0 shows everything, 1 the ITEM rows and 2 the single ETC row. The tap alone is not
    // enough; the update after it has to run before the new page is checked.
    test::WindowStack::Tap(*shop->swipeBox_, 2);
    test::WindowStack::Update(*shop);
    ASSERT_EQ(shop->page_, 2);
    EXPECT_EQ(shop->select_, 0);
    EXPECT_EQ(shop->scrollValue_, 0);
}

TEST_F(Shop, TheLastPieceLeavesEveryTableAndIsPaidOnce) {
    ItemData& plenty = AddGoods(10, ItemData::CATEGORY_ITEM, 100);
    ItemData& last = AddGoods(11, ItemData::CATEGORY_ETC, 1'000);
    ItemData& endless = AddGoods(12, ItemData::CATEGORY_ETC, 100);
    endless.flag_ |= ItemData::FLAG_UNLIMITED_SALE;
    SubForm shop(TYPE_ITEM_SHOP);
    // These two rows are kept in variables because the tables are searched for the very same
    // object later on.
    const Ref<DataPack> lastRow = Row(last, 1);
    const Ref<DataPack> endlessRow = Row(endless, 1);
    Open(shop, {Row(plenty, 3), lastRow, endlessRow});
    shop.select_ = 2;
    app::AddMoney(5'000, false);
    // Adding 0 is the way to read the balance without changing it.
    const int64_t before = app::AddMoney(0, false);

    // The unlimited flag keeps the row's count at 1, so this purchase must not remove it.
    ShopBuyGoods(shop, endlessRow, false);
    EXPECT_EQ(endlessRow->num_, 1);
    shop.page_ = 2;  // The tab of category 2.
    // On this page the selection counts from the page's own first row, which is the last piece
    // about to be bought.
    shop.select_ = 0;
    ShopBuyGoods(shop, lastRow, false);

    // The row is listed on two pages, but its price of 1,000 may be taken only once.
    EXPECT_EQ(app::AddMoney(0, false), before - 100 - 1'000);
    EXPECT_EQ(last.GetStock(), 1);
    EXPECT_EQ(last.buyNum_, 1);
    EXPECT_EQ(shop.State<ShopVisit>().shopBuyCount_, 2);
    for (const Ref<DataTable>& table : shop.dataTable_) {
        EXPECT_FALSE(table->List.Contains(lastRow)) << table->Id;
    }
    EXPECT_EQ(shop.select_, 0);
    // Three rows minus the one sold out; the endless row is still there.
    EXPECT_EQ(shop.dataTable_[0]->List.Size(), 2);
}

TEST_F(Shop, ALabelledPurchaseIsCountedOnlyWhileTheServiceClientIsThere) {
    struct Service : QuorvelBase {
        void Save() override {}
        void SaveAll() override {}
    };
    const test::ConfigScope config;
    Config::TESSEL_EDITOR = true;  // nothing is sent
    quorvel::AnalyticsTracker::Setup();
    ItemData& item = AddGoods(10, ItemData::CATEGORY_ITEM, 100);
    item.analytics_ = "toolbox";
    SubForm shop(TYPE_ITEM_SHOP);
    // With a count of -1 the same row can be bought twice, and the 1,000 added below covers both
    // purchases at 100 each.
    const Ref<DataPack> row = Row(item, -1);
    Open(shop, {row});
    app::AddMoney(1'000, false);
    // The tracker keeps its queue as a stored string, so comparing that string shows whether a
    // purchase was counted.
    const String queued = PlayerPrefs::GetString("_AnalyticsTracker");

    ShopBuyGoods(shop, row, false);
    EXPECT_EQ(PlayerPrefs::GetString("_AnalyticsTracker"), queued);
    QuorvelBase::Install(Make<Service>());
    // The client is installed for the whole program, so it has to be taken out again however the
    // test ends, or later tests would find it.
    const Finally uninstall([] { QuorvelBase::Install(nullptr); });
    ShopBuyGoods(shop, row, false);
    EXPECT_TRUE(PlayerPrefs::GetString("_AnalyticsTracker").Contains("toolbox"));
}

TEST_F(Shop, ThePawnShopPaysAndTakesOnePiece) {
    ItemData& item = AddGoods(10, ItemData::CATEGORY_ITEM, 10'000);
    item.flag_ |= ItemData::FLAG_STORE;
    // The stock and the row's count both start at 2 and have to fall together with each sale; at 0
    // the row leaves the table.
    item.AddStock(2);
    SubForm pawnShop(TYPE_PAWN_SHOP);
    const Ref<DataPack> row = Row(item, 2);
    Open(pawnShop, {row});
    const int64_t before = app::AddMoney(0, false);

    ShopPurchaseGoods(pawnShop, row);
    // A fifth of 10,000 is paid for one piece, not for the whole row.
    EXPECT_EQ(app::AddMoney(0, false), before + 2'000);
    EXPECT_EQ(item.GetStock(), 1);
    EXPECT_EQ(row->num_, 1);
    ShopPurchaseGoods(pawnShop, row);
    EXPECT_EQ(item.GetStock(), 0);
    EXPECT_TRUE(pawnShop.dataTable_[0]->List.IsEmpty());
}

TEST_F(Shop, ThePawnShopsBuyLineNamesThePurchasePriceAsItStands) {
    ItemData& item = AddGoods(10, ItemData::CATEGORY_ITEM, 3'330);
    SubForm pawnShop(TYPE_PAWN_SHOP);
    const Ref<DataPack> row = Row(item, 1);
    // A fifth of 3,330 is 666. The sale price is cut to tens, giving 660, while the line of text
    // keeps the uncut 666.
    EXPECT_EQ(GetPrice(pawnShop, *row), 660);
    EXPECT_EQ(DescribeSale(*row), Concat(row->GetName(), "\t", YEN(666)));
}

TEST_F(Shop, ThePawnShopTakesNoPieceThatIsLockedOrThatACrewIsEvolving) {
    const Ref<Parts> evolving = Make<Parts>(AddPartsModel({}), nullptr);
    const Ref<Parts> locked = Make<Parts>(AddPartsModel({.id = 1}), nullptr);
    locked->lock_ = true;
    const Ref<Parts> spare = Make<Parts>(AddPartsModel({.id = 2}), nullptr);
    App().groups_ = {Make<Group>(0)};
    App().groups_[0]->mecWork_ = Group::MECWORK_EVOLUTION;
    // The crew refers to the very part being evolved, and a new row made from that part must still
    // be recognised.
    App().groups_[0]->mecData_ = Make<DataPack>(evolving);

    EXPECT_TRUE(IsKeptFromSale(*Make<DataPack>(evolving)));
    EXPECT_TRUE(IsKeptFromSale(*Make<DataPack>(locked)));
    EXPECT_FALSE(IsKeptFromSale(*Make<DataPack>(spare)));
    EXPECT_FALSE(IsKeptFromSale(*Row(AddGoods(10, ItemData::CATEGORY_ITEM, 100), 1)));
    // mecData_ still holds the part here, so it is mecWork_ that decides whether the part is being
    // worked on.
    App().groups_[0]->mecWork_ = Group::MECWORK_NOTHING;
    EXPECT_FALSE(IsKeptFromSale(*Make<DataPack>(evolving))) << "once the crew has finished";
}

TEST_F(Shop, GoodsThatNoLongerFitLeaveAfterAPurchase) {
    // With a maximum of 0 no fuel refill can fit, so the fuel row is bound to go.
    ASSERT_EQ(app::GetFuelMax(), 0);  // A team without a tank.
    ItemData& fuel = AddGoods(10, ItemData::CATEGORY_FUEL, 100);
    fuel.data_ = {{100}};

    // Points beyond the cap would be paid for and lost.
    SaveInt(SAVEI_RESEARCH_DATA) = app::GetPointMax() - 100;
    // There is room for exactly 100 points: 100 reaches the cap and stays, while 101 would pass it
    // by one and goes.
    ItemData& fewPoints = AddGoods(13, ItemData::CATEGORY_POINT, 0);
    fewPoints.execsScript_ = {{0, 1, 100}};
    ItemData& manyPoints = AddGoods(14, ItemData::CATEGORY_POINT, 0);
    manyPoints.execsScript_ = {{0, 1, 101}};

    SubForm shop(TYPE_ITEM_SHOP);
    const std::vector rows{Row(fuel, -1), Row(fewPoints, -1), Row(manyPoints, -1), Row(AddGoods(15, 0, 100), 2)};
    Open(shop, rows);
    shop.select_ = 3;
    // The rows have to go before the selection is clamped, because the limit comes from the rows
    // that are left. Two of four remain, so index 3 becomes 1.
    RemoveUnfitGoods(shop);
    ClampSelection(shop, shop.scrollMax_);
    EXPECT_THAT(shop.dataTable_[0]->List.List(), ElementsAre(rows[1], rows[3]));
    EXPECT_EQ(shop.select_, 1);
}

TEST_F(Shop, ARefillRowStaysWhileItFitsItsTank) {
    App().mapFactory_ = Make<Map>("", true);  // The factory's own tanks only.
    const int max = app::GetNitroMax();
    ASSERT_GT(max, 0);
    SaveInt(SAVEI_FACTORY_NITRO) = max / 2;
    // The refill size is a percentage of the tank, kept in the first cell of data_.
    const auto refill = [](int id, int percent) -> ItemData& {
        ItemData& item = AddGoods(id, ItemData::CATEGORY_NITRO, 100);
        item.data_ = {{percent}};
        return item;
    };
    SubForm shop(TYPE_ITEM_SHOP);
    // In a half-full tank 50 percent just fits and 51 does not. The refill of exactly 100 percent
    // is the exception: it stays as long as there is any room.
    const std::vector rows{Row(refill(10, 50), -1), Row(refill(11, 51), -1), Row(refill(12, 100), -1),
                           Row(refill(13, 150), -1)};
    Open(shop, rows);
    RemoveUnfitGoods(shop);
    EXPECT_THAT(shop.dataTable_[0]->List.List(), ElementsAre(rows[0], rows[2])) << "one above 100 percent never fits";

    SaveInt(SAVEI_FACTORY_NITRO) = max;
    RemoveUnfitGoods(shop);
    EXPECT_TRUE(shop.dataTable_[0]->List.IsEmpty()) << "a full refill leaves once the tank is full";
}

TEST_F(Shop, TheEvolutionChoiceListsThePartsOfTheCarsThatNoCrewIsEvolving) {
    App().itemData_ = Table<ItemData>(ItemData::ID_BANANA + 1);  // the warehouse counts the pieces of this one
    const Ref<Car> car = AddCar(*AddBody({}));
    const Ref<Parts> fitted = Make<Parts>(AddPartsModel({}), nullptr);
    car->parts_[0] = fitted;
    App().groups_ = {Make<Group>(0)};
    Group& crew = *App().groups_[0];
    crew.mecWork_ = Group::MECWORK_EVOLUTION;
    // Opens a fresh window on each call, so the list reflects the crew's work at that moment, and
    // returns the number of cars and of parts in it.
    const auto listed = [] {
        SubForm choice(TYPE_EVOLUTION_SELECT);
        ResetStoreWindow(choice);
        std::pair<int, int> carsAndParts;
        // Get<Car>() gives nothing for a row that holds something else, and such rows are counted
        // as parts.
        for (const Ref<DataPack>& row : choice.dataTable_[0]->List)
            (row->Get<Car>() ? carsAndParts.first : carsAndParts.second)++;
        return carsAndParts;
    };

    crew.mecData_ = Make<DataPack>(car);
    EXPECT_EQ(listed(), std::pair(0, 0)) << "a car in evolution work lends none of its parts";
    // Now the crew works on the part alone. The car row comes back, and the part is listed with it
    // although it is the one being evolved.
    crew.mecData_ = Make<DataPack>(fitted);
    EXPECT_EQ(listed(), std::pair(1, 1)) << "the car is free, so its part is listed, marked";
}

}  // namespace
}  // namespace game
