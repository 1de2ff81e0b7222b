/*
 * Builds and copies the node grid of a search and picks the cost rows that suit its mover.
 */
#include "game/base/route_map.h"

#include "game/core/map_chip.h"

namespace game {

// Coordinates are kept in 8 bits, so a column or row above 127 does not fit.
RouteNode::RouteNode(int x, int y)
    : cost_(NO_COST), hcost_(NO_COST), x_(static_cast<int8_t>(x)), y_(static_cast<int8_t>(y)), fromX_(-1), fromY_(-1) {}

RouteMap::RouteMap(int width, int height, bool isCar) : IsCar(isCar), Route(MakeGrid<Ref<RouteNode>>(height, width)) {}

RouteMap::RouteMap(Array<Array<Ref<RouteNode>>> route, bool isCar) : IsCar(isCar), Route(std::move(route)) {}

Ref<RouteMap> RouteMap::Clone() const {
    const auto route = Route.Clone();
    for (auto& row : route) {
        // The rows are cloned and then their nodes, so that changes to the copy's nodes leave this
        // map's own alone.
        row = row.Clone();
        for (Ref<RouteNode>& node : row) {
            node = node->Clone();
        }
    }
    return Make<RouteMap>(route, IsCar);
}

int RouteMap::NROUTE_DFS() const {
    return IsCar ? MapChipF::NROUTE_CAR_DFS : MapChipF::NROUTE_HUMAN_DFS;
}

int RouteMap::NROUTE_DIJKSTRA() const {
    return IsCar ? MapChipF::NROUTE_CAR_DIJKSTRA : MapChipF::NROUTE_HUMAN_DIJKSTRA;
}

}  // namespace game
