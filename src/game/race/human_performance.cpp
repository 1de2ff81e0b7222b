// How fast a race car can go, accelerate and brake, from its specs, its driver's skills and its boosts.
#include "framework/base/graph.h"
#include "game/core/car.h"
#include "game/core/records/character.h"
#include "game/core/records/entry_data.h"
#include "game/core/records/parts_type_data.h"
#include "game/core/records/skill_data.h"
#include "game/race/race_car.h"

namespace game {
namespace {

using Graph::Easing;

constexpr float KPH_PER_RAPID = 9.8f;

/// A spec's worth: nothing up to 30, and less for each further point the higher it is.
int GetSpeckWorth(int speck) {
    return std::max(Compress(4 * std::max(speck - 30, 0), {100, 300, 600}) - 50, 0);
}

/// A revision that was never set is 0.
float Revision(float factor) {
    // Any factor of 0.1 or less counts as 1, so an unset revision leaves a product unchanged
    // instead of bringing it to zero.
    return factor > 0.1f ? factor : 1;
}

/// Revisions change the top speed half as much as the acceleration.
float HalfRevision(float factor) {
    // A revision of 1.2 gives 1.1 here, and an unset one still gives 1.
    return (Revision(factor) - 1) * 0.5f + 1;
}

// The division comes last and drops the fraction: 250 raised by 10 gives 275, but 9 raised by 10
// stays 9.
int Raise(int value, int percent) {
    return value + value * percent / 100;
}

int GetBoostRatio(const Human& car) {
    return 100 + GetDriverSkill(car, SkillData::ID_BOOST);
}

/// The skills that raise speed and acceleration alike.
int AddSpurts(const Human& car, int value) {
    // Each raise works on the result of the one before, so the bonuses compound: 200 with two
    // raises of 10 percent becomes 220, then 242. The worn-car bonus is full at a durability of 0
    // and gone at the maximum.
    if (const int worn = car.GetSkillValue(SkillScript::CrapTraveling); worn >= 1) {
        value = Raise(value, Easing(worn, 0, car.car_->GetDurabilityMax(), car.car_->durability_, 0));
    }
    if (car.adrenergicBoost_ >= 1) value = Raise(value, GetDriverSkill(car, SkillData::ID_ADRENERGIC));
    if (car.escapeBoost_ >= 1) value = Raise(value, GetDriverSkill(car, SkillData::ID_ESCAPE));
    if (car.lastSpurt_) value = Raise(value, std::max(GetDriverSkill(car, SkillData::ID_LAST_SPURT), 0));
    return value;
}

/// In percent: a loss in the first half of the race, and twice that gain by its end.
float GetSlowStarterBonus(const Human& car) {
    const int skill = GetDriverSkill(car, SkillData::ID_SLOW_STARTER);
    if (skill < 1) return 0;
    const float half = car.GetTotalLapsDistance() / 2;
    // The loss is half the skill in whole percent: an odd skill loses the lower half.
    const float loss = static_cast<float>(-skill / 2);
    // Both ramps are zero at half distance, so the bonus does not jump there. A skill of 20 gives
    // -10 at the start, 0 halfway and 20 at the finish.
    return car.movingTotalPosition_ < half
               ? Easing(loss, 0.0f, half, car.movingTotalPosition_, 0.0f)
               : Easing(0.0f, static_cast<float>(skill), half, car.movingTotalPosition_ - half, 0.0f);
}

/// A streamlined shape pulls most at three quarters of the top speed, low-speed torque at a quarter.
int AddSpeedBandBonuses(const Human& car, int accel) {
    const int shape = car.GetSkillValue(SkillScript::StreamlinedShape);
    const int torque = car.GetSkillValue(SkillScript::LowSpeedTorque);
    if (shape < 1 && torque < 1) return accel;

    // Speeds are taken in hundredths so that the integer quarters stay fine enough. With a top
    // speed of 12 a quarter is 300: the shape bonus climbs from 300 to 900 and is gone at 1200,
    // while torque peaks at 300 and is gone at 900. The top speed is the current one, boosts
    // included, so the bands move with it.
    const int speed = ToInt(car.rapid_ * 100);
    const int quarter = ToInt(car.GetMaxRapid() * 100) / 4;
    if (shape >= 1) {
        accel = Raise(accel, speed < 3 * quarter ? Easing(0, shape, 2 * quarter, speed - quarter, 0)
                                                 : Easing(shape, 0, quarter, speed - 3 * quarter, -80));
    }
    if (torque >= 1) {
        accel = Raise(accel, speed < quarter ? Easing(0, torque, quarter, speed, 80)
                                             : Easing(torque, 0, 2 * quarter, speed - quarter, 0));
    }
    return accel;
}

/// In percent: how hard the rivals of this race try.
int GetDifficulty() {
    const EntryData& entry = *RaceMap().entry_;
    return entry.levelupCount_ != 0 || entry.difficulty_ < 1 ? 100 : entry.difficulty_;
}

bool IsMatchRace() {
    return RaceMap().entry_->type_ == EntryData::TYPE_MATCH;
}

// Null when no player's car is in the race. Of two cars with equal rank the earlier in the list
// wins.
const Human* FindBestPlayer() {
    const Human* best = nullptr;
    for (const Ref<Human>& car : RaceCars()) {
        if (IsPlayers(*car) && (!best || car->rank_ < best->rank_)) best = &*car;
    }
    return best;
}

}  // namespace

// Needs car_ to be set. The ratios are percentages whose first entry belongs to SPECK_SPEED, so
// speckId must not lie before it; a rival's 200 at a ratio of 90 counts as 180.
int Human::GetRaceSpeck(int speckId) const {
    const int value = speck_[speckId] + car_->driveBonus_[speckId];
    return IsPlayers(*this) ? value : value * At(RaceMap().speckRatio_, speckId - CarData::SPECK_SPEED) / 100;
}

// A worth of 0 still gives 9, and each 50 of worth adds 1.
float Human::GetMaxRapid(int speed) {
    // Summed in two steps, as the rounding of the top speed has always been.
    return GetSpeckWorth(speed) / 50.0f + 3 + 6;
}

// Aura, KERS, spurts, slow start and start revision change the spec points, so they pass through
// the flattening curve of GetSpeckWorth. What follows acts on the speed itself. Nitro comes after
// the rank and between revisions and is not scaled by them, but the compete slowdown and the fuel
// ratio do reduce it.
float Human::GetMaxRapid(bool /*road*/) const {
    int speed = GetRaceSpeck(CarData::SPECK_SPEED) * speck_[CarData::SPECK_POWER] / 100;
    if (CheckAura()) speed += GetAuraSpeed() * GetBoostRatio(*this) / 100;
    if (useKers_) speed += speed / 20 + 30;
    speed = AddSpurts(*this, speed);
    speed += ToInt(GetSlowStarterBonus(*this) * speed / 100);
    speed = ToInt(HalfRevision(startRevision_) * speed);

    float rapid = GetMaxRapid(speed) + GetSideBySideBonus();
    rapid = rapid * HalfRevision(rankDiffRevision_) * HalfRevision(betweenRevision_);
    if (CheckNitro()) rapid += GetNitroSpeed() * GetBoostRatio(*this) / 100;
    return rapid * GetCompeteSlowRevision() * fuelSpeckRatio_ / 100;
}

// The ratio is a percentage, with 1 as its least value. The 0.2 stands outside the product, so
// even a worthless spec or the worst road leaves some acceleration: a worth of 150 at ratio 100
// gives 1.7.
float Human::GetAccel(int accel, float ratio) {
    return std::max(ratio, 1.0f) * (GetSpeckWorth(accel) / 100.0f) / 100 + 0.2f;
}

float Human::GetAccel() const {
    int accel = GetRaceSpeck(CarData::SPECK_ACCEL);
    if (tackleSlowWait_ >= 1) accel = accel * Easing(100, 50, 20, tackleSlowWait_, 0) / 100;
    if (CheckAura()) accel += GetAuraAccell() * GetBoostRatio(*this) / 100;
    // Strongest at a standstill: an accel of 200 gains 520 at rest and 60 at a speed of 12.
    if (useKers_) {
        accel += ToInt(
            Easing(static_cast<float>(accel / 10 + 500), static_cast<float>(accel / 20 + 50), 12.0f, rapid_, 0.0f));
    }
    accel = AddSpurts(*this, accel);
    if (!car_->mob_) accel = AddSpeedBandBonuses(*this, accel);
    accel = ToInt(Revision(startRevision_) * accel);
    if (IsAloft(*this)) accel = Raise(accel, 20);

    float result = GetAccel(accel, GetRoadRatio());
    if (CheckNitro()) result += GetNitroAccell() * GetBoostRatio(*this) / 100;
    // Revisions count in full here, not halved as for the top speed, and they scale the nitro too.
    result = result * Revision(rankDiffRevision_) * Revision(betweenRevision_) * Revision(learningRevision_);
    return result * GetCompeteSlowRevision() + GetSideBySideBonus() / 5;
}

float Human::GetBrake() const {
    const float brake = speck_[CarData::SPECK_BRAKE] * 0.2f / 100;
    // Outside a race there is no entry to take a road from, so this return must come before
    // RaceMap() is used.
    if (!App().mapRace_) return brake;
    return brake * GetRoadRatio(RaceMap().entry_->GetRoad(EntryData::NEXT_ROUND)) / 100;
}

int Human::GetAuraSpeed() const {
    return Raise(Character::RACEAURA_SPEED, car_->GetSkillValue(SkillScript::SubBoost));
}

int Human::GetAuraAccell() const {
    return Raise(Character::RACEAURA_ACCEL, car_->GetSkillValue(SkillScript::SubBoost));
}

int Human::GetAuraTime() const {
    // Must come before the table lookup, which has no row for level -1.
    if (!driver_ || driver_->useAuraLevel_ == -1) return 0;
    return Raise(At(Character::AURAPARAM, driver_->useAuraLevel_)[Character::AURAP_RACE], speck_[CarData::SPECK_BOOST]);
}

float Human::GetNitroSpeed() const {
    return car_->GetSkillValue(SkillScript::SubBoost) * 2.5f / 100 + 2.5f;
}

float Human::GetNitroAccell() const {
    return car_->GetSkillValue(SkillScript::SubBoost) * 4.0f / 100 + 4;
}

int Human::GetNitroSteering() const {
    return Character::RACEAURA_CURVE;
}

/// Rivals well ahead of the player run away while the player is near, and the best one chases when it is behind.
float Human::GetRankDiffRevision() const {
    const Human* player = IsPlayers(*this) ? nullptr : FindBestPlayer();
    if (!player || player->rank_ == rank_) return 1;

    const int placesAhead = player->rank_ - rank_;
    const float distance = std::abs(movingTotalPosition_ - player->movingTotalPosition_);
    // Behind the player, the rival with dataRank_ 0 goes from 1.1 at a distance of 100 to 1.2 at
    // 200. Others lose 0.05 for each place after the first: three places behind gives 0.9.
    if (placesAhead < 0) {
        return dataRank_ == 0 ? Easing(1.1f, 1.2f, 100.0f, distance - 100, 0.0f) : (placesAhead + 1) * 0.05f + 1;
    }
    if (IsMatchRace()) return player->rank_ == 1 && dataRank_ == 0 ? Easing(1.0f, 0.9f, 50.0f, distance - 50, 0.0f) : 1;

    // A rival directly ahead gains nothing. Three places ahead at difficulty 100, the factor is
    // 1.2, starts to fade at a distance of 280 and reaches 1 at 430.
    const int between = placesAhead - 1;
    return Easing(GetDifficulty() * (between * 0.1f) / 100 + 1, 1.0f, 150.0f, distance - (between * 100 + 80), 0.0f);
}

float Human::GetCompeteSlowRevision() const {
    return competeSlow_ >= 1 ? COMPETESLOW_REVISION : 1;
}

float Human::GetStartRevision() const {
    if (IsPlayers(*this) || IsMatchRace()) return 1;
    const float frames = ToInt(GetTotalLapsDistance()) / 30;
    return Easing(1 + GetDifficulty() * (gridDashRatio_ * 2 / 100) / 100, 1.0f, frames,
                  static_cast<float>(startFrames_), 0.0f);
}

float Human::GetSideBySideBonus() const {
    const float own = Easing(0.0f, sideBySidePower_, 100.0f, static_cast<float>(sideBySideBonus_), 0.0f);
    if (own >= aroundSideBySideBonus_) return own;
    // Only part of the gap to the surrounding bonus is added, a fifth at frame 0 and all of it by
    // frame 40: with 1 of its own and 2 around, a car goes from 1.2 to 2.
    return own +
           (aroundSideBySideBonus_ - own) / Easing(5.0f, 1.0f, 40.0f, static_cast<float>(aroundSideBySideFrame_), 0.0f);
}

float Human::GetTotalLapsDistance() const {
    return RaceMap().GetTotalLapsDistance();
}

int Human::GetGear() const {
    int gear = 1;
    for (;;) {
        const float shift = GetGearChangeRapid(gear);
        // Not-a-number marks a gear without a shift and needs its own test, as it fails every
        // comparison. Gears past the table repeat its last row, so that row has to end the loop.
        if (std::isnan(shift) || shift > rapid_) return gear;
        gear++;
    }
}

float Human::GetGearChangeRapid(int gear) {
    return At(GEARTABLE, std::min<int>(gear, GEARTABLE.size()) - 1)[GEARP_SPEED];
}

float Human::GetGearRevise(int gear) {
    // Unlike GetGearChangeRapid, this does not limit the gear, which must be from 1 to the table's
    // size.
    return At(GEARTABLE, gear - 1)[GEARP_ACCEL];
}

float Human::GetGearRevise() const {
    return GetGearRevise(GetGear());
}

int Human::GetKPH() const {
    return ToInt(rapid_ * KPH_PER_RAPID);
}

int Human::GetMaxKPH() const {
    return ToInt(baseMaxRapid_ * KPH_PER_RAPID);
}

int Human::GetSkillValue(const SkillData& skill) const {
    return driver_ ? driver_->GetSkillValue(skill, false) : 0;
}

int Human::GetSkillValue(SkillScript script) const {
    return GetSkillValue(script, driver_);
}

int Human::GetSkillValue(SkillScript script, const Ref<Character>& person) const {
    // Driver and car are combined on a base of 100, which is taken off at the end. Without either,
    // the result is 0.
    if (script == SkillScript::None) return 0;
    int value = 100;
    if (person) value = SkillData::AddValue(script, value, person->GetSkillValue(script, true));
    if (car_) value = SkillData::AddValue(script, value, car_->GetSkillValue(script));
    return value - 100;
}

int Human::GetSkillValue(const PartsData& parts) const {
    return GetSkillValue(At(PartsTypeData::PARTS_SCRIPT, parts.type_));
}

}  // namespace game
