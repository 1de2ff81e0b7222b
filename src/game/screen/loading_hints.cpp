#include "game/screen/loading_hints.h"

#include <algorithm>
#include <exception>

#include "game/core/app_data.h"
#include "game/core/records/hint_data.h"
#include "game/core/util.h"
#include "game/subwindow/script_runner.h"

namespace game::app {
namespace {

// The weights of hints that were never shown. From the lesser one on, only the heaviest hints are drawn from.
constexpr int WEIGHT_PRIORITY = 10'000;
constexpr int WEIGHT_FORCED = 100'000;
constexpr int NOT_FORCED = -1;

/// True when the hint is found, by now or before.
bool Find(HintData& hint) {
    if (hint.state_ != HintData::STATE_UNFINDED) return true;
    if (!hint.termScript_ || hint.termScript_.Length() == 0 || !CheckTermScript(hint.termScript_)) return false;
    hint.ChangeState(HintData::STATE_FINDED);
    return true;
}

int GetWeight(const HintData& hint) {
    if (hint.count_ == 0) {
        if (hint.force_ == SaveInt(SAVEI_HINT_COUNT)) return WEIGHT_FORCED;
        if (hint.Check(HintData::FLAG_PRIORITY)) return WEIGHT_PRIORITY;
        if (hint.force_ != NOT_FORCED) return 0;
    }
    // Each screen without it makes a hint a tenth likelier.
    return (hint.notCount_ * 10 + 100) * hint.ratio_ / 100;
}

Array<int> WeighHints(const Table<HintData>& hints) {
    Array<int> weights(hints.Length());
    int heaviest = 0;
    for (int id = 0; id < hints.Length(); id++) {
        if (hints[id] && Find(*hints[id])) weights[id] = GetWeight(*hints[id]);
        heaviest = std::max(heaviest, weights[id]);
    }
    if (heaviest >= WEIGHT_PRIORITY) {
        std::ranges::replace_if(
            weights, [&](int weight) { return weight < heaviest; }, 0);
    }
    return weights;
}

void Show(const Ref<HintData>& chosen) {
    for (const Ref<HintData>& hint : App().hintData_) {
        if (hint && hint->state_ == HintData::STATE_FINDED) hint->notCount_++;
    }
    chosen->count_++;
    chosen->notCount_ = 0;
    App().loadingHint_ = chosen;
}

}  // namespace

void ChooseLoadingHint(bool newScreen) {
    App().loadingHint_ = nullptr;
    try {
        if (newScreen) SaveInt(SAVEI_HINT_COUNT)++;
        const int id = Util::RandomChoice(WeighHints(App().hintData_));
        if (id >= 0) Show(App().hintData_[id]);
    } catch (const Exception&) {
        // Any error of the choice is swallowed, unlogged: the screen goes on without a hint.
    } catch (const std::exception&) {
        // So is any other; only a thread's abort, which is no error, passes.
    }
}

}  // namespace game::app
