#include "game/core/medal_prices.h"

#include "framework/base/graph.h"
#include "game/core/app_data.h"
#include "game/core/records/item_data.h"

namespace game::app {

namespace {

constexpr int FUEL_PER_MEDAL = 50;
constexpr int NITRO_PER_MEDAL = 1;
constexpr int GRAIN_PER_MEDAL = 200;

int Saturate(int64_t value) {
    using Limits = std::numeric_limits<int>;
    return static_cast<int>(std::clamp<int64_t>(value, Limits::min(), Limits::max()));
}

/// One of the treasure shop's offers of money or points.
struct Tier {
    int64_t amount = 0;
    int64_t medals = 0;
};

/// By ascending amount.
std::vector<Tier> GetTiers(int category) {
    std::vector<Tier> tiers;
    for (const Ref<ItemData>& item : App().itemData_) {
        if (item && item->category_ == category) tiers.push_back({item->GetAmount(), item->medal_});
    }
    return tiers;
}

/// The largest offer as often as it fits; the rest in proportion, between the two offers around it.
int GetTierPrice(int category, int64_t amount) {
    const std::vector<Tier> tiers = GetTiers(category);
    const Tier& top = At(tiers, std::ssize(tiers) - 1);
    const int64_t whole = Div(amount, top.amount) * top.medals;
    const int64_t rest = Mod(amount, top.amount);

    Tier below;
    Tier above = top;
    for (const Tier& tier : tiers) {
        if (tier.amount > rest) {
            above = tier;
            break;
        }
        below = tier;
    }
    if (category == ItemData::CATEGORY_MONEY) {
        return Saturate(whole +
                        Graph::Easing(below.medals, above.medals, above.amount - below.amount, rest - below.amount, 0));
    }
    // Points are interpolated in the int form, money in the 64-bit one.
    const int part = Graph::Easing(Saturate(below.medals), Saturate(above.medals),
                                   Saturate(above.amount - below.amount), Saturate(rest - below.amount), 0);
    return Saturate(whole + part);
}

/// What lies above each edge is halved. The second band is as wide as the first, each later one wider by `widening`.
int GetBandedPrice(int amount, int unitsPerMedal, int widening) {
    constexpr int FIRST_BAND = 50;
    if (amount < 1) return 0;
    int medals = ToInt(static_cast<float>(amount) / static_cast<float>(unitsPerMedal) + 0.999f);
    for (int edge = FIRST_BAND, band = FIRST_BAND; medals > edge; edge += band, band += widening) {
        medals = edge + (medals - edge) / 2;
    }
    return medals;
}

}  // namespace

int GetMedalOfItem(int itemId, int64_t num) {
    switch (itemId) {
        case ItemData::ID_MONEY:
            return GetMedalOfMoney(num);
        case ItemData::ID_POINT:
            return GetMedalOfPoint(Saturate(num));
        case ItemData::ID_MEDAL:
            return Saturate(num);
        case ItemData::ID_FUEL:
            return GetMedalOfFuel(Saturate(num));
        case ItemData::ID_NITRO:
            return GetMedalOfNitro(Saturate(num));
        case ItemData::ID_GRAIN:
            return GetMedalOfGrain(Saturate(num));
        default:
            return 0;
    }
}

int GetMedalOfMoney(int64_t money) {
    return money > 0 ? std::max(GetTierPrice(ItemData::CATEGORY_MONEY, money), 1) : 0;
}

int GetMedalOfPoint(int point) {
    return point > 0 ? GetTierPrice(ItemData::CATEGORY_POINT, point) : 0;
}

int GetMedalOfFuel(int fuel) {
    return GetBandedPrice(fuel, FUEL_PER_MEDAL, 0);
}

int GetMedalOfNitro(int nitro) {
    return GetBandedPrice(nitro, NITRO_PER_MEDAL, 0);
}

int GetMedalOfGrain(int grain) {
    return GetBandedPrice(grain, GRAIN_PER_MEDAL, 100);
}

}  // namespace game::app
