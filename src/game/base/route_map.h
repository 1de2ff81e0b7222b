// The grid of search nodes in which a map's route searches leave their result.
#pragma once

#include <limits>

#include "game/core/coordinates.h"
#include "runtime/runtime.h"

namespace game {

using namespace quorvel;

class RouteNode {
public:
    static constexpr int FLAG_FIX = 1;        ///< Taken out of the open list.
    static constexpr int FLAG_QUEUE = 2;      ///< In the open list.
    static constexpr int FLAG_GOAL = 4;       ///< A goal cell.
    static constexpr int FLAG_LAST_GOAL = 8;  ///< The goal that the search reached.
    static constexpr int FLAG_NEIGHBOR = 16;  ///< Not used by the searches.

    /// The cost of a node that has not been reached (a name for the 32-bit maximum, for the searches' own use).
    static constexpr int NO_COST = std::numeric_limits<int>::max();

    RouteNode() = default;
    /// An unreached node without a predecessor.
    RouteNode(int x, int y);

    Ref<RouteNode> Clone() const { return Make<RouteNode>(*this); }
    /// A shorthand of the searches for testing `FLAG_FIX`.
    bool IsReached() const { return (flag_ & FLAG_FIX) != 0; }

    int cost_ = 0;
    int hcost_ = 0;  ///< `cost_` plus the estimate to the target.
    int8_t x_ = 0;
    int8_t y_ = 0;
    int8_t fromX_ = 0;  ///< The predecessor's column, or -1.
    int8_t fromY_ = 0;
    int8_t flag_ = 0;
};

class RouteMap {
public:
    /// The nodes are null until the first search makes them.
    RouteMap(int width, int height, bool isCar);
    RouteMap(Array<Array<Ref<RouteNode>>> route, bool isCar);

    /// Copies every node, so a grid that no search has filled yet throws NullReferenceException.
    Ref<RouteMap> Clone() const;

    /// The rows of a chip's `neighborRouteCost_` for this kind of mover.
    int NROUTE_DFS() const;
    int NROUTE_DIJKSTRA() const;

    bool IsCar = false;
    Array<Array<Ref<RouteNode>>> Route;  ///< [yi][xi]
};

/// A route query and its answer.
struct RouteCache {
    bool dfs_ = false;  ///< A flood rather than a search for a goal.
    int xi_ = 0;
    int yi_ = 0;
    int xi2_ = 0;
    int yi2_ = 0;
    int max_ = 0;
    int priorityDir_ = 0;
    int c3Type_ = 0;
    Int2 goal_{};
    Ref<RouteMap> map_;
};

}  // namespace game
