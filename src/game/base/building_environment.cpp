// Environment: what trees and ornaments give to the facilities around them, and what that is worth in production.
#include <algorithm>

#include "game/base/percent.h"
#include "game/core/app_data.h"
#include "game/core/building.h"
#include "game/core/chip_ids.h"
#include "game/core/map.h"
#include "game/core/map_chip.h"
#include "game/core/records/aub_bonus_data.h"
#include "game/core/util.h"
#include "game/screen/fukidashi.h"

namespace game {
namespace {

/// What a source's strength is divided by, for each class of cell.
constexpr std::array RING_DIVISORS{1, 2, 4, 8, 10};

constexpr int VALUE_BUBBLE_FRAMES = 40;

/// What the top chip of a cell gives off, before its distance weakens it.
int GetSourceStrength(const Map& map, int xi, int yi) {
    const Ref<MapChipF> chip = map.CheckSpace(xi, yi) ? map.GetTopChipF(xi, yi) : nullptr;
    if (!chip || !chip->Check(ChipModel::FLAG_ENVIRONMENT) || chip->IsConstructing()) return 0;
    const Ref<Building> owner = chip->GetBuilding();
    return std::max(chip->GetModel()->GetFacilEnvironment(owner ? owner->level_ : 1), 0);
}

int SumSurroundings(const Building& building) {
    constexpr int RANGE = Building::AROUND_RANGE;
    const Int4 area = building.GetAroundRect(RANGE);
    const int width = area[RECT_W];
    const int height = area[RECT_H];
    int sum = 0;
    ForEachCellOf({0, 0, width, height}, [&](int column, int row) {
        if (column >= RANGE && column < width - RANGE && row >= RANGE && row < height - RANGE) return;
        const int strength = GetSourceStrength(*building.map_, area[RECT_X] + column, area[RECT_Y] + row);
        sum += strength / At(RING_DIVISORS, Building::GetEnvironmentEffectPower(column, row, width, height));
    });
    return sum;
}

int GetOrbBonus(int environment) {
    const float percent = App().aubBonusData_[AubBonusData::ID_FACILITY]->value_;
    return percent > 0.0f ? std::max(ToInt(percent * static_cast<float>(environment) / 100.0f), 1) : 0;
}

/// Its value with the bonus, in percent of that without; 0 for a facility of no value.
int GetValuePercent(const Building& building) {
    const int base = building.GetValue(false, -1);
    // In 64 bits, as every percentage here: a value above 21,474,836 would overflow the product in an int.
    return base < 1 ? 0 : static_cast<int>(int64_t{building.GetValue(true, -1)} * 100 / base);
}

int GetSponsorPercent(int productType) {
    switch (productType) {
        case ChipModel::PRODUCT_MONEY:
            return SaveInt(SAVEI_SPONSOR_MONEY);
        case ChipModel::PRODUCT_DATA:
            return SaveInt(SAVEI_SPONSOR_POINT);
        case ChipModel::PRODUCT_FUEL:
            return SaveInt(SAVEI_SPONSOR_FUEL);
        case ChipModel::PRODUCT_NITRO:
            return SaveInt(SAVEI_SPONSOR_NITRO);
        default:
            return 0;
    }
}

/// What lies above the knee counts half.
int Soften(int amount, int knee) {
    return amount > knee ? knee + (amount - knee) / 2 : amount;
}

/// A hen gets a percentage and a flat amount, which steps up as it passes a tenth, a fifth and half of her value.
int GetHenShare(const ChipModel& model, int value, int power) {
    constexpr int PERCENT_KNEE = 50;
    const int comfort = (power - model.environment_) / 2;
    int flat = comfort;
    for (int divisor : {10, 5, 2}) {
        if (value / divisor < flat) flat += value / divisor - value / (2 * divisor);
    }
    return PercentOf(value, Soften(comfort, PERCENT_KNEE)) + flat;
}

int GetFacilityShare(const ChipModel& model, int value, int power) {
    const int share = PercentOf(value, Soften(PercentOf(power, model.environmentBonus_), model.environmentReduce_));
    return power > model.environment_ ? std::max(share, 1) : share;
}

}  // namespace

int Building::UpdateEnvironment(bool show) {
    if (model_->environment_ == -1) return environment_ = -1;
    const int before = GetValuePercent(*this);
    environment_ = GetFacilEnvironment(level_);
    if (isConstruct_ || Check(ChipModel::FLAG_ENVIRONMENT)) return environment_;

    environment_ += SumSurroundings(*this);
    environment_ += GetOrbBonus(environment_);
    if (const int change = show ? GetValuePercent(*this) - before : 0; change != 0) {
        SetFukidashi(change > 0 ? app::FUKIDASHI_VALUE_UP : app::FUKIDASHI_VALUE_DOWN, VALUE_BUBBLE_FRAMES, true,
                     change);
    }
    return environment_;
}

void Building::UpdateAroundInfluence(bool show) {
    const Ref<Building> self = Self(this);
    invalidAroundInfluence_ = false;
    map_->invalidBuildings_.RemoveElement(self);
    if (map_->buildings_.Contains(self)) UpdateEnvironment(show);
}

int Building::GetEnvironmentPower() const {
    return std::max(environment_, 0);
}

int Building::GetEnvironmentBonus() const {
    const int value = GetValue(false, -1);
    int bonus = PercentOf(value, GetSponsorPercent(model_->productType_));
    if (const int power = GetEnvironmentPower(); power > 0) {
        const bool isHenHouse = model_->id_ == app::CHIP_HENHOUSE;
        bonus += isHenHouse ? GetHenShare(*model_, value, power) : GetFacilityShare(*model_, value, power);
    }
    return Util::GetRoundValue(bonus);
}

int Building::GetFacilEnvironment(int level) const {
    return model_->GetFacilEnvironment(level);
}

Int4 Building::GetAroundRect(const ChipModel& model, int x, int y, int /*frame*/, int range) {
    const auto [left, top, width, height] = FootprintRect(x, y, model.sizeWidth_, model.sizeHeight_);
    // A footprint that hangs over the map's left edge reaches one cell less far.
    const int reach = left == -1 ? range - 1 : range;
    return {left - reach, top - reach, width + 2 * reach, height + 2 * reach};
}

Int4 Building::GetAroundRect(int range) const {
    return GetAroundRect(*model_, mapchip_->GetXi(), mapchip_->GetYi(), frame_, range);
}

Array<int> Building::GetAroundChips(int range, bool excludeDouble) const {
    const Array<int> counts(App().chipModels_.Length());
    const Vector<Ref<Building>> counted;
    const Int4 area = GetAroundRect(range);
    const auto isInterior = [range](int index, int size) { return index > range / 2 && index < size - range; };
    ForEachCellOf({0, 0, area[RECT_W], area[RECT_H]}, [&](int column, int row) {
        if (isInterior(column, area[RECT_W]) && isInterior(row, area[RECT_H])) return;
        const Ref<MapChipF> chip = map_->GetTopChipF(area[RECT_X] + column, area[RECT_Y] + row);
        const Ref<Building> neighbor = chip ? chip->GetBuilding() : nullptr;
        if (!neighbor || neighbor->isConstruct_ || (excludeDouble && counted.Contains(neighbor))) return;
        counted.Add(neighbor);
        // The chip's own model (empty under a facility), not the facility's that it answers with by default.
        const int own = chip->GetModelId(false);
        counts[own]++;
        if (neighbor->model_->id_ != own) counts[neighbor->model_->id_]++;
    });
    return counts;
}

int Building::GetEnvironmentEffectPower(int x, int y, int w, int h) {
    // By a cell's distance from the nearest edge along each axis: on it, next to it, or further in.
    constexpr std::array<std::array<int, 3>, 3> CLASSES{{{4, 3, 2}, {3, 1, 0}, {2, 0, 0}}};
    const auto ringOf = [](int index, int size) { return std::clamp(std::min(index, size - 1 - index), 0, 2); };
    return CLASSES[ringOf(y, h)][ringOf(x, w)];
}

}  // namespace game
