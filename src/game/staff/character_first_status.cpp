// Making up the starting statuses and skills that a person's table line leaves open.
#include "framework/base/graph.h"
#include "game/core/app_data.h"
#include "game/core/data_lists.h"
#include "game/core/records/character.h"
#include "game/core/records/skill_data.h"
#include "game/core/util.h"

namespace game {

namespace {

// Grades end at 9, or at 11 for a specialist. ResetInitialStatus also uses the 9 to tell a table
// line of grades from one of finished values, so raising it would turn some finished values back
// into grades.
constexpr int GRADE_MAX = 9;
constexpr int SPECIALIST_GRADE_MAX = 11;
constexpr int EVEN_WEIGHT = 100;

/// How a person's points are spread over the statuses.
enum class Talent { AllRounder, Ordinary, Specialist };

// Of the draws 0 to 99, 0 to 29 give an all-rounder, 30 to 85 an ordinary person and 86 to 99 a
// specialist: 30, 56 and 14 percent.
Talent DrawTalent() {
    const int draw = Util::Random(100);
    if (draw < 30) return Talent::AllRounder;
    return draw < 86 ? Talent::Ordinary : Talent::Specialist;
}

/// One of the statuses whose grade passes the test, or -1.
template <class Test>
int DrawStatus(const Array<int>& grades, Test test) {
    return Util::RandomChoice(grades, [&](int grade) { return test(grade) ? EVEN_WEIGHT : 0; });
}

/// The first draws favour what the person's trade needs.
Array<int> GetTradeWeights(const Character& chara, bool firstDraw) {
    // The const covers the array handle and not its elements. That is why the weights can be
    // written here, and why the helpers below change a person's grades through const references.
    const Array<int> weights(Character::STATUS_END, EVEN_WEIGHT);
    // A weight of 0 rules a status out of the first draw, while 50 against 100 only halves its
    // chance in the later trade draws.
    const int minor = firstDraw ? 0 : EVEN_WEIGHT / 2;
    if (chara.IsDriver()) weights[Character::STATUS_ANALYSIS] = minor;
    if (chara.IsMechanic()) {
        // The first draw lands here almost for certain, with 10,000 against at most 100 for
        // another status; later trade draws only lean this way.
        weights[Character::STATUS_TEC] = firstDraw ? 10'000 : 150;
        weights[Character::STATUS_CHR] = minor;
    }
    return weights;
}

/// An all-rounder's later draws favour what lags behind.
Array<int> GetTalentWeights(const Array<int>& grades, Talent talent) {
    const Array<int> weights(Character::STATUS_END, EVEN_WEIGHT);
    if (talent != Talent::AllRounder) return weights;
    const int best = std::ranges::max(grades);
    for (const int status : Character::MAIN_STATUS) {
        // With a best grade of 4, a status at 1 weighs 100 + 3 * 100 = 400, and the best one keeps
        // 100.
        weights[status] += (best - grades[status]) * EVEN_WEIGHT;
    }
    return weights;
}

void SpendPoints(const Character& chara, int points, Talent talent) {
    const Array<int>& grades = chara.statusInit_;
    // Taken before the specialist's share comes off, because it both limits that share and sets
    // the number of trade draws: 40 points give at most 10 and 10 draws.
    const int quarter = points / 4;
    if (talent == Talent::Specialist) {
        int& speciality = grades[Util::Random(Character::STATUS_END)];
        const int gain = std::min(quarter, SPECIALIST_GRADE_MAX - speciality);
        speciality += gain;
        points -= gain;
    }
    for (int draw = 0; points > 0; draw++) {
        const bool byTrade = draw == 0 || draw < quarter;
        // The weights are built anew for each draw, since the last gain has changed the grades.
        const Array<int> weights = byTrade ? GetTradeWeights(chara, draw == 0) : GetTalentWeights(grades, talent);
        const int status = Util::RandomChoice(weights);
        // One draw in five is worth 2 points, and none is worth more than what is left, so the
        // loop spends exactly the pool.
        const int gain = std::min(Util::Random(5) == 0 ? 2 : 1, points);
        grades[status] += gain;
        points -= gain;
    }
}

void RaiseToFloor(const Array<int>& grades, int floor) {
    for (int& grade : grades) {
        while (grade < floor) {
            const int donor = DrawStatus(grades, [=](int other) { return other >= floor; });
            if (donor == -1) break;
            grade++;
            grades[donor]--;
        }
    }
}

void CutToCap(const Array<int>& grades, int cap) {
    for (int& grade : grades) {
        while (grade > cap) {
            // The receiver is strictly below the cap, so it cannot be pushed past it and one pass
            // is enough. Each step moves a single point and keeps the sum; with no receiver left,
            // the surplus stays where it is.
            const int receiver = DrawStatus(grades, [=](int other) { return other < cap; });
            if (receiver == -1) break;
            grade--;
            grades[receiver]++;
        }
    }
}

void MakeUpGrades(const Character& chara, int index, int max) {
    const Talent talent = DrawTalent();
    SpendPoints(chara, Graph::Easing(5, 40, max, index, 0), talent);
    // A specialist skips this step, since filling up the low grades would draw on the speciality.
    // The cut comes last because spending puts no upper limit on a grade.
    if (talent != Talent::Specialist) RaiseToFloor(chara.statusInit_, Graph::Easing(0, 3, max, index, 0));
    CutToCap(chara.statusInit_, talent == Talent::Specialist ? SPECIALIST_GRADE_MAX : GRADE_MAX);
}

void TurnGradesIntoValues(const Character& chara) {
    for (int& status : chara.statusInit_) {
        // Both ends of the row can be drawn. The result overwrites the grade, so a second pass
        // would mistake the value for a grade.
        const auto [low, high] = At(Character::AUTOSTATUS_TABLE, std::min(status, SPECIALIST_GRADE_MAX));
        status = low + Util::Random(high - low + 1);
    }
    if (!chara.IsMechanic()) return;
    for (const int status : {Character::STATUS_TEC, Character::STATUS_INT}) {
        int& value = chara.statusInit_[status];
        // A rolled 50 with a bonus of 15 becomes 65, and the tenth, taken after the bonus, makes
        // it 71.
        value += Util::Random(10) + 10;
        value += value / 10;
    }
}

bool CanStartWith(const Character& chara, const SkillData& skill) {
    if (chara.IsDriver() && !Util::Check(skill.learners_, SkillData::LEARN_DRIVER)) return false;
    if (chara.IsMechanic() && !Util::Check(skill.learners_, SkillData::LEARN_MECHANIC)) return false;
    return skill.type_ == SkillData::TYPE_SKILL;
}

}  // namespace

void Character::ResetInitialStatus(int index, int max) {
    if (!IsStaff()) return;
    // A table row may stop short of the last statuses; those start open, as a zero does.
    statusInit_ = Util::ArrayExpand(statusInit_, STATUS_END);
    // Measured before any grades are made up, so a blank line still passes the second test below,
    // even when a specialist has reached 11. A best of 1 to 9 means that the line holds grades,
    // and its zeros count as grade 0. From 10 upward the line holds finished values, which are
    // kept.
    const int highest = std::ranges::max(statusInit_);
    if (highest < 1) MakeUpGrades(*this, index, max);
    if (highest <= GRADE_MAX) TurnGradesIntoValues(*this);
    if (firstSkills_.Length() == 0 && Util::Sum(statusInit_) >= STATUS_END) PickFirstSkills();
}

void Character::PickFirstSkills() {
    // Lasts to the end of the method, so the draws below repeat for the same seed. Adding or
    // reordering a draw would change the skills that people start with.
    const Util::SeededScope repeatable(GetPersonalSeed());
    const int average = Util::Sum(statusInit_) / STATUS_END;
    // The chance of a second skill is 2 * average - 40 percent: none up to an average of 20, half
    // at 45, certain from 70.
    const int count = Util::Random(100) < 2 * average - 40 ? 2 : 1;

    const auto suits = [this](const SkillData& skill) { return CanStartWith(*this, skill); };
    const auto candidates = Vector<Ref<SkillData>>::From(app::SelectRecords(App().skillData_, suits));
    // No more skills than suit the trade, so that a short list is never drawn from empty.
    firstSkills_ = Array<int>(std::min(count, candidates.Size()));
    for (int& id : firstSkills_) {
        const int pick = Util::Random(candidates.Size());
        id = candidates[pick]->id_;
        // Taken out of the list so that the same skill is not drawn twice.
        candidates.RemoveElementAt(pick);
    }
}

}  // namespace game
