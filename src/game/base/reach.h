// Questions to a finished route search: from where is a cell or a facility cheapest to reach?
#pragma once

#include "runtime/runtime.h"

namespace game {

using namespace quorvel;

class Map;
class MapChip;
class MapChipF;
class RouteMap;
class RouteNode;

namespace app {

/// The cheapest reached neighbour of a base cell, or null. `routeType` is a `MapChipF::NROUTE_` row; -1 tries allowed
/// steps first and forced ones second. The neighbour's offsets are locals, in place of the shared
/// `getNearNeighborNode_list`.
Ref<RouteNode> GetNearNeighborNode(const RouteMap& nodeMap, int x, int y, int routeType);

/// The cell of the facility on (xi, yi) that is cheapest to reach, or null.
Ref<MapChipF> GetLowestMapChip(const RouteMap& nodeMap, int xi, int yi);
Ref<MapChipF> GetLowestMapChip(const Map& map, const RouteMap& nodeMap, int xi, int yi);

/// The chips whose cost is not `RouteNode::NO_COST`, the cheapest first.
Array<Ref<MapChip>> AdjustMapChip(const Array<Ref<MapChip>>& mcs, const Array<int>& costs);

/// The chips that can be walked up to, the nearest first.
Array<Ref<MapChip>> AdjustLinkedMapChip(const Array<Ref<MapChip>>& mcs, const RouteMap& nodeMap,
                                        bool includeConstruction);

}  // namespace app
}  // namespace game
