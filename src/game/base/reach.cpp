/*
 * Reads the costs that a route search has left in a RouteMap and tells from where a cell or a
 * facility is cheapest to enter. The search has to come first, since it makes the nodes that are
 * read here. FindApproach answers for one chip, and the public queries apply it to a cell, a
 * footprint or a list of chips. AdjustLinkedMapChip keeps to allowed steps, while the other
 * queries can fall back on forced ones when no allowed step leads to the goal, even if a forced
 * one costs less.
 */
#include "game/base/reach.h"

#include <algorithm>

#include "game/base/route_map.h"
#include "game/core/app_data.h"
#include "game/core/game_tables.h"
#include "game/core/map.h"
#include "game/core/map_chip.h"

namespace game::app {
namespace {

constexpr int ANY_ROUTE_TYPE = -1;

/// A reached node beside a chip, and the cost of getting to the chip through it.
/// Each query keeps its best approach in locals of its own, in place of a scratch array shared through the game state.
struct Approach {
    Ref<RouteNode> node;
    int64_t cost = 0;

    // A tie does not count as better, so among equal costs the candidate that was found first
    // stays.
    bool IsBetterThan(const Approach& other) const { return node && (!other.node || cost < other.cost); }
};

Approach FindApproach(const RouteMap& nodeMap, const Ref<MapChipF>& chip, int routeType) {
    Approach best;
    if (!chip) return best;
    for (int direction = 0; direction < SIDE_COUNT; direction++) {
        const int64_t step = At(chip->neighborRouteCost_, routeType)[direction];
        // A negative step closes the direction. It is skipped before the grid is indexed, so the
        // step table has to close the directions that lead off the map.
        if (step < 0) continue;
        const auto [dx, dy] = DIRECT1[direction];
        const Ref<RouteNode>& node = nodeMap.Route[chip->GetYi() + dy][chip->GetXi() + dx];
        // An unreached node holds NO_COST, the 32-bit maximum, and is added up before IsReached is
        // asked. The 64-bit step keeps that sum from overflowing, and the cap brings 5 +
        // 2147483647 back to 2147483647.
        const Approach approach{node, std::min<int64_t>(step + node->cost_, RouteNode::NO_COST)};
        if (node->IsReached() && approach.IsBetterThan(best)) best = approach;
    }
    return best;
}

Ref<MapChipF> FindCheapestCell(const Map& map, const RouteMap& nodeMap, const Int4& cells, int routeType) {
    Ref<MapChipF> cheapest;
    Approach best;
    ForEachCellOf(cells, [&](int xi, int yi) {
        const Ref<MapChipF> chip = map.GetTopChipF(xi, yi);
        const Approach approach = FindApproach(nodeMap, chip, routeType);
        if (!approach.IsBetterThan(best)) return;
        best = approach;
        cheapest = chip;
    });
    return cheapest;
}

}  // namespace

Ref<RouteNode> GetNearNeighborNode(const RouteMap& nodeMap, int x, int y, int routeType) {
    const Ref<MapChipF> chip = App().mapFactory_->GetTopChipF(x, y);
    if (routeType != ANY_ROUTE_TYPE) return FindApproach(nodeMap, chip, routeType).node;
    const Ref<RouteNode> allowed = FindApproach(nodeMap, chip, nodeMap.NROUTE_DFS()).node;
    return allowed ? allowed : FindApproach(nodeMap, chip, nodeMap.NROUTE_DIJKSTRA()).node;
}

Ref<MapChipF> GetLowestMapChip(const RouteMap& nodeMap, int xi, int yi) {
    return GetLowestMapChip(*App().mapFactory_, nodeMap, xi, yi);
}

Ref<MapChipF> GetLowestMapChip(const Map& map, const RouteMap& nodeMap, int xi, int yi) {
    const Ref<MapChipF> chip = map.GetTopChipF(xi, yi);
    if (!chip) return nullptr;
    // Measuring from the parent gives the same footprint whichever cell of the facility was asked
    // about.
    const Ref<MapChipF> anchor = chip->GetParent();
    const Ref<ChipModel> model = anchor->GetModel();
    const Int4 cells = FootprintRect(anchor->GetXi(), anchor->GetYi(), model->sizeWidth_, model->sizeHeight_);
    const Ref<MapChipF> allowed = FindCheapestCell(map, nodeMap, cells, nodeMap.NROUTE_DFS());
    return allowed ? allowed : FindCheapestCell(map, nodeMap, cells, nodeMap.NROUTE_DIJKSTRA());
}

Array<Ref<MapChip>> AdjustMapChip(const Array<Ref<MapChip>>& mcs, const Array<int>& costs) {
    std::vector<int> order;
    for (int index = 0; index < mcs.Length(); index++) {
        if (costs[index] != RouteNode::NO_COST) order.push_back(index);
    }
    // Indices are sorted in place of chips because the costs lie in a parallel array: costs {7,
    // NO_COST, 3} give the order {2, 0}. The stable sort keeps chips of equal cost in their given
    // order.
    std::ranges::stable_sort(order, {}, [&](int index) { return costs[index]; });

    const Array<Ref<MapChip>> sorted(static_cast<int>(order.size()));
    std::ranges::transform(order, sorted.begin(), [&](int index) { return mcs[index]; });
    return sorted;
}

Array<Ref<MapChip>> AdjustLinkedMapChip(const Array<Ref<MapChip>>& mcs, const RouteMap& nodeMap,
                                        bool includeConstruction) {
    if (!mcs || mcs.Length() == 0) return mcs;
    const Array<int> costs(mcs.Length(), RouteNode::NO_COST);
    for (int index = 0; index < mcs.Length(); index++) {
        const MapChip& chip = *mcs[index];
        if (chip.IsConstructing() && !includeConstruction) continue;
        const Ref<RouteNode> node = GetNearNeighborNode(nodeMap, chip.GetXi(), chip.GetYi(), nodeMap.NROUTE_DFS());
        // This is the neighbour's own cost, without the step into the chip. A chip that was
        // skipped or has no such neighbour keeps NO_COST, which makes AdjustMapChip drop it.
        if (node) costs[index] = node->cost_;
    }
    return AdjustMapChip(mcs, costs);
}

}  // namespace game::app
