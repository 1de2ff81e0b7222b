// A car's effective specs. The race asks for them many times in every frame, so nothing here allocates.
#include "game/core/app_data.h"
#include "game/core/car.h"
#include "game/core/parts.h"
#include "game/core/records/aub_bonus_data.h"
#include "game/core/records/character.h"
#include "game/core/records/parts_feature_data.h"

namespace game {

namespace {

/// What the player's laboratories add.
int GetLaboBonus(int speckId) {
    switch (speckId) {
        case CarData::SPECK_SPEED:
            return SaveInt(SAVEI_POWER_LABO_EFFECT);
        case CarData::SPECK_ACCEL:
            return SaveInt(SAVEI_TRAIN_LABO_EFFECT);
        case CarData::SPECK_DOWNFORCE:
            // A third of the effect, rounded up: 3 gives 1, 4 gives 2 and 0 stays 0.
            return (SaveInt(SAVEI_AERO_LABO_EFFECT) + 2) / 3;
        default:
            return 0;
    }
}

/// The friend orb that raises a spec, or -1.
int GetOrbId(int speckId) {
    switch (speckId) {
        case CarData::SPECK_SPEED:
            return AubBonusData::ID_SPEED;
        case CarData::SPECK_ACCEL:
            return AubBonusData::ID_ACCEL;
        case CarData::SPECK_CURVE:
            return AubBonusData::ID_CURVE;
        case CarData::SPECK_BOOST:
            return AubBonusData::ID_BOOST;
        case CarData::SPECK_DOWNFORCE:
            return AubBonusData::ID_AERO;
        case CarData::SPECK_STARTDASH:
            return AubBonusData::ID_SDASH;
        default:
            return -1;
    }
}

/// An orb that has any power adds at least a point.
int GetOrbBonus(int speckId, int value) {
    const int orbId = GetOrbId(speckId);
    if (orbId == -1) return 0;
    const float percent = App().aubBonusData_[orbId]->value_;
    // At 5 percent, 300 gains 15. At 0.5 percent, 100 would gain half a point and gets 1 instead.
    return percent > 0.0f ? std::max(ToInt(percent * static_cast<float>(value) / 100.0f), 1) : 0;
}

/// First the parts' points, then their percentages.
int ApplyPerformances(const PartsData::Performances& sums, int speckId, int value) {
    // Two passes, so that the percentages work on the value with all points added, whatever the
    // order of the table. From 100, 20 points and 10 percent give 120 and then 132.
    const bool replaced = CarData::HasSpeckFlag(speckId, CarData::SPECKFLAG_SET);
    for (int perId = 0; perId < PartsData::PERID_END; perId++) {
        const auto& params = PartsData::PERPARAMS[perId];
        if (params[PartsData::PERPARAM_SPECK] != speckId) continue;
        // For a spec with SPECKFLAG_SET a positive sum takes the place of the value instead of
        // adding to it. A sum of 0 leaves the value alone.
        if (replaced && sums[perId] > 0) {
            value = sums[perId];
        } else if (params[PartsData::PERPARAM_IS_RATIO] != 1) {
            value += sums[perId];
        }
    }
    for (int perId = 0; perId < PartsData::PERID_END; perId++) {
        const auto& params = PartsData::PERPARAMS[perId];
        if (params[PartsData::PERPARAM_SPECK] == speckId && params[PartsData::PERPARAM_IS_RATIO] == 1) {
            // Percentages compound, and each gain loses its fraction: 100 with two entries of 10
            // gives 110, then 121, while 1 percent of 50 adds nothing.
            value += value * sums[perId] / 100;
        }
    }
    return value;
}

/// Each part with the feature adds its percentage on top of the last.
int ApplyPartsFeature(const Car& car, int featureId, int value) {
    for (const Ref<Parts>& parts : car.parts_) {
        // Each step starts from the raised value: two parts at 10 percent take 100 to 110 and then
        // 121.
        if (parts && parts->feature_ == featureId) value += value * App().partsFeatureData_[featureId]->value_ / 100;
    }
    return value;
}

int GetPartsWeight(const Car& car) {
    int weight = 0;
    for (const Ref<Parts>& parts : car.parts_) {
        if (parts) weight += parts->GetWeight();
    }
    return weight;
}

int ApplyParts(const Car& car, int speckId, int value) {
    // No driver is passed, so the parts count with their plain performances, without the gain from
    // skills.
    value = ApplyPerformances(car.GetPartsPerformance(nullptr), speckId, value);
    switch (speckId) {
        case CarData::SPECK_ONROAD:
        case CarData::SPECK_OFFROAD:
        case CarData::SPECK_FROZEN:
            // Parts can lower a surface spec, but not below 1.
            return std::max(value, 1);
        case CarData::SPECK_PUBLICITY:
            return ApplyPartsFeature(car, PartsFeatureData::ID_CHARM, value);
        case CarData::SPECK_FUELRATIO:
            return ApplyPartsFeature(car, PartsFeatureData::ID_ECO, value);
        case CarData::SPECK_WEIGHT:
            // The parts' own weight is added after the percentages, which therefore do not scale
            // it.
            return value + GetPartsWeight(car);
        default:
            return value;
    }
}

}  // namespace

// Builds the value in stages, each working on the result of the one before, so their order
// matters: stored spec, body bonuses, drive bonus, laboratories, body feature, parts, orb. The
// flags parts and bonus switch off only the parts and the drive bonus.
int Car::GetSpeck(int speckId, bool parts, bool bonus) const {
    // These two cases return at once, a sample with the body's plain figures and a car in
    // development with its stored spec, so no bonus, part or floor applies to them.
    if (sample_) return GetData()->GetSpeck(speckId, nullptr, false, true);
    if (IsDevelop()) return speck_[speckId];

    const Ref<CarData> body = GetData();
    const bool online = state_ == STATE_ONLINE;
    const bool playersOwn = team_ == 0 && state_ != STATE_SAMPLE;

    int value = state_ == STATE_SAMPLE ? body->GetSpeck(speckId, GetDrive(), false, true) : speck_[speckId];
    // The specs of an online car were written by SerializeUpload with these bonuses inside, so
    // adding them here would count them twice.
    if (!online) {
        value += body->GetSpeckLevelBonus(speckId, level_);
        value += body->GetSpeckEvolutionBonus(speckId, grade_);
        value += body->GetSpeckTuneBonus(speckId);
    }
    if (bonus) value += driveBonus_[speckId];
    if (playersOwn) value += GetLaboBonus(speckId);
    // Cars with mob_ set get neither the body's feature nor the effect of parts.
    if (!mob_ && !online) value = body->GetFeatureSpeck(speckId, value);
    if (!mob_ && parts) value = ApplyParts(*this, speckId, value);
    // Comes after the parts, so the orb's percentage covers what they added. The player's cars
    // only, like the laboratories.
    if (playersOwn) value += GetOrbBonus(speckId, value);
    return std::max(value, 0);
}

// Tank capacity and fuel cost are worked out by methods of their own. The tank ignores both flags,
// and the fuel cost ignores bonus, as it counts the drive bonus regardless.
int Car::GetSpeck2(int speckId, bool parts, bool bonus) const {
    if (speckId == CarData::SPECK_NITRO_CAP) return GetNitroTankCapacity();
    if (speckId == CarData::SPECK_MILEAGE) return GetFuelCost(parts);
    return GetSpeck(speckId, parts, bonus);
}

// Adds up the fitted parts entry by entry. With a driver, the skill values of driver and car raise
// each part's good performances before the sum, on a local copy, so the part keeps its own
// figures.
PartsData::Performances Car::GetPartsPerformance(const Ref<Character>& driver) const {
    PartsData::Performances sums{};
    for (const Ref<Parts>& parts : parts_) {
        if (!parts) continue;
        PartsData::Performances performances = parts->GetPerformances();
        if (driver) {
            const Ref<PartsData> model = parts->GetData();
            PartsData::RaiseGoodPerformances(performances,
                                             driver->GetSkillValue(*model, false) + GetSkillValue(*model));
        }
        std::ranges::transform(sums, performances, sums.begin(), std::plus());
    }
    return sums;
}

void Car::ResetSpeck(bool copy) {
    const Ref<CarData> body = GetData();
    const Ref<DriveData> drive = GetDrive();
    for (int speckId = 0; speckId < speck_.Length(); speckId++) {
        // With copy false, specs flagged as random are set to 0 and left open; with copy true,
        // every spec comes from the body and drive.
        const bool open = !copy && CarData::HasSpeckFlag(speckId, CarData::SPECKFLAG_RANDOM);
        speck_[speckId] = open ? 0 : body->GetSpeck(speckId, drive, false, true);
    }
}

int Car::GetNitroTankCapacity() const {
    return GetData()->GetNitroTankCapacity(level_);
}

int Car::GetFuelCost(bool parts) const {
    int fuel = GetData()->GetFuelCost(level_);
    for (const Ref<Parts>& equipped : parts_) {
        if (parts && equipped) fuel += equipped->GetFuelCost(-1);
    }
    const int economy = GetSpeck(CarData::SPECK_FUELRATIO, parts, true);
    // A higher economy means less fuel: a cost of 50 at an economy of 200 gives 25. GetSpeck can
    // return 0, which is caught here before the division.
    return economy == 0 ? 0 : fuel * 100 / economy;
}

}  // namespace game
