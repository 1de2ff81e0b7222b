/*
 * Tracks which items are in effect, with one row for each item in usingItems_, and a set of
 * calendar flags in one integer. AddUsingItem creates a row or lengthens the one that GetUsingItem
 * finds. A row stays in effect until UpdateUsingItems removes it, even when its time has already
 * run out.
 */
#include "game/staff/timed_items.h"

#include "framework/text/language.h"
#include "game/core/app_data.h"
#include "game/core/game_services.h"
#include "game/core/records/item_data.h"
#include "game/screen/popup_messages.h"

namespace game::app {

namespace {

int GetBonusBit(int bonusId) {
    // Ids wrap at 32, so id 33 shares its flag with id 1.
    return 1 << (bonusId & 31);
}

}  // namespace

void AddUsingItem(int itemId) {
    const int64_t duration = App().itemData_[itemId]->useTime_;
    if (duration == -1) return;
    Array<int64_t> effect = GetUsingItem(itemId);
    if (!effect) {
        effect = Array<int64_t>(USINGITEM_END);
        effect[USINGITEM_ID] = itemId;
        effect[USINGITEM_START] = GetTimeMillis();
        App().usingItems_.Add(effect);
    }
    // The start stays as it was, so times add up: a 10-minute item used again after 4 minutes has
    // 16 left.
    effect[USINGITEM_DURATION] += duration;
}

Array<int64_t> GetUsingItem(int itemId) {
    for (const Array<int64_t>& effect : App().usingItems_) {
        if (effect[USINGITEM_ID] == itemId) return effect;
    }
    return nullptr;
}

void UpdateUsingItems(bool popup) {
    const Vector<Array<int64_t>>& effects = App().usingItems_;
    // From the end, so that a removal does not shift the rows still to be visited.
    for (int index = effects.Size() - 1; index >= 0; index--) {
        const Array<int64_t> effect = effects[index];
        if (GetTimeMillis() - effect[USINGITEM_START] < effect[USINGITEM_DURATION]) continue;
        if (popup) {
            const String& name = App().itemData_[effect[USINGITEM_ID]]->name_;
            AddPopupMessage(POPUP_CHARA, Language::LT("<co=60,100,200><0></co>の効果が切れました", name));
        }
        effects.RemoveElementAt(index);
    }
}

bool CheckCalendarBonus(int bonusId) {
    return (App().calendarBonus_ & GetBonusBit(bonusId)) != 0;
}

void SetCalendarBonus(int bonusId, bool enable) {
    int& bonuses = App().calendarBonus_;
    bonuses = enable ? bonuses | GetBonusBit(bonusId) : bonuses & ~GetBonusBit(bonusId);
}

}  // namespace game::app
