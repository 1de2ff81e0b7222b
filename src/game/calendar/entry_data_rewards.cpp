// What a race event pays and costs: money, items, points, experience and fuel.
#include "framework/base/graph.h"
#include "game/cars/element_code.h"
#include "game/core/app_data.h"
#include "game/core/car.h"
#include "game/core/data_pack.h"
#include "game/core/human.h"
#include "game/core/parts.h"
#include "game/core/records/character.h"
#include "game/core/records/entry_data.h"
#include "game/core/records/parts_feature_data.h"
#include "game/core/records/team_data.h"
#include "game/core/util.h"
#include "game/staff/staff.h"

namespace game {
namespace {

// Works out what a race pays and what it costs to run, from the event's settings, its promotion
// count and the finishing place. Money passes through a chain of percentage raises and ends as a
// share looked up by place. Item prizes are unpacked into caches that are rebuilt when their rows
// change. Points and experience grow with the lead rival's strength, so a promotion that
// strengthens that rival raises them too.
constexpr int PERCENT_PER_LEVEL = 10;
constexpr int TAXI_CUT_PERCENT = 10;
constexpr int PODIUM_PLACES = 3;

/// The guest of the Hollin race, who never takes its prize.
constexpr int HOLLIN_DRIVER = 87;

// A negative percent lowers the amount. The division drops the fraction toward zero, so 999 cut by
// 10 percent is 999 - 99 = 900.
int Raise(int amount, int percent) {
    return amount + amount * percent / 100;
}

/// A place's share, in tens, and never nothing.
int ShareOf(int prize, int percent) {
    // Dividing by 1000 before multiplying by 10 rounds down to tens: 50 percent of 1234 gives
    // 61700 / 1000 * 10 = 610.
    return std::max(prize * percent / 1000 * 10, 10);
}

// Each bonus applies to the sum already raised: 1000 with a 10 percent skill and a 20 percent part
// becomes 1100, then 1320. The taxi cut comes last and takes 132 of that.
int AddRacerBonuses(int prize, Human& racer) {
    prize = Raise(prize, racer.GetSkillValue(SkillScript::Prize));
    for (const Ref<Parts>& parts : racer.car_->parts_) {
        if (parts && parts->feature_ == PartsFeatureData::ID_PRIZE) {
            prize = Raise(prize, App().partsFeatureData_[parts->feature_]->value_);
        }
    }
    return racer.car_->GetData()->id_ == CarData::ID_TAXI ? Raise(prize, -TAXI_CUT_PERCENT) : prize;
}

bool HasPrize(const EntryData::Rows& rows, int index) {
    return rows && index < rows.Length() && rows[index][EntryData::PRIZE_CODE] != -1;
}

// Places beyond the table share its last entry. A rank must not be negative here, which is why
// GetMatchGrainRatio deals with -1 before calling.
template <size_t N>
int ByPlace(const std::array<int, N>& table, int rank) {
    return At(table, std::min<int>(rank, N - 1));
}

}  // namespace

int EntryData::GetBasePrize(int speed, int accel, int curve) {
    const int level = CalcLevel(speed, accel, curve);
    const int mean = (speed + accel + curve) / 3;
    // For 210 in all three values the level is 3 and the sum is 441 + 1500 + 3600 + 1200 = 6741,
    // before clamping and rounding.
    const int prize = mean * mean / 100 + 500 * level + 400 * level * level + 1200;
    return Util::GetRoundValue(std::clamp(prize, 1000, 1'000'000));
}

int EntryData::GetPrize(int race, int rank, const Ref<Human>& h) const {
    if (id_ == ID_HOLLIN && (rank != 0 || (h && h->driver_->id_ == HOLLIN_DRIVER))) return 0;
    int prize = IsGrandPrix() ? GetCircuitParam(race)[CIRCUIT_PRIZE] : prizeMoney_;
    prize = Raise(prize, levelupCount_ * PERCENT_PER_LEVEL);
    if (h && h->team_ == TeamData::ID_PLAYER) prize = AddRacerBonuses(prize, *h);
    return ShareOf(prize, GetPrizeRatio(rank));
}

// Without a racer or a round, this starts from the event's own prize money and uses the skill
// value from app in place of one racer's bonuses.
int EntryData::GetPrize(int rank) const {
    const int prize = Raise(prizeMoney_, levelupCount_ * PERCENT_PER_LEVEL);
    return ShareOf(Raise(prize, app::GetSkillValue(SkillScript::Prize)), GetPrizeRatio(rank));
}

int EntryData::GetPrizeRatio(int rank) const {
    return ByPlace(Check(FLAG_PRIZE_REVISE) ? PRIZE_RATIO_EASY : PRIZE_RATIO, rank);
}

int EntryData::GetMatchGrainRatio(int rank) const {
    return rank == -1 ? NATCH_GRAIN_RATIO.back() : ByPlace(NATCH_GRAIN_RATIO, rank);
}

EntryData::Rows EntryData::Prizes() const {
    if (rankupPrizes_.Length() == 0) return prizes_;
    // Promotions beyond the last entry keep using it: with three entries, counts 2, 3 and 4 all
    // read entry 2.
    return rankupPrizes_[std::min(levelupCount_, rankupPrizes_.Length() - 1)];
}

int EntryData::GetPrizeItemNum() const {
    // The first row decides for the whole list. Later rows without a prize are still counted, and
    // GetPrizeItem returns null for them.
    return HasPrize(Prizes(), 0) ? Prizes().Length() : 0;
}

Ref<DataPack> EntryData::PackCache::Get(const Rows& current, int index) {
    if (!HasPrize(current, index)) return nullptr;
    // Rows are compared by content because LevelUp changes prize counts in place, which a
    // comparison of handles would miss.
    if (!rows || !std::ranges::equal(rows, current, &Array<int>::SameElements)) {
        packs = Array<Ref<DataPack>>(current.Length());
        for (int i = 0; i < current.Length(); i++) {
            if (HasPrize(current, i))
                packs[i] = app::UnpackElements(current[i][PRIZE_CODE])->SetOption(current[i][PRIZE_COUNT]);
        }
        rows = Util::ArrayCopy(current);
    }
    return packs[index];
}

Ref<DataPack> EntryData::GetPrizeItem(int index) {
    return prizePacks_.Get(Prizes(), index);
}

Ref<DataPack> EntryData::GetPrizePartic() {
    // The single row is wrapped in a list of its own and has its own cache, so it never displaces
    // the packs of the main prizes.
    return type_ == TYPE_MATCH || !HasPrize(partic_, 0) ? nullptr : particPacks_.Get({partic_[0]}, 0);
}

int EntryData::GetTrophy(int race) const {
    const bool byRound =
        type_ == TYPE_FREE || type_ == TYPE_SPECIAL || type_ == TYPE_WEEK || type_ == TYPE_COLLABO_RACE;
    return byRound ? GetCircuitParam(race)[CIRCUIT_TROPHY] : trophy_;
}

int EntryData::GetTrophyImage(int rank) const {
    // Images lie in groups of three per trophy: trophy 2 in second place (rank 1) gives 1 + 3 * 2
    // = 7.
    return rank >= 0 && rank < PODIUM_PLACES ? rank + PODIUM_PLACES * trophy_ : -1;
}

int EntryData::GetPoint(int rank) const {
    return ByPlace(RANK_POINTS, rank);
}

void EntryData::ResetRankPoint() {
    constexpr int FULL_VALUE_LIMIT = 220;
    const int mean = LeadStrength() / 3;
    const int points = std::max(mean * mean / 5000 + mean / 20 + 12, 1);
    // Points above the limit count for a fifth. A mean of 1000 gives 200 + 50 + 12 = 262, stored
    // as 220 + 42 / 5 = 228.
    rankPoint_ = points <= FULL_VALUE_LIMIT ? points : FULL_VALUE_LIMIT + (points - FULL_VALUE_LIMIT) / 5;
}

int EntryData::GetRankPoint(int rank) const {
    if (type_ == TYPE_MATCH || type_ == TYPE_LICENSE) return 0;
    // Full points need a win in the last round while rankPointDown_ is clear; anything else starts
    // from 30 percent. LevelUp clears the flag, so a promoted event can pay in full again.
    const bool firstWin = rank == 0 && !rankPointDown_ && nextCircuit_ == circuits_.Length() - 1;
    const int hundredths = rankPoint_ * (firstWin ? 100 : 30);
    return std::max(Graph::Easing(hundredths, hundredths * 70 / 100, entries_, rank, 0) / 100, 1);
}

int EntryData::GetExperience() const {
    const int mean = LeadStrength() / 3;
    int tenths = mean * mean / 150;
    if (specialEffectId_ == SPECIALEFFECT_EXP) tenths = tenths * specialEffectValue_ / 100;
    // Beyond 100, extra experience counts half: a mean of 450 gives 1350 tenths, so 100 + 35 / 2 =
    // 117.
    return tenths < 1010 ? tenths / 10 : 100 + (tenths / 10 - 100) / 2;
}

int EntryData::GetRankExpRatio(int rank) {
    return ByPlace(RANK_EXP_RATIO, rank);
}

int EntryData::GetFuelCost(int race, int fuelCost) const {
    if (type_ == TYPE_MATCH || type_ == TYPE_LICENSE || type_ == TYPE_RIVAL) fuelCost /= 4;
    if (type_ == TYPE_WEEK) fuelCost *= 2;
    // Half the cost is fixed and the rest grows with distance: 2500 costs 100 percent, 5000 costs
    // 150.
    return Util::GetRoundValue((GetDistance(race) * 50 / 2500 + 50) * fuelCost / 100);
}

int EntryData::GetFuelCost(int race, const Car& car) const {
    return GetFuelCost(race, car.GetFuelCost(true));
}

}  // namespace game
