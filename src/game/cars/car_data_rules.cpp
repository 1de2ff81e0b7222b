// A body model's formulas: its specs with their bonuses, and what work on it costs and yields.
#include <numeric>

#include "framework/base/graph.h"
#include "game/cars/catalogue.h"
#include "game/cars/garage.h"
#include "game/core/app_data.h"
#include "game/core/game_tables.h"
#include "game/core/records/car_data.h"
#include "game/core/records/drive_data.h"
#include "game/core/records/skill_data.h"
#include "game/core/util.h"
#include "game/screen/form_text.h"
#include "game/screen/measurement.h"
#include "game/screen/time_text.h"
#include "game/staff/time_manager.h"

namespace game {

namespace {

constexpr int SECONDS_PER_DAY = 86'400;
// Points count in whole steps of this size, so 3999 units of analysis data are worth 3 points.
constexpr int ANALYZE_DATA_PER_POINT = 1000;
constexpr int TUNE_RESEARCH_MAX = 999;

// What all tuning steps of one kind add up to
constexpr int FULL_DURABILITY_TUNING = 200;
constexpr int FULL_TUNING = 100;

/// How far a drive moves a damped spec, up or down: a share of it, of which less counts the larger it is.
int GetDampedStep(int speckId, int value) {
    // Durability moves by a tenth, other damped specs by half. A value of 100 gives 50, which the
    // first knee cuts to 15 + 17 = 32 and the second to 30 + 1 = 31.
    int step = value * (speckId == CarData::SPECK_DURABILITY ? 10 : 50) / 100;
    for (const int knee : {15, 30}) {
        if (step > knee) step = knee + (step - knee) / 2;
    }
    return step;
}

int ApplyDrive(int speckId, int value, int effect) {
    // 0 means that the drive leaves the spec alone, so it must be caught before the multiplication
    // below would turn the spec into 0.
    if (effect == 0) return value;
    // Tested first, so a rank spec is added to even if it also carries one of the multiplying
    // flags.
    if (CarData::HasSpeckFlag(speckId, CarData::SPECKFLAG_RANK)) return value + effect;
    // Here the effect is a percentage of the whole: 120 turns 50 into 60.
    if (CarData::HasSpeckFlag(speckId, CarData::SPECKFLAG_DRIVE_MUL)) return value * effect / 100;
    if (CarData::HasSpeckFlag(speckId, CarData::SPECKFLAG_DRIVE_MUL2)) {
        const int step = GetDampedStep(speckId, value);
        // Just the sign of the effect counts here. The size of the step comes from the value
        // itself.
        return effect > 0 ? value + step : value - step;
    }
    return value + effect;
}

int CutIfMoney(int speckId, int value) {
    // Money is cut down to tens, so 1237 becomes 1230. Other specs pass unchanged.
    return CarData::HasSpeckFlag(speckId, CarData::SPECKFLAG_MONEY) ? value / 10 * 10 : value;
}

/// The percentage of an evolution's gain that a body gets for its rarity.
int GetRarityRatio(int rare) {
    if (rare < 1) return 80;
    return rare > 1 ? 120 : 100;
}

/// Whether today lies in the season, or in the month, of a seasonal feature.
bool IsInSeason(int featureId) {
    const int month = app::GetCalendar()[app::CAL_MONTH];
    if (featureId < SkillData::ID_SPRING_BONUS || featureId > SkillData::ID_WINTER_BONUS) {
        // The month features must have consecutive ids, the first of which stands for month 1.
        return month == featureId - SkillData::ID_1MONTH_BONUS + 1;
    }
    // Spring begins in March.
    const int season = (month + 9) % 12 / 3;
    // The four season ids must be consecutive, starting with spring. March gives 12 % 12 / 3 = 0,
    // June 1, and December, January and February all give 3, so winter runs across the turn of the
    // year.
    return season == featureId - SkillData::ID_SPRING_BONUS;
}

/// The percentage by which a feature of this kind and strength changes a spec.
int GetFeatureRatio(SkillScript script, int strength, int speckId) {
    const bool nimble = speckId == CarData::SPECK_ACCEL || speckId == CarData::SPECK_CURVE;
    switch (script) {
        case SkillScript::RepairUp:
            return speckId == CarData::SPECK_REPAIR ? strength : 0;
        case SkillScript::StartDash:
            return speckId == CarData::SPECK_STARTDASH ? strength : 0;
        case SkillScript::SlipStream:
            return speckId == CarData::SPECK_SLIPSTREAM ? strength : 0;
        case SkillScript::Guard:
            return speckId == CarData::SPECK_GUARD ? strength : 0;
        case SkillScript::SmallCar:
            return nimble && strength > 0 ? strength : 0;
        case SkillScript::LargeCar:
            // A large car loses acceleration and cornering by the same percentage that a small one
            // gains.
            return nimble && strength > 0 ? -strength : 0;
        case SkillScript::DownForce:
            return speckId == CarData::SPECK_DOWNFORCE && strength > 0 ? strength : 0;
        default:
            return 0;
    }
}

/// The points that it adds besides.
int GetFeaturePoints(SkillScript script, int strength, int speckId) {
    if (strength < 1) return 0;
    // The extension changes by one whatever the strength, as long as the strength is above 0.
    if (speckId == CarData::SPECK_EXTENSION && script == SkillScript::SmallCar) return -1;
    if (speckId == CarData::SPECK_EXTENSION && script == SkillScript::LargeCar) return 1;
    // Comes on top of the percentage from GetFeatureRatio, so a body with no downforce of its own
    // gains too: strength 10 still gives it 5.
    if (speckId == CarData::SPECK_DOWNFORCE && script == SkillScript::DownForce) return strength / 2;
    return 0;
}

String GetSpeckNumber(int speckId, int value) {
    // The flags are tried in this order, so a ratio is shown as a rank even if it also has a
    // number format.
    if (CarData::HasSpeckFlag(speckId, CarData::SPECKFLAG_RATIO)) return At(app::RANKS, app::GetCompatiRank(value));
    if (CarData::HasSpeckFlag(speckId, CarData::SPECKFLAG_DECIMAL)) return Util::GetDecimalInt(value, 2, 0);
    return CarData::HasSpeckFlag(speckId, CarData::SPECKFLAG_COMMA) ? Comma(value) : String::Of(value);
}

}  // namespace

int CarData::GetSpeck(int speckId, const Ref<DriveData>& drive, bool tune, bool develop) const {
    // With develop set, the reduced aims for development take the place of the real specs.
    int value = (develop ? devSpeck_ : speck_)[speckId];
    if (drive) value = ApplyDrive(speckId, value, drive->effect_[speckId]);
    // Added after the drive, so that a multiplying drive does not scale what tuning has brought.
    if (tune) value += GetSpeckTuneBonus(speckId);
    // A drive can take away more than the spec holds, and no spec may fall below 0.
    return std::max(value, 0);
}

int CarData::GetSpeckTuneBonus(int speckId) const {
    const auto tuned = std::ranges::find(TUNESTATUS, speckId);
    if (tuned == TUNESTATUS.end()) return 0;
    const int full = speckId == SPECK_DURABILITY ? FULL_DURABILITY_TUNING : FULL_TUNING;
    // The spec's position in TUNESTATUS is also its index in tuneCount_, so the two must keep the
    // same order. The bonus grows from 0 to the full amount at TUNEMAX steps.
    return Graph::Easing(0, full, TUNEMAX, tuneCount_[tuned - TUNESTATUS.begin()], 0);
}

int CarData::GetSpeckLevelBonus(int speckId, int level) const {
    if (level < 2 || !HasSpeckFlag(speckId, SPECKFLAG_LEVEL)) return 0;
    const auto& params = At(SPECKPARAMS, speckId);
    // Taken without drive or tuning, so a level brings the same amount however the car is built.
    const int base = GetSpeck(speckId, nullptr, false, false);
    // A fixed part plus a share of the base: with a fixed 10 and 50 percent, a base of 80 gives
    // 50. GetLevelBonus then turns this into the amount for the level.
    const int full = params[SPECKPARAM_LV_BASE] + base * params[SPECKPARAM_LV_RATIO] / 100;
    return CutIfMoney(speckId, catalogue::GetLevelBonus(full, level, rare_, GetValue(0)));
}

int CarData::GetSpeckEvolutionBonus(int speckId, int grade) const {
    if (grade < 1) return 0;
    const auto& params = At(SPECKPARAMS, speckId);
    const int base = GetSpeck(speckId, nullptr, false, false);
    const int gain = params[SPECKPARAM_EV_BASE] + base * params[SPECKPARAM_EV_RATIO] / 100;

    int evolved = base;
    if (speckId == SPECK_COST) {
        evolved += gain;
        for (int step = 0; step < grade; step++) {
            // The cost triples with each grade and is cut to a multiple of 50: 1000 becomes 3003 /
            // 50 * 50 = 3000. Rarity plays no part in it.
            evolved = (evolved * 3 + 3) / 50 * 50;
        }
    } else {
        // Rarity scales the gain and not the base: a gain of 50 counts as 40, 50 or 60.
        evolved += gain * GetRarityRatio(rare_) / 100;
    }
    // evolved is the goal for gradeMax_, and the easing finds the point that this grade has
    // reached. The base is taken off again because the result is a bonus and not a full spec.
    return Graph::Easing(base, CutIfMoney(speckId, evolved), gradeMax_, grade, 0) - base;
}

int CarData::GetFeatureSpeck(int speckId, int value) const {
    const Ref<SkillData> feature = GetFeature();
    if (!feature) return value;
    const int strength = feature->GetValue(1);
    // Each step builds on the result of the one before. A downforce of 40 with a DownForce
    // strength of 20 becomes 48 here and 58 after the points.
    value += value * GetFeatureRatio(feature->script_, strength, speckId) / 100;
    value += GetFeaturePoints(feature->script_, strength, speckId);

    const bool racing = speckId == SPECK_SPEED || speckId == SPECK_ACCEL || speckId == SPECK_CURVE;
    // The feature's own id tells its month or season. It cannot be -1 here, since GetFeature would
    // then have returned null above.
    if (racing && feature->Check(SkillData::FLAG_SEASON_BONUS) && IsInSeason(feature_)) value += value * strength / 100;
    return value;
}

int CarData::GetSkillValue(SkillScript script) const {
    // Without this, a feature that has no script would match and hand out its strength.
    if (script == SkillScript::None) return 0;
    const Ref<SkillData> feature = GetFeature();
    return feature && feature->script_ == script ? feature->GetValue(1) : 0;
}

Ref<SkillData> CarData::GetFeature() const {
    return feature_ == -1 ? nullptr : App().skillData_[feature_];
}

String CarData::GetSpeckText(int speckId, int value, bool ratioToCompatible, bool unit) {
    if (HasSpeckFlag(speckId, SPECKFLAG_RATIO) && !ratioToCompatible) {
        if (value == 100) return "";
        // A ratio is shown as its distance from 100: 115 gives +15 and 90 gives -10, whose sign
        // comes with the number. Exactly 100 gives an empty text.
        return Concat(value > 100 ? "+" : "", value - 100);
    }
    const String text = GetSpeckNumber(speckId, value);
    const String unitText = GetSpeckUnit(speckId);
    // The unit goes along even when it is not to be shown, so that the number can be converted to
    // the player's system.
    if (!unit) return app::ChangeMeasurementSystem(text, unitText);
    if (unitText.IsNullOrEmpty()) return text;
    return app::ChangeMeasurementSystem(text + " " + unitText, nullptr);
}

String CarData::GetSpeckUnit(int speckId) {
    switch (speckId) {
        case SPECK_NITRO_CAP:
            return "g";
        case SPECK_WEIGHT:
            return "kg";
        case SPECK_MILEAGE:
            return "ml";
        default:
            return "";
    }
}

int CarData::GetBaseSpeed() const {
    return app::GetSpeedFromDevelopRank(rank_);
}

int CarData::GetDevelopTime(int /*drive*/) const {
    // The table counts days by rank and the result is in seconds. The drive has no influence.
    return At(DEVELOP_TIME, rank_) * SECONDS_PER_DAY;
}

int CarData::GetTuneResearch(int tune) const {
    const int done = tuneCount_[tune];
    // -1 means that this kind is fully tuned and has no next step.
    if (done >= TUNEMAX) return -1;
    // Before rounding, the steps cost 15, 30 and 61 for none, one and two done. The result is then
    // cut to a multiple of 5 and capped.
    return std::min(Util::GetRoundValue(done * (8 * done + 7) + 15) / 5 * 5, TUNE_RESEARCH_MAX);
}

int CarData::GetTuneRatio() const {
    // The division cuts down, so 100 appears once every kind has reached TUNEMAX and not shortly
    // before.
    return std::accumulate(tuneCount_.begin(), tuneCount_.end(), 0) * 100 / (TUNEMAX * TUNE_END);
}

int64_t CarData::GetTuneProgressMax(int tuneId) const {
    // Counts the step about to be done, so the first one already takes the time of step 1 and not
    // of 0.
    return TimeManager::GetTime(TimeManager::Type::Tune, tuneCount_[tuneId] + 1);
}

int CarData::GetAnalyzeResearchDataMax() const {
    return At(ANALYZE_DATA, rank_);
}

int CarData::GetResearchFromAnalyze(int analyzeData) const {
    return std::min(analyzeData / ANALYZE_DATA_PER_POINT, GetAnalyzeResearchDataMax());
}

int CarData::GetNextExp(int level) const {
    // The first levels take less and less extra, the later ones ten more each.
    constexpr int EASED_LEVELS = 5;
    // Level 1 takes no step and asks for the bare 20. From level 6 on all the eased steps are in,
    // and level 8 adds 2 * 10 more.
    const int eased = std::min(level - 1, EASED_LEVELS);
    int exp = 20;
    for (int step = 0; step < eased; step++) {
        exp += Graph::Easing(10, 5, EASED_LEVELS, step, 0);
    }
    exp += (level - eased - 1) * 10;
    // Above the steep level, each level adds 500 on top of its other share.
    exp += std::max(level - catalogue::STEEP_LEVEL, 0) * 500;

    const int classRatio = Graph::Easing(100, 500, 9, GetValue(0) - 1, 0);
    // The ratio runs from 100 percent at value 1 to 500 at value 10. Dividing by 500 and
    // multiplying by 5 takes the percentage and cuts it to a multiple of 5, so 37 at 100 percent
    // becomes 35.
    return exp * classRatio / 500 * 5;
}

int CarData::GetComposeExp(int grade) const {
    return catalogue::GetComposeExp(composeExp_, grade);
}

int CarData::GetFuelCost(int level) const {
    const int gained = level - 1;
    // The factor after the fuel ratio is 500 at level 1 and 2400 at level 11, so a car burns
    // nearly five times as much by then.
    const int thirst = catalogue::GetFuelRatio(GetValue(0)) * (gained * (5 * gained + 140) + 500) / 100;
    // Held in 64 bits so that the product with thirst below is not taken in an int. The lower
    // bound of 1 keeps a low mileage from making the fuel free.
    const int64_t mileage = GetSpeck(SPECK_MILEAGE, nullptr, false, true);
    return Util::GetRoundValue(std::max(static_cast<int>(mileage * thirst / 400), 1));
}

int CarData::GetNitroTankCapacity(int level) const {
    const int gained = level - 1;
    // The percentage of the body's nitro spec: 500 at level 1 and 20 + 800 = 820 at level 11.
    const int ratio = ToInt(static_cast<float>(gained * gained) * 0.2f + static_cast<float>(level * 30 + 470));
    return Util::GetRoundValue(GetSpeck(SPECK_NITRO_CAP, nullptr, false, true) * ratio / 100);
}

int CarData::GetEvolutionCost(int grade) const {
    return catalogue::GetEvolutionEntry(EVOLUTION_COST, grade);
}

int64_t CarData::GetEvolutionTime(int grade) const {
    return catalogue::GetEvolutionEntry(EVOLUTION_TIME, grade);
}

}  // namespace game
