// What the match log window keeps: its battles and the ranking beside them.
#pragma once

#include <vector>

#include "game/subwindow/window_job.h"
#include "runtime/runtime.h"

namespace game {

class BattleLog;

/// The log window's battles in the order shown, and the ranking that it shows beside them; reached as
/// `form.State<Logs>()`.
struct Logs {
    std::vector<Ref<BattleLog>> battles;
    Array<Array<MatchRankingRecord>> matchRanking_;
    bool requestMatchRanking_ = false;  ///< The next update fetches the ranking.
    bool matchRankingSucceed_ = false;  ///< The ranking has come; it is not fetched again while the window is open.
};

}  // namespace game
