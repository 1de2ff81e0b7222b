// What one training adds to a person's statuses.
#include "game/core/app_data.h"
#include "game/core/records/character.h"
#include "game/core/records/training_data.h"
#include "game/core/util.h"
#include "game/staff/staff.h"

namespace game::app {

namespace {

using Gains = std::array<int, Character::STATUS_END>;

// From these percentages of a status's limit, its gain may be halved, is halved, and ends.
constexpr int PROGRESS_TIRING = 50;
constexpr int PROGRESS_TIRED = 75;
constexpr int PROGRESS_DONE = 100;

struct Session {
    /// The auras that strengthen it, in the order in which they apply.
    std::vector<int> auras;
    /// False for a forecast, which draws nothing.
    bool lucky;
};

struct Outcome {
    Gains gains{};
    /// An aura or a cheer has lifted some gain above its base.
    bool lifted = false;
    /// Some gain above 1 came through undiminished.
    bool fresh = false;
};

int GetLimit(int limit, const Session& session) {
    for (const int aura : session.auras) {
        limit = limit * At(Character::AURAPARAM, aura)[Character::AURAP_TRAINING_MAX] / 100;
    }
    return limit;
}

int DrawEffort(int base, const Session& session) {
    int effort = base;
    if (session.lucky) {
        const int extra = Util::Random(std::abs(base) / 4 + 1);
        effort += base > 0 ? extra : -extra;
    }
    for (const int aura : session.auras) {
        if (effort < 1) break;
        effort = effort * At(Character::AURAPARAM, aura)[Character::AURAP_TRAINING_UP] / 100;
        if (session.lucky) effort += Util::Random(2);
    }
    return effort;
}

int Diminish(int effort, int progress, const Session& session) {
    if (progress >= PROGRESS_DONE) return 0;
    if (progress >= PROGRESS_TIRED) return effort / 2;
    if (progress >= PROGRESS_TIRING && session.lucky && Util::Random(2) == 0) return effort / 2;
    return effort;
}

Outcome Train(const TrainingData& training, const Character& chara, const Session& session) {
    Outcome outcome;
    for (int row = 0; row < training.effect_.Length(); row++) {
        const int base = training.effect_[row][TrainingData::EFFP_UP];
        if (base == 0) continue;
        const int status = At(TrainingData::TRAINING_TO_STATUS, row);
        const int limit = GetLimit(training.effect_[row][TrainingData::EFFP_MAX], session);
        const int progress = limit == 0 ? 0 : Div(chara.trainingStatus_[status] * 100, limit);
        const int effort = DrawEffort(base, session);
        const int gain = Diminish(effort, progress, session);

        At(outcome.gains, status) = gain;
        if (!session.auras.empty() && gain > base) outcome.lifted = true;
        if (gain == effort && gain > 1) outcome.fresh = true;
    }
    return outcome;
}

}  // namespace

Gains GetTrainingUpStatus(const TrainingData& training, const Character& chara, bool bonusChance,
                          const Ref<Character>& cheer, bool& bigBonus) {
    Session session{.auras = {}, .lucky = true};
    if (chara.useAuraType_ == Character::USEAURA_TRAINING) session.auras.push_back(chara.useAuraLevel_);
    // A cheer is worth the weakest aura.
    if (cheer) session.auras.push_back(Character::AURA_BLUE);

    Outcome outcome = Train(training, chara, session);
    const bool doubled = bonusChance && outcome.fresh;
    for (int& gain : outcome.gains) {
        if (doubled && gain > 0) gain *= 2;
    }
    if (chara.IsDriver()) {
        int& ordinaryRun = SaveInt(SAVEI_TRAINING_NORMAL_COUNT);
        ordinaryRun = doubled ? 0 : ordinaryRun + 1;
    }
    bigBonus = doubled || outcome.lifted;
    return outcome.gains;
}

Gains GetTrainingUpStatusTest(const TrainingData& training, const Character& chara) {
    Session session{.auras = {}, .lucky = false};
    if (chara.auraLevel_ != -1) session.auras.push_back(chara.auraLevel_);
    return Train(training, chara, session).gains;
}

}  // namespace game::app
