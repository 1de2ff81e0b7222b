// The skills that items lend to the whole team, and the chance that a member's skill fires.
#include "game/core/app_data.h"
#include "game/core/game_services.h"
#include "game/core/records/body_style_data.h"
#include "game/core/records/car_data.h"
#include "game/core/records/character.h"
#include "game/core/records/item_data.h"
#include "game/core/records/parts_data.h"
#include "game/core/records/parts_type_data.h"
#include "game/core/records/skill_data.h"
#include "game/core/util.h"
#include "game/staff/group.h"
#include "game/staff/staff.h"

namespace game::app {

namespace {

// The ticks before a queued skill fires, and the most that chance adds.
constexpr int SKILL_DELAY = 40;
constexpr int SKILL_DELAY_SPREAD = 20;

/// The percentage of the chance to fire the driver up that is left for each aura that the driver has reached.
constexpr int HEAPUP_DECAY = 75;

// `value` serves twice: it adds to the chance that the skill fires at all, and then weighs who
// performs it.
struct Candidate {
    Ref<Character> chara;
    int value;
};

/// The skills that the member walks over to perform.
bool IsQueued(const SkillData& skill) {
    return skill.id_ == SkillData::ID_HEAPUP || skill.id_ == SkillData::ID_HEAL || skill.id_ == SkillData::ID_STUDY;
}

bool WaitsToHelpDriver(const Ref<Character>& member) {
    // -1 means that no skill is queued.
    const int id = member->reservePutSKillId_;
    return id != -1 && App().skillData_[id]->Check(SkillData::FLAG_TO_DRIVER);
}

bool IsNeeded(const SkillData& skill, const Ref<Character>& driver) {
    switch (skill.id_) {
        case SkillData::ID_HEAPUP:
            // A driver at the top aura, or with a new aura already on its way, needs no firing up.
            // `TrySkill` relies on this test for a driver that is not null.
            return driver && driver->auraLevel_ < Character::AURA_RAINBOW && driver->delayAuraLevel_ == -1;
        case SkillData::ID_HEAL:
            return driver && driver->energy_ < driver->GetEnergyMax();
        default:
            return true;
    }
}

/// The members who could use the skill, the best first.
std::vector<Candidate> ListCandidates(const Array<Ref<Character>>& members, const SkillData& skill) {
    std::vector<Candidate> candidates;
    for (const Ref<Character>& member : members) {
        // One queued skill keeps a member from all others until it is cleared.
        if (member->reservePutSKillId_ != -1 || skill.debug_ || member->skillLevels_[skill.id_] < 1) continue;
        // Study is pointless for a member with no further level to gain experience for.
        if (skill.id_ == SkillData::ID_STUDY && member->GetNextExp() == -1) continue;
        if (const int value = member->GetSkillValue(skill, false); value >= 1) candidates.push_back({member, value});
    }
    // The order matters, since `SumChance` halves the weight from one candidate to the next. Equal
    // values keep the order of the members.
    std::ranges::stable_sort(candidates, std::greater(), &Candidate::value);
    return candidates;
}

/// In percent. Each candidate counts half as much as the one before; one who must still rest loses their value.
int SumChance(std::vector<Candidate>& candidates, const SkillData& skill) {
    int chance = 0;
    int factor = 100;
    for (Candidate& candidate : candidates) {
        if (candidate.chara->CheckPutInterval(skill)) {
            // Values of 30, 20 and 10 give 30 + 10 + 2 = 42. If the second must rest, it is 30 + 2
            // = 32, because a resting candidate still halves the factor. Anyone able to act adds
            // at least 1.
            chance += std::max(candidate.value * factor / 100, 1);
        } else {
            candidate.value = 0;
        }
        factor /= 2;
    }
    return chance;
}

Ref<Character> TrySkill(const SkillData& skill, const Array<Ref<Character>>& members, const Ref<Character>& driver) {
    std::vector<Candidate> candidates = ListCandidates(members, skill);
    int chance = SumChance(candidates, skill);
    if (skill.id_ == SkillData::ID_HEAPUP) {
        // A chance of 40 falls to 30 for a driver at `AURA_BLUE`, and to 22 one aura higher.
        for (int aura = Character::AURA_BLUE; aura <= driver->auraLevel_; aura++) {
            chance = chance * HEAPUP_DECAY / 100;
        }
    }
    // A chance of 0, from no candidates or only resting ones, ends here, so the choice below has
    // at least one weight above 0.
    if (Util::Random(100) >= chance) return nullptr;

    // The full values count here, not the halved ones: with 30 against 20, the first is chosen in
    // 60 of 100 cases.
    const int choice = Util::RandomChoice(candidates, [](const Candidate& candidate) { return candidate.value; });
    const Ref<Character> user = At(candidates, choice).chara;
    if (IsQueued(skill)) {
        // A queued skill is only reserved, and its time of use is not recorded here. Other skills
        // count as used at once.
        user->reservePutSKillId_ = skill.id_;
        user->reservePutSkillDelay_ = SKILL_DELAY + Util::Random(SKILL_DELAY_SPREAD);
    } else {
        user->lastPutSkillTime_[skill.id_] = GetTimeMillis();
    }
    return user;
}

}  // namespace

SkillScript GetSkillScript(const CarData& car) {
    switch (car.bodyStyle_) {
        case BodyStyleData::ID_GT:
            return SkillScript::GTCar;
        case BodyStyleData::ID_SPORTS:
            return SkillScript::SportsCar;
        case BodyStyleData::ID_RACING:
            return SkillScript::RacingCar;
        case BodyStyleData::ID_RALLY:
            return SkillScript::RallyCar;
        default:
            return SkillScript::None;
    }
}

SkillScript GetSkillScript(const PartsData& parts) {
    // The part's type is the index into this table.
    return At(PartsTypeData::PARTS_SCRIPT, parts.type_);
}

int GetSkillValue(SkillScript script) {
    if (script == SkillScript::None || !App().owner_) return 0;
    // Effects are combined on a base of 100, which is taken off again at the end, so no matching
    // effect gives 0. In each entry, `use[0]` is the item's id, `effect[0]` the kind of skill and
    // `effect[1]` its amount.
    int sum = 100;
    for (const Array<int64_t>& use : App().usingItems_) {
        for (const Array<int>& effect : App().itemData_[use[0]]->useScript_) {
            if (effect[0] == static_cast<int>(script)) sum = SkillData::AddValue(script, sum, effect[1]);
        }
    }
    return sum - 100;
}

int GetSkillValue(const CarData& car) {
    return GetSkillValue(GetSkillScript(car));
}

int GetSkillValue(const PartsData& parts) {
    return GetSkillValue(GetSkillScript(parts));
}

int GetSkillValueFriend(SkillScript /*script*/) {
    return 0;
}

void SetPutSkillTrigger(const Array<int>& skillIds) {
    for (const Ref<Group>& crew : App().groups_) {
        // Who fires a skill is not passed on, and one crew's success does not stop the others.
        SetPutSkillTrigger(crew, skillIds);
    }
}

Ref<Character> SetPutSkillTrigger(const Ref<Group>& group, const Array<int>& skillIds) {
    // Reads the crew's members, so `group` must not be null here.
    return SetPutSkillTrigger(group, group->GetMembers(), skillIds);
}

Ref<Character> SetPutSkillTrigger(const Ref<Group>& group, const Array<Ref<Character>>& members,
                                  const Array<int>& skillIds) {
    // Without a crew there is no driver, and `IsNeeded` then rules out firing up and healing.
    const Ref<Character> driver = group ? group->GetDriver() : nullptr;
    // One member already on the way to the driver blocks further skills of that sort for the whole
    // list; the other skills are still tried.
    const bool driverIsTaken = std::ranges::any_of(members, WaitsToHelpDriver);
    for (const int id : skillIds) {
        const SkillData& skill = *App().skillData_[id];
        if (!IsNeeded(skill, driver) || (driverIsTaken && skill.Check(SkillData::FLAG_TO_DRIVER))) continue;
        // The first skill to fire ends the round, so ids placed early in `skillIds` get their
        // chance before later ones.
        if (const Ref<Character> user = TrySkill(skill, members, driver)) return user;
    }
    return nullptr;
}

}  // namespace game::app
