// Tracing the lanes on which town vehicles drive through the base.
#include <algorithm>
#include <cstdlib>

#include "game/core/game_tables.h"
#include "game/core/map.h"
#include "game/core/map_chip.h"
#include "game/core/util.h"

namespace game {
namespace {

using Lane = Vector<Ref<MapChip>>;

/// A lane that ends this near to its entry, or sidesteps no further than this, would look silly.
constexpr int SHORT_WAY = 2;

/// A straight piece of a lane.
struct Run {
    Int2 step;
    int length;
    Int2 end;
};

Int2 CellOf(const Ref<MapChip>& chip) {
    return {chip->GetXi(), chip->GetYi()};
}

/// The cells to which a road chip leads on.
std::vector<Int2> GetExits(const MapChip& road) {
    const MoveMap moves = road.GetModel()->moveMapTable_[road.GetFrame()];
    std::vector<Int2> exits;
    for (const Int2& step : app::DIRECT1) {
        if (Beside(moves, step) == 1) exits.push_back({road.GetXi() + step[0], road.GetYi() + step[1]});
    }
    return exits;
}

// Adds the distances along both axes: entry (0, 4) and end (1, 5) are 2 apart, so the lane is
// dropped. A lane that holds just its entry is 0 apart and goes too.
bool EndsNearItsEntry(const Lane& lane) {
    const auto [firstXi, firstYi] = CellOf(lane.FirstElement());
    const auto [lastXi, lastYi] = CellOf(lane.LastElement());
    return std::abs(lastXi - firstXi) + std::abs(lastYi - firstYi) <= SHORT_WAY;
}

// A new run opens whenever the step changes. Cells (0,0), (1,0), (2,0), (2,1) give a run of length
// 2 ending at (2,0) and one of length 1 ending at (2,1); a single cell gives no runs.
std::vector<Run> SplitIntoRuns(const Lane& lane) {
    std::vector<Run> runs;
    for (int index = 1; index < lane.Size(); index++) {
        const Int2 from = CellOf(lane[index - 1]);
        const Int2 to = CellOf(lane[index]);
        const Int2 step{to[0] - from[0], to[1] - from[1]};
        if (runs.empty() || runs.back().step != step) runs.push_back({step, 0, from});
        runs.back().length++;
        runs.back().end = to;
    }
    return runs;
}

/// True when the lane shifts sideways by a short piece and then goes on, or back, along the same axis.
bool HasJog(const std::vector<Run>& runs) {
    for (size_t index = 1; index + 1 < runs.size(); index++) {
        const Int2& before = runs[index - 1].step;
        const Int2& after = runs[index + 1].step;
        const bool isParallel = before == after || before == Int2{-after[0], -after[1]};
        // Right 5, down 2, right 4 is a jog; with down 3 it is not. The first and last runs are
        // not tested as the middle piece, so a short start or end passes.
        if (isParallel && runs[index].length <= SHORT_WAY) return true;
    }
    return false;
}

Array<Int2> ListCorners(const Lane& lane, const std::vector<Run>& runs) {
    std::vector<Int2> cells{CellOf(lane.FirstElement())};
    for (const Run& run : runs) {
        cells.push_back(run.end);
    }
    return Array<Int2>::From(cells);
}

}  // namespace

void Map::MakeTrafficLane(const Vector<Ref<MapChip>>& enters, const CellGrid<Ref<MapChip>>& trafficMap) {
    const Vector<Lane> traced;
    for (const Ref<MapChip>& entry : enters) {
        for (const auto& [dx, dy] : app::DIRECT1) {
            const int xi = entry->GetXi() + dx;
            const int yi = entry->GetYi() + dy;
            if (!CheckDataRange(xi, yi) || !trafficMap[yi][xi]) continue;
            const Lane lane{entry};
            // The lane is listed before it is traced, because the trace takes a looping lane off
            // this list again. The trace also empties the cells it visits, hence the copy of the
            // map.
            traced.Add(lane);
            MakeTrafficLane(Util::ArrayCopy(trafficMap), xi, yi, traced, lane);
        }
    }

    std::vector<Array<Int2>> kept;
    for (const Lane& lane : traced) {
        const std::vector<Run> runs = SplitIntoRuns(lane);
        if (!EndsNearItsEntry(lane) && !HasJog(runs)) kept.push_back(ListCorners(lane, runs));
    }
    trafficLanes_ = Array<Array<Int2>>::From(kept);
}

void Map::MakeTrafficLane(const CellGrid<Ref<MapChip>>& trafficMap, int xi, int yi, const Vector<Lane>& trafficLanes,
                          const Lane& lane) {
    while (CheckDataRange(xi, yi)) {
        // Must come before the cell is read: a road this lane has taken is already null in the
        // map, so a loop would otherwise pass for an ordinary end. Stepping back onto the entry
        // counts as a loop too.
        if (std::ranges::count(lane.List(), Int2{xi, yi}, CellOf) > 0) {
            trafficLanes.RemoveElement(lane);
            return;
        }
        const Ref<MapChip> road = std::exchange(trafficMap[yi][xi], nullptr);
        // The lane ends before this cell and stays on the list.
        if (!road || !road->Check(ChipModel::FLAG_CAR_ONLY)) return;
        lane.Add(road);

        const std::vector<Int2> exits = GetExits(*road);
        if (exits.empty()) return;
        // Each further exit gets a clone of the lane so far and its own map copy. With three
        // exits, forks take 2 and 1 and this lane goes on with 0. Without the return on no exits,
        // size() - 1 would wrap round.
        for (size_t index = exits.size() - 1; index > 0; index--) {
            const Lane fork = lane.Clone();
            trafficLanes.Add(fork);
            MakeTrafficLane(Util::ArrayCopy(trafficMap), exits[index][0], exits[index][1], trafficLanes, fork);
        }
        xi = exits[0][0];
        yi = exits[0][1];
    }
}

}  // namespace game
