// A shop opened in the real program at a new team's base, played by taps.
#include <gtest/gtest.h>

#include <string>

#include "game/cars/data_table.h"
#include "game/core/app_data.h"
#include "game/core/data_pack.h"
#include "game/core/event_ids.h"
#include "game/core/form_stack.h"
#include "game/core/records/item_data.h"
#include "game/mainscreen/scripts.h"
#include "game/subwindow/sub_form.h"
#include "support/paths.h"
#include "support/played_window.h"

namespace game {
namespace {

/// Item-shop goods of a category below the nitro's, which it does not yet sell.
Ref<ItemData> FindOtherGoods() {
    for (const Ref<ItemData>& item : App().itemData_) {
        if (!item || !item->isShop_ || item->shopSale_ || item->saleShop_ != ItemData::SHOP_ITEM) continue;
        if (item->saleStartDate_ != -1 || item->Check(ItemData::FLAG_NATIONAL)) continue;
        if (item->category_ == ItemData::CATEGORY_ITEM || item->category_ == ItemData::CATEGORY_ETC) return item;
    }
    return nullptr;
}

TEST(ShopScreens, ATappedShorterTabBringsTheSelectionInside) {
    Ref<SubForm> shop;
    const auto open = [&shop] {
        // The nitro of a new team, and one more row in a tab of its own.
        const Ref<ItemData> other = FindOtherGoods();
        ASSERT_TRUE(other);
        other->StartShopSale(false);
        app::EndEvent(EVENT_ITEMSHOP_GREETING);
        shop = Make<SubForm>(TYPE_ITEM_SHOP);
        // The fuel filter finds nothing, so the whole list shows, without the shopkeeper's line.
        shop->arg1_ = 1;
        app::Push(shop);
    };
    const std::string shots = test::BuildFolder() + "/shots/shop_tabs_";
    // The last row of "ALL" is chosen, then the tab of the single row is tapped.
    const std::string script =
        "wait 20\nkey up\nwait 5\nshot " + shots + "before.png\ntap 240 217\nwait 5\nshot " + shots + "after.png\n";
    const auto check = [&shop]() -> std::string {
        if (!shop) return "no shop";
        const int rows = shop->dataTable_[shop->page_]->List.Size();
        if (shop->page_ == 0 || rows != 1) return "the shown tab has " + std::to_string(rows) + " rows";
        if (shop->select_ != 0) return "selection " + std::to_string(shop->select_) + " of 1 row";
        return "";
    };
    EXPECT_EQ(test::PlayWindow({.open = open, .script = script, .check = check}), 0);
}

TEST(ShopScreens, OnlyARowWhoseShopMarkIsDrawnIsMarkedRead) {
    Ref<SubForm> shop;
    const auto open = [&shop] {
        // Every item is new elsewhere; in the shop only every other one.
        for (const Ref<ItemData>& item : App().itemData_) {
            if (!item) continue;
            item->new_ = true;
            item->shopNew_ = item->id_ % 2 == 0;
            item->read_ = false;
        }
        app::EndEvent(EVENT_ITEMSHOP_GREETING);
        shop = Make<SubForm>(TYPE_ITEM_SHOP);
        shop->arg1_ = 1;
        app::Push(shop);
    };
    const auto check = [&shop]() -> std::string {
        if (!shop) return "no shop";
        const auto& rows = shop->dataTable_[shop->page_]->List;
        int marked = 0;
        int unmarked = 0;
        for (int i = 0; i < rows.Size() && i < shop->scrollMax_; i++) {
            const Ref<ItemData> item = rows[i]->Get<ItemData>();
            if (!item) continue;
            if (item->read_ != item->shopNew_) return "item " + std::to_string(item->id_) + " read without its mark";
            (item->shopNew_ ? marked : unmarked)++;
        }
        if (marked == 0 || unmarked == 0) return "the shown rows lack a marked or an unmarked item";
        return "";
    };
    EXPECT_EQ(test::PlayWindow({.open = open, .script = "wait 20\n", .check = check}), 0);
}

}  // namespace
}  // namespace game
