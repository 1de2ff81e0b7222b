// Goods: a game whose item table each test fills.
#pragma once

#include "framework/app/sound_base.h"
#include "framework/render/resource_manager.h"
#include "game/core/game_services.h"
#include "game/core/records/character.h"
#include "game/core/records/item_data.h"
#include "game/core/resources/sound.h"
#include "game/screen/time_text.h"
#include "runtime/clock.h"
#include "support/game_state.h"

namespace game {

/// Sounds without a speaker.
class Silence : public SoundBase {
public:
    Silence() : SoundBase(nullptr, 0, 0) {}
    void Play(int /*volume*/, bool /*mute*/) override {}
    void SetVolume(int /*volume*/, bool /*mute*/) override {}
    void Stop() override {}
};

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

    /// Every sound of the game plays, silently.
    static void SilenceSounds() {
        App().resSound_ = Make<ResourceManager>();
        App().resSound_->sound = Array<Ref<SoundBase>>(RESSOUND_MONEY_OUT + 1);
        for (Ref<SoundBase>& sound : App().resSound_->sound) {
            sound = Make<Silence>();
        }
    }

    static int64_t Midnight(int year, int month, int day) { return app::GetCalendarTime(year, month, day, 0, 0, 0, 0); }

    static void GoToNoonOf(int year, int month, int day) {
        Clock::Advance(app::GetCalendarTime(year, month, day, 12, 0, 0, 0) - app::GetTimeMillis());
    }
};

}  // namespace game
