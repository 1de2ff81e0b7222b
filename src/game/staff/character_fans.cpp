// The fans that a member of the audience gathers, and the gifts that they bring.
#include "framework/base/graph.h"
#include "game/core/app_data.h"
#include "game/core/data_pack.h"
#include "game/core/game_services.h"
#include "game/core/records/character.h"
#include "game/core/records/item_data.h"
#include "game/core/util.h"
#include "game/staff/soften.h"
#include "game/staff/time_manager.h"

namespace game {

namespace {

// The chance of the rare gift, in percent, starts to rise some time after the last one.
constexpr int64_t RARE_GIFT_PAUSE = 12 * TimeManager::HOUR;
constexpr int64_t RARE_GIFT_RISE = TimeManager::DAY;
constexpr int64_t RARE_GIFT_CHANCE = 30;

// The columns of `audienceCompGift_`.
constexpr int COMPGIFT_ITEM = 0;
constexpr int COMPGIFT_NUM = 1;

/// 0 to 60: the more gifts somebody has brought, the harder the next is to earn.
int GetGiftFactor(int gifts) {
    return std::min(Soften(Soften(gifts, 20), 40), 60);
}

Ref<DataPack> PackItem(int id) {
    return Make<DataPack>(App().itemData_[id]);
}

Ref<DataPack> PackGift(const Array<int>& row) {
    return PackItem(row[Character::GIFTPARAM_ITEM])->SetOption(row[Character::GIFTPARAM_NUM]);
}

bool HasItem(const Array<int>& row) {
    return row[Character::GIFTPARAM_ITEM] != -1;
}

bool OwesCompletionGift(const Character& fan) {
    const Array<int>& gift = fan.audienceCompGift_;
    return fan.fans_ >= fan.audienceMax_ && !fan.fansComplete_ && gift.Length() > 0 && gift[COMPGIFT_ITEM] != -1;
}

bool DrawRareGift() {
    const int64_t lastTime = SaveLong(SAVEL_LAST_RACELVUP_ITEM);
    if (SaveInt(SAVEI_AUDIENCE_GIFT_COUNT) < 2 || lastTime < 1) return false;

    const ItemData& item = *App().itemData_[ItemData::ID_RACE_LVUP];
    const auto isRare = [&](const AudienceGift& gift) { return gift.pack->Holds(item); };
    if (item.GetStock() >= 1 || std::ranges::any_of(App().audienceGifts_.List(), isRare)) return false;

    const int64_t waited = app::GetTimeMillis() - lastTime - RARE_GIFT_PAUSE;
    return Util::Random(100) < Graph::Easing(int64_t{0}, RARE_GIFT_CHANCE, RARE_GIFT_RISE, waited, 0);
}

/// The first milestone that is reached and not yet rewarded, or else the everyday gifts.
std::vector<int> ListGiftRows(const Character& fan) {
    std::vector<int> everyday;
    for (int index = 0; index < fan.audienceGift_.Length(); index++) {
        const Array<int>& row = fan.audienceGift_[index];
        if (!HasItem(row)) continue;
        const int needed = row[Character::GIFTPARAM_FAN];
        if (needed == -1) {
            everyday.push_back(index);
        } else if (fan.fans_ >= needed && fan.giftCount_[index] == 0) {
            return {index};
        }
    }
    return everyday;
}

}  // namespace

int Character::GetFanGaugeMax() const {
    int gauge = 5 * GetGiftFactor(totalGift_) + 20;
    for (const int limit : {50, 100, 150, 200}) {
        gauge = Soften(gauge, limit);
    }
    return gauge;
}

int Character::GetHope() const {
    return audienceHope_ * (GetGiftFactor(totalGift_) + 100) / 100;
}

int Character::FanUp() {
    const int crowd = 4 + Util::Random(6);
    const int gain = std::min(Check(FLAG_AUDIENCE) ? crowd : 1, audienceMax_ - fans_);
    fans_ += gain;
    return gain;
}

Ref<DataPack> Character::RandomGift() {
    SaveInt(SAVEI_AUDIENCE_GIFT_COUNT)++;
    if (OwesCompletionGift(*this)) {
        return PackItem(audienceCompGift_[COMPGIFT_ITEM])->SetOption(audienceCompGift_[COMPGIFT_NUM], 1);
    }
    if (DrawRareGift()) return PackItem(ItemData::ID_RACE_LVUP)->SetOption(1);
    // A first row without an item (-1, as a short table line is filled) would pack item -1 and throw in the race's
    // gift step; such a person's first gift is drawn from the rows that do hold one.
    if (totalGift_ == 0 && audienceGift_.Length() > 0 && HasItem(audienceGift_[0])) return PackGift(audienceGift_[0]);

    const std::vector<int> rows = ListGiftRows(*this);
    const int choice = Util::RandomChoice(rows, [this](int row) { return audienceGift_[row][GIFTPARAM_WEIGHT]; });
    if (choice == -1) return nullptr;
    const int row = At(rows, choice);
    giftCount_[row]++;
    return PackGift(audienceGift_[row]);
}

}  // namespace game
