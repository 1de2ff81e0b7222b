// What a facility produces as time passes, and how the player collects it.
#include <algorithm>

#include "game/base/crop_effects.h"
#include "game/base/percent.h"
#include "game/core/app_data.h"
#include "game/core/building.h"
#include "game/core/game_services.h"
#include "game/core/labo_task.h"
#include "game/core/map.h"
#include "game/core/map_chip.h"
#include "game/core/records/skill_script.h"
#include "game/core/sounds.h"
#include "game/core/util.h"
#include "game/screen/toast.h"
#include "game/staff/economy.h"
#include "game/staff/staff.h"
#include "game/subwindow/script_runner.h"

namespace game {
namespace {

/// A stock can be collected from this percentage of its capacity on, and only so often.
constexpr int MIN_CROP_PERCENT = 5;
constexpr int64_t CROP_INTERVAL = 3000;

// Where the effects of a collection appear, from the anchor chip's draw position.
constexpr int EFFECT_X = 30;
constexpr int FIREWORKS_Y = -10;
constexpr int AMOUNT_Y = -25;

/// A full stock takes the product time of level 1 at every level.
void Produce(Building& building, int capacity, int64_t now) {
    // A capacity above the product time would make a unit take no time at all, and the count below divide by 0.
    const int64_t unitTime = std::max<int64_t>(building.GetProductTime(1) / capacity, 1);
    const int64_t units = (now - building.lastUpdateTime_) / unitTime;
    if (units < 1) return;
    const int64_t gain = building.speedUp_ ? units * Building::SPEEDUP_VALUE : units;
    building.stock_ = static_cast<int>(std::min<int64_t>(building.stock_ + gain, capacity));
    building.lastUpdateTime_ += units * unitTime;
}

using AmountEffect = void (*)(int xi, int yi, int x, int y, int value);

template <class Credit>
void HandOut(const Building& building, int amount, int sound, AmountEffect showAmount, Credit credit) {
    const MapChipF& chip = *building.mapchip_;
    const int x = chip.GetDrawX() + EFFECT_X;
    app::PlaySe(sound);
    app::AddEffectFireWorks(chip.GetXi(), chip.GetYi(), x, chip.GetDrawY() + FIREWORKS_Y, 0);
    credit(amount);
    showAmount(chip.GetXi(), chip.GetYi(), x, chip.GetDrawY() + AMOUNT_Y, amount);
}

/// As much of the stock as there is room for; with no room at all, the player is told.
int FitStock(int stock, int room, const char* fullMessage, int color = Toast::COLOR_RED) {
    if (room < 1) Toast::Add(app::LT(fullMessage), color);
    return std::clamp(room, 0, stock);
}

void CelebrateFirstFuel() {
    if (SaveInt(SAVEI_FUEL_PUMP_CROP) != 1 || app::CheckAlreadyEvent(EVENT_FUEL_PUMP_CROP)) return;
    app::ExecEvent(EVENT_FUEL_PUMP_CROP);
    SaveInt(SAVEI_FUEL_PUMP_CROP) = 0;
}

}  // namespace

bool Building::IsProduct() const {
    return model_->IsProduct();
}

int Building::GetValue(bool bonus, int level) const {
    int value = model_->GetValue(level == -1 ? level_ : level);
    if (IsProduct()) value = Util::GetRoundValue(value + PercentOf(value, app::GetSkillValue(SkillScript::Product)));
    return bonus ? value + GetEnvironmentBonus() : value;
}

int64_t Building::GetProductTime(int level) const {
    return model_->GetProductTime(level == -1 ? level_ : level);
}

void Building::UpdateCrop() {
    if (!IsProduct()) return;
    const int64_t now = app::GetTimeMillis();
    const int capacity = GetValue(true, -1);
    const bool isIdle = !IsLinked() || stock_ >= capacity || isUpgrade_ || isConstruct_;
    count_ = isIdle ? 0 : count_ + (speedUp_ ? SPEEDUP_VALUE : 1);

    if (isIdle || laboTask_->type_ != LaboTask::TYPE_NONE) {
        lastUpdateTime_ = now;
    } else if (capacity > 0) {
        Produce(*this, capacity, now);
    }
    UpdateSpeedUpTime();
}

bool Building::CheckCrop() const {
    if (!IsProduct()) return false;
    const int capacity = GetValue(true, -1);
    return capacity > 0 && stock_ >= std::max(PercentOf(capacity, MIN_CROP_PERCENT), 1) &&
           app::GetTimeMillis() - lastCropTime_ > CROP_INTERVAL;
}

void Building::Crop() {
    lastCropTime_ = app::GetTimeMillis();
    if (stock_ < 1) return;

    int amount = stock_;
    switch (model_->productType_) {
        case ChipModel::PRODUCT_MONEY:
            CropMoney(amount);
            break;
        case ChipModel::PRODUCT_DATA:
            amount = FitStock(stock_, app::GetPointMax() - app::GetPoint(), "研究データが最大です", Toast::COLOR_AQUA);
            if (amount > 0) CropPoint(amount);
            break;
        case ChipModel::PRODUCT_FUEL:
            amount = FitStock(stock_, app::GetFuelMax() - app::GetFuel(), "燃料タンクが満杯です");
            if (amount == 0) break;
            CropFuel(amount);
            CelebrateFirstFuel();
            break;
        case ChipModel::PRODUCT_NITRO:
            amount = FitStock(stock_, app::GetNitroMax() - app::GetNitro(), "ナイトロタンクが満杯です");
            if (amount > 0) CropNitro(amount);
            break;
        default:
            break;
    }
    stock_ -= amount;
}

void Building::CropMoney(int v) {
    HandOut(*this, v, RESSOUND_MONEY_CROP, app::AddEffectSurplus, [](int amount) { app::AddMoney(amount, true); });
}

void Building::CropPoint(int v) {
    HandOut(*this, v, RESSOUND_EXPERIENCE, app::AddEffectPoint, app::AddPoint);
}

void Building::CropFuel(int v) {
    HandOut(*this, v, RESSOUND_FUEL_CROP, app::AddEffectFuel, app::AddFuel);
}

void Building::CropNitro(int v) {
    HandOut(*this, v, RESSOUND_NITRO_CROP, app::AddEffectNitro, [](int amount) { app::AddNitro(amount); });
}

}  // namespace game
