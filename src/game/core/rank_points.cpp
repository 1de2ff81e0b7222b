/*
 * Prices each step up the ranks: linear below rank 99, then in four bands scaled from totals kept
 * in the game state. `InitRankPointTable` must fill those totals before `GetNextRankPoint` is
 * asked about rank 99 or above, and it does so by summing that same function.
 */
#include "game/core/rank_points.h"

#include "framework/base/graph.h"
#include "game/core/app_data.h"
#include "game/core/save_slots.h"

namespace game::app {

namespace {

constexpr int RANK_MAX = 250;

// From rank 99 on, each band of ranks costs about twice all the ranks before it. A rank's share of that runs from
// `first` to `last` percent of the band's average.

int GetWholeShare(int first, int last, int band, int step, int pointsBefore) {
    // The average is cut to a whole number first: at rank 99, with 25235 points before it, 50470 /
    // 20 gives 2523, and 30 percent of that is 756.
    return Graph::Easing(first, last, band - 1, step, 0) * (2 * pointsBefore / band) / 100;
}

int GetFineShare(float first, float last, int band, int step, int pointsBefore) {
    const float percent = Graph::Easing(first, last, static_cast<float>(band - 1), static_cast<float>(step), 0.0f);
    const int average = 2 * pointsBefore / band;
    return ToInt(percent * static_cast<float>(average) / 100.0f);
}

int SumPointsBelow(int rank) {
    int total = 0;
    for (int lower = 1; lower < rank; lower++) {
        total += GetNextRankPoint(lower);
    }
    return total;
}

}  // namespace

int GetTeamRankMax() {
    return RANK_MAX;
}

int GetNextRankPoint(int rank) {
    if (rank == -1) rank = SaveInt(SAVEI_RANK);
    const AppData& state = App();
    if (rank < 99) return 5 * rank + 10;
    if (rank < 120) return GetWholeShare(30, 170, 20, rank - 99, state.totalRankPoints99_);
    if (rank < 150) return GetWholeShare(82, 120, 30, rank - 120, state.totalRankPoints120_);
    if (rank < 200) return GetFineShare(80.0f, 200.0f, 50, rank - 150, state.totalRankPoints150_);
    if (rank < RANK_MAX) return GetFineShare(80.0f, 120.0f, 50, rank - 200, state.totalRankPoints200_);
    return -1;
}

void InitRankPointTable() {
    AppData& state = App();
    // The order must ascend: summing below 120 already reads the total for 99, and each later sum
    // reads those set before it.
    state.totalRankPoints99_ = SumPointsBelow(99);
    state.totalRankPoints120_ = SumPointsBelow(120);
    state.totalRankPoints150_ = SumPointsBelow(150);
    state.totalRankPoints200_ = SumPointsBelow(200);
}

}  // namespace game::app
