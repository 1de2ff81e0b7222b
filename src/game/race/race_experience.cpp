// The experience that a race gives its crews, counted out in front of the player.
#include "game/core/event_ids.h"
#include "game/core/records/character.h"
#include "game/core/records/skill_data.h"
#include "game/core/resources/sound.h"
#include "game/core/save_slots.h"
#include "game/core/util.h"
#include "game/mainscreen/scripts.h"
#include "game/race/race_flow.h"
#include "game/screen/form_text.h"
#include "game/staff/group.h"
#include "game/staff/staff.h"
#include "game/subwindow/sub_form.h"

namespace game::race {
namespace {

constexpr int FIRST_COUNTING_STEP = 10;
constexpr int ANALYSIS_FACTOR = 3;
// What GetNextExp gives when there is no further level. It has to be tested before any comparison
// with `exp_`, which would always be at least -1 and keep the levelling loop running.
constexpr int TOP_LEVEL = -1;
/// The column of the character in a row of `expList_`.
constexpr int EXP_CHARA = 1;

// Gathers the members of all the player's crews in the race and lets the skill trigger pick one of
// them. Null means that no analysis is shown and nothing is multiplied.
Ref<Character> FindAnalyst(const RaceForm& form) {
    if (SaveInt(SAVEI_TOTAL_ENTRY) <= 1) return nullptr;
    std::vector<Ref<Character>> members;
    for (const Ref<Human>& car : form.players_) {
        std::ranges::copy(car->group_->GetMembers(), std::back_inserter(members));
    }
    return app::SetPutSkillTrigger(nullptr, Array<Ref<Character>>::From(members), {SkillData::ID_ANALYZE});
}

/// The mechanics that the driver shares the race with: one, and more with the skill for it.
std::vector<Ref<Character>> DrawMechanics(const Human& car) {
    const int feedback = car.driver_->GetSkillValue(*App().skillData_[SkillData::ID_FEEDBACK], true);
    // A skill value of 150 gives two mechanics and an even chance of a third.
    int count = feedback / 100 + 1;
    if (Util::Random(100) < feedback % 100) count++;

    // Drawn ids are taken out of a clone, so nobody is drawn twice and the crew's own list stays
    // whole. A crew with fewer mechanics than `count` simply gives them all.
    const Vector<int> pool = car.group_->mechanic_.Clone();
    std::vector<Ref<Character>> drawn;
    for (; count > 0 && !pool.IsEmpty(); count--) {
        const int index = Util::Random(pool.Size());
        drawn.push_back(App().characters_[pool[index]]);
        pool.RemoveElementAt(index);
    }
    return drawn;
}

// The first press jumps to the end of the animation and a later one closes it, after which
// StepExperience begins to count. The event that introduces the skill is run only if it has not
// been seen.
void StepAnalysis(RaceForm& form) {
    constexpr int ANIMATION_STEPS = 32;
    form.expAnalyzeFrame_++;
    if (!IsSelectPressed()) return;
    if (form.expAnalyzeFrame_ < ANIMATION_STEPS) {
        form.expAnalyzeFrame_ = ANIMATION_STEPS;
        return;
    }
    form.expAnalyzeMode_ = 0;
    if (app::CheckAlreadyEvent(EVENT_ANALYST)) return;
    const SkillData& skill = *App().skillData_[SkillData::ID_ANALYZE];
    app::ExecEvent(EVENT_ANALYST, JoinArgs(NameInEvent(form.expAnalyzer_->omit_), NameInEvent(skill.name_)));
}

void HandOut(RaceForm& form, int row) {
    constexpr int PORTIONS = 20;
    int& left = form.experience_[row];
    if (left < 1) return;
    Character& member = *App().characters_[form.expList_[row][EXP_CHARA]];
    if (member.GetNextExp() == TOP_LEVEL) {
        left = 0;
        return;
    }
    // The count slows down as it runs out: 1000 left gives 50, the next 950 gives 47, and below 40
    // it goes one by one. The minimum of 1 makes sure that it ends.
    const int portion = std::max(left / PORTIONS, 1);
    left -= portion;
    member.exp_ += portion;
    // One portion may be worth several levels. The cost is subtracted before the level rises, as
    // GetNextExp is asked again for the new level.
    while (member.exp_ >= member.GetNextExp()) {
        member.exp_ -= member.GetNextExp();
        member.level_++;
        form.PlaySe(RESSOUND_CHARAN, nullptr);
        form.lvupList_[row]++;
        if (member.GetNextExp() == TOP_LEVEL) {
            member.exp_ = 0;
            return;
        }
    }
}

/// False when nobody has gained a level.
bool ShowLevelUps(RaceForm& form) {
    const Vector<Array<int>> levelUps;
    for (int row = 0; row < form.lvupList_.Length(); row++) {
        // Emptied while reading, so the next call finds nothing, returns false and lets a press
        // end the mode.
        const int levels = std::exchange(form.lvupList_[row], 0);
        if (levels > 0) levelUps.Add({form.expList_[row][EXP_CHARA], levels});
    }
    if (levelUps.IsEmpty()) return false;
    const auto window = Make<SubForm>(TYPE_LEVELUP);
    window->levelUps_ = levelUps;
    form.Push(window);
    return true;
}

}  // namespace

// Fills the lists that share a row number: who gains, how much is left, and the levels gained so
// far. The analyst has to be found first, because each award reads `expAnalyzer_` to decide
// whether to triple the amount. Even an amount of 0 becomes 1.
void EnterExperience(RaceForm& form) {
    form.expAnalyzer_ = FindAnalyst(form);
    form.expAnalyzeFrame_ = 0;
    form.expAnalyzeMode_ = form.expAnalyzer_ ? 1 : 0;

    std::vector<int> amounts;
    form.expList_.Clear();
    const auto award = [&](const Character& member, int amount) {
        amounts.push_back(std::max(form.expAnalyzer_ ? amount * ANALYSIS_FACTOR : amount, 1));
        form.expList_.Add({0, member.id_});
    };
    for (const Ref<Human>& car : form.players_) {
        award(*car->driver_, car->acquireExpTotal_);
        for (const Ref<Character>& mechanic : DrawMechanics(*car)) {
            // Each mechanic has an amount worked out from the same value; it is not a share that
            // shrinks with their number.
            award(*mechanic, car->GetAcquireExpFromValue(car->acquireExpValue_, mechanic));
        }
    }
    form.experience_ = Array<int>::From(amounts);
    form.lvupList_ = Array<int>(form.experience_.Length());
    form.levelupFrame_ = Array<int>(form.experience_.Length());
}

void StepExperience(RaceForm& form) {
    if (form.dialog_) {
        form.dialog_ = nullptr;
        return form.NextMode();
    }
    if (form.expAnalyzeMode_ == 1) return StepAnalysis(form);

    const auto isDone = [&form] { return std::ranges::all_of(form.experience_, [](int left) { return left < 1; }); };
    const bool pressed = IsSelectPressed();
    // The press is read once per call, so a single press runs through the opening wait and the
    // whole count within this call. `continue` jumps to the loop's condition, not past it.
    do {
        if (++form.modeFrame_ < FIRST_COUNTING_STEP) continue;
        for (int row = 0; row < form.experience_.Length(); row++) {
            HandOut(form, row);
        }
    } while (pressed && !isDone());
    // The window for new levels comes before leaving, so after it another press is needed to go
    // on.
    if (isDone() && !ShowLevelUps(form) && pressed) form.NextMode();
}

}  // namespace game::race
