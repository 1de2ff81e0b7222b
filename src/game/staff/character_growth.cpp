// A person's statuses, levels, experience and skills.
#include "game/core/app_data.h"
#include "game/core/game_services.h"
#include "game/core/records/character.h"
#include "game/core/records/skill_data.h"
#include "game/core/records/training_data.h"
#include "game/core/util.h"
#include "game/staff/soften.h"
#include "game/staff/staff.h"

namespace game {

namespace {

/// The kind of skill that raises each status.
constexpr std::array STATUS_SCRIPT{SkillScript::Vit, SkillScript::Agi,      SkillScript::Tec,
                                   SkillScript::Int, SkillScript::Analysis, SkillScript::Chr};

/// The level at which a skill counts while its developer switch is on.
constexpr int DEBUG_SKILL_LEVEL = 9;

// The columns of `lvupStatusRange_`.
constexpr int RANGE_LOW = 0;
constexpr int RANGE_HIGH = 1;

/// The level beyond which growth halves; beyond twice that it halves again.
int GetPrimeLevel(int potential) {
    // Half the potential, rounded up, adds up to five steps of 15 levels: potential 0 gives 15, 5
    // gives 60, and 9 or more gives 90.
    return 15 * (std::clamp((potential + 1) / 2, 0, 5) + 1);
}

// With a range of 7 to 10 and a prime level of 30, level 30 draws from 7 to 10, level 31 from 3 to
// 5 and level 61 from 1 to 2.
int DrawLevelGain(const Array<int>& range, int level, int primeLevel) {
    int low = range[RANGE_LOW];
    int high = range[RANGE_HIGH];
    for (const int threshold : {primeLevel, 2 * primeLevel}) {
        if (level <= threshold) break;
        low /= 2;
        // Holding the top at least one above the bottom leaves a chance of growth even when
        // halving has brought both to 0.
        high = std::max(high / 2, low + 1);
    }
    return low + Util::Random(high - low + 1);
}

bool IsGrantedByDeveloper(const Character& chara, const SkillData& skill) {
    if (!skill.debug_ || !chara.IsInPlayerTeam()) return false;
    return (chara.IsDriver() && Util::Check(skill.learners_, SkillData::LEARN_DRIVER)) ||
           (chara.IsMechanic() && Util::Check(skill.learners_, SkillData::LEARN_MECHANIC));
}

}  // namespace

int Character::GetStatus(int statusId) const {
    if (statusId < 0 || statusId >= STATUS_END) return status_[statusId];
    // Skills count twice: as a flat addition damped by Soften, then as a percentage of the raised
    // sum. If Soften lets 20 through for a boost of 10, a status of 50 becomes 70 and then 77.
    const int boost = GetSkillValue(At(STATUS_SCRIPT, statusId), true);
    const int raised = status_[statusId] + Soften(2 * boost, 30);
    return raised + raised * boost / 100;
}

int Character::GetDrivePower() const {
    return (GetStatus(STATUS_STR) + GetStatus(STATUS_TEC) + GetStatus(STATUS_AGI)) / 3;
}

// Has to run again after statusInit_ or potential_ changes, as Deserialize does once the growth
// block is read. Only the rows of MAIN_STATUS are filled, and LevelUp reads no others.
void Character::ResetLevelUpStatusRange() {
    if (!IsStaff()) return;
    const int sum = Util::Sum(statusInit_);
    lvupStatusRange_ = Array<Array<int>>(STATUS_END);
    for (const int status : MAIN_STATUS) {
        // A status of 60 in a sum of 240 has a share of 25. With potential 5 the top is 25 * 25 /
        // 100 + 1 = 7 and the bottom 4. Without a sum the range is 0 to 1.
        const int share = sum < 1 ? 0 : statusInit_[status] * 100 / sum;
        const int high = share * (potential_ + 20) / 100 + 1;
        lvupStatusRange_[status] = {high * 70 / 100, high};
    }
}

void Character::LevelUp() {
    // Raised first, so the gains are drawn for the level being entered. The level limit is not
    // tested here; GetNextExp signals it with -1.
    level_++;
    int total = 0;
    for (const int status : MAIN_STATUS) {
        const int gain = DrawLevelGain(lvupStatusRange_[status], level_, GetPrimeLevel(potential_));
        status_[status] += gain;
        total += gain;
    }
    // When the draws all came out at 0, one status still rises, so no level passes without a gain.
    if (total < 1) status_[Util::Random(STATUS_END)]++;
    // Refills the energy, but leaves an amount above the maximum as it is.
    energy_ = std::max(energy_, GetEnergyMax());
    if (IsInPlayerTeam()) app::UpdateAvgLevel();
}

int Character::GetNextExp() const {
    if (level_ >= GetLevelMax()) return -1;
    const Array<int>& table = App().nextExpTable_;
    const int length = table.Length();
    if (level_ <= length) return table[level_ - 1];
    // Past the end of the table its last step repeats: with 900 and 1000 as the final entries, two
    // levels further on need 1200. The table must therefore have at least two entries.
    return table[length - 1] + (level_ - length) * (table[length - 1] - table[length - 2]);
}

int Character::GetExpInt(int limit) const {
    const int intelligence = GetStatus(STATUS_INT);
    // A status of 60 gives (12 + 120) / 6 = 22 before any softening.
    const int exp = (intelligence * intelligence / 300 + 2 * intelligence) / 6;
    return limit == -1 ? exp : Soften(Soften(exp, limit), 2 * limit);
}

int Character::GetTrainingCost(const TrainingData& training) const {
    const int cost = training.cost_;
    const int levels = level_ - 1;
    // A negative cost is money earned, and it grows more negative with the level. At level 21 a
    // cost of -100 comes to -100 - 50 - 40 = -190, and a cost of 100 to 100 + 800 + 20 = 920, both
    // before rounding.
    if (cost < 0) return Util::GetRoundValue(cost + cost * levels / 40 - levels * levels / 10);
    return Util::GetRoundValue(cost + 2 * levels * levels + cost * levels / 100);
}

void Character::AcquireAbilities() {
    if (!IsStaff()) return;
    const Table<SkillData>& own = IsMechanic() ? App().mechanicAbilities_ : App().driverAbilities_;
    const Table<SkillData>& other = IsMechanic() ? App().driverAbilities_ : App().mechanicAbilities_;
    // Level -1 means that the person lacks the skill, and 0 that it is owned but has no effect
    // yet. Own abilities are lifted from -1 to 0 and keep any higher level; those of the other
    // trade are taken away unless both tables list them.
    for (const Ref<SkillData>& ability : own) {
        if (skillLevels_[ability->id_] == -1) skillLevels_[ability->id_] = 0;
    }
    for (const Ref<SkillData>& ability : other) {
        if (Util::Search(own, ability) == -1) skillLevels_[ability->id_] = -1;
    }
}

Array<int> Character::GetSkillSlots() const {
    if (!IsStaff()) return Array<int>(0);
    std::vector<int> slots;
    for (const Ref<SkillData>& skill : App().skillData_) {
        // A skill at level 0 takes a slot too. Only -1 leaves the slot free.
        if (!skill || skill->type_ != SkillData::TYPE_SKILL || skillLevels_[skill->id_] == -1) continue;
        slots.push_back(skill->id_);
        if (std::ssize(slots) == SKILL_MAX) break;
    }
    return Array<int>::From(slots);
}

int Character::GetSkillValue(SkillScript script, bool includeTeamSkill) const {
    if (script == SkillScript::None) return 0;
    // The sum starts at a neutral 100 and the result is the distance from it, so 0 means no
    // effect.
    int sum = 100;
    for (const Ref<SkillData>& skill : App().skillData_) {
        if (!skill || skill->script_ != script) continue;
        // The developer switch replaces the person's own level, even the -1 of a skill that was
        // never gained.
        const int level = IsGrantedByDeveloper(*this, *skill) ? DEBUG_SKILL_LEVEL : skillLevels_[skill->id_];
        if (level >= 1) sum = SkillData::AddValue(script, sum, skill->GetValue(level));
    }
    if (includeTeamSkill && IsInPlayerTeam()) sum = SkillData::AddValue(script, sum, app::GetSkillValue(script));
    return sum - 100;
}

int Character::GetSkillValue(const SkillData& skill, bool /*includeTeamSkill*/) const {
    // Unlike the overload by script, this one counts the person alone, whatever the caller asks
    // about the team.
    const int level = skillLevels_[skill.id_];
    int sum = 100;
    if (level >= 1) sum = SkillData::AddValue(skill, sum, skill.GetValue(level));
    if (IsGrantedByDeveloper(*this, skill)) {
        if (skill.Check(SkillData::FLAG_RATIO)) {
            sum += 100;
        } else if (level == 0) {
            sum += skill.GetValue(DEBUG_SKILL_LEVEL);
        }
    }
    return sum - 100;
}

int Character::GetSkillValue(const CarData& car, bool includeTeamSkill) const {
    return GetSkillValue(app::GetSkillScript(car), includeTeamSkill);
}

int Character::GetSkillValue(const PartsData& parts, bool includeTeamSkill) const {
    return GetSkillValue(app::GetSkillScript(parts), includeTeamSkill);
}

bool Character::CheckPutInterval(const SkillData& skill) const {
    // An interval of -1 means that there is no wait; otherwise the milliseconds since the last use
    // must reach it.
    return skill.putInterval_ == -1 || app::GetTimeMillis() - lastPutSkillTime_[skill.id_] >= skill.putInterval_;
}

}  // namespace game
