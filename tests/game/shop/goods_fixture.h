// Goods: a game whose item table each test fills.
#pragma once

#include "game/core/game_services.h"
#include "game/screen/time_text.h"
#include "game/shop/item_data.h"
#include "game/staff/character.h"
#include "runtime/clock.h"
#include "support/game_state.h"

namespace game {

class Goods : public test::GameState {
protected:
    Goods() {
        App().itemData_ = Table<ItemData>(200);
        App().characters_ = Table<Character>(10);
    }

    /// An item of the item shop that is not found yet.
    static ItemData& AddItem(int id, int category = ItemData::CATEGORY_ITEM, int flags = 0) {
        ItemData& item = *(App().itemData_[id] = Make<ItemData>(id));
        item.name_ = Concat("Item ", id);
        item.category_ = category;
        item.flag_ = flags;
        item.isShop_ = true;
        item.platform_ = -1;
        item.saleShop_ = ItemData::SHOP_ITEM;
        item.devLevel_ = 2;
        return item;
    }

    static int64_t Midnight(int year, int month, int day) { return app::GetCalendarTime(year, month, day, 0, 0, 0, 0); }

    static void GoToNoonOf(int year, int month, int day) {
        Clock::Advance(app::GetCalendarTime(year, month, day, 12, 0, 0, 0) - app::GetTimeMillis());
    }
};

}  // namespace game
