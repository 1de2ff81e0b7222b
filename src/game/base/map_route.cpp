// Route search on the base: the cheapest way to a facility, and the flood of all that can be reached.
#include <algorithm>
#include <cstdlib>
#include <limits>

#include "game/base/route_map.h"
#include "game/core/game_tables.h"
#include "game/core/map.h"
#include "game/core/map_chip.h"

namespace game {
namespace {

constexpr int NO_TARGET = -1;
constexpr int NO_DIRECTION = -1;
constexpr Int2 NO_GOAL{-1, -1};

/// Three times a plain step: the search heads straight for its target, at the price of a detour now and then.
constexpr int ESTIMATE_PER_CELL = 3 * Map::ONE_STEP_COST;

// The directions of `DIRECT1`.
constexpr int TOP = 0;
constexpr int RIGHT = 1;
constexpr int BOTTOM = 2;
constexpr int LEFT = 3;

/// Among equal ways, the one that is tried last wins.
constexpr std::array SEARCH_ORDER{BOTTOM, TOP, RIGHT, LEFT};

void AddFlag(RouteNode& node, int flag) {
    node.flag_ = static_cast<int8_t>(node.flag_ | flag);
}

bool HasFlag(const RouteNode& node, int flag) {
    return (node.flag_ & flag) != 0;
}

void Link(RouteNode& node, const RouteNode& from, int cost) {
    node.fromX_ = from.x_;
    node.fromY_ = from.y_;
    node.cost_ = cost;
}

RouteNode& NodeBeside(const RouteMap& routes, const RouteNode& node, int direction) {
    const auto [dx, dy] = app::DIRECT1[direction];
    return *routes.Route[node.y_ + dy][node.x_ + dx];
}

/// The map's own grid, made anew when it does not fit.
Ref<RouteMap> GetOwnRoutes(Map& map) {
    const bool fits = map.routeMap_ && map.routeMap_->Route.Length() == map.GetHeightNum() &&
                      map.routeMap_->Route[0].Length() == map.GetWidthNum();
    if (!fits) map.routeMap_ = Make<RouteMap>(map.GetWidthNum(), map.GetHeightNum(), false);
    return map.routeMap_;
}

/// Clears what a search reads. `fromY_` keeps its old value, which counts only while `fromX_` names a predecessor;
/// the flood, which has no estimate, leaves `hcost_` too.
void Reset(const Map& map, RouteMap& routes, bool isCar, bool clearsEstimate) {
    routes.IsCar = isCar;
    map.ForEachCell([&](int xi, int yi) {
        Ref<RouteNode>& node = routes.Route[yi][xi];
        if (!node) node = Make<RouteNode>(xi, yi);
        node->fromX_ = -1;
        node->cost_ = RouteNode::NO_COST;
        if (clearsEstimate) node->hcost_ = RouteNode::NO_COST;
        node->flag_ = 0;
    });
}

/// The nodes that wait to be looked at, by rising `hcost_`.
class OpenList {
public:
    explicit OpenList(std::vector<RouteNode*>& storage) : nodes_(storage) { nodes_.clear(); }

    bool IsEmpty() const { return head_ == std::ssize(nodes_); }

    RouteNode& Pop() {
        RouteNode& node = *nodes_[head_++];
        node.flag_ = static_cast<int8_t>((node.flag_ & ~RouteNode::FLAG_QUEUE) | RouteNode::FLAG_FIX);
        return node;
    }

    /// A new node goes behind its equals; one that has improved while it waits goes before them.
    void Offer(RouteNode& node) {
        const auto head = nodes_.begin() + head_;
        if (HasFlag(node, RouteNode::FLAG_QUEUE)) {
            const auto old = std::find(head, nodes_.end(), &node);
            std::rotate(std::ranges::lower_bound(head, old, node.hcost_, {}, &RouteNode::hcost_), old, old + 1);
        } else {
            nodes_.insert(std::ranges::upper_bound(head, nodes_.end(), node.hcost_, {}, &RouteNode::hcost_), &node);
            AddFlag(node, RouteNode::FLAG_QUEUE);
        }
    }

private:
    std::vector<RouteNode*>& nodes_;
    int head_ = 0;
};

/// One A* search. Its goal is the facility on the target cell, and the cells from which that can be entered.
class RouteSearch {
public:
    RouteSearch(Map& map, const RouteMap& routes, const Int2& target, int priorityDir)
        : map_(map),
          routes_(routes),
          open_(map.routeQueue_),
          target_(target),
          priorityDir_(priorityDir),
          passages_(map.c3Type_ == Map::C3TYPE_FORCE ? routes.NROUTE_DIJKSTRA() : routes.NROUTE_DFS()) {}

    /// The goal node that is cheapest to reach, or null.
    RouteNode* Run(RouteNode& start) {
        MarkGoals();
        start.cost_ = 0;
        start.hcost_ = 0;
        ConsiderGoal(start);
        open_.Offer(start);

        bool hasMetGoal = false;
        while (!open_.IsEmpty()) {
            const RouteNode& node = open_.Pop();
            if (node.cost_ == RouteNode::NO_COST) break;
            hasMetGoal = hasMetGoal || HasFlag(node, RouteNode::FLAG_GOAL);
            if (hasMetGoal && node.cost_ >= bestCost_) break;
            Expand(node);
        }
        return best_;
    }

private:
    /// The step out of the facility onto a cell beside it.
    struct Exit {
        bool isPassable;  ///< In the mode of this search.
        bool isForced;
        int price;
    };

    /// The side of the facility on which a cell of the surrounding ring lies; `NO_DIRECTION` under the facility.
    int GetSide(int xi, int yi) const {
        if (xi < footprint_[RECT_X]) return LEFT;
        if (xi >= footprint_[RECT_X] + footprint_[RECT_W]) return RIGHT;
        if (yi < footprint_[RECT_Y]) return TOP;
        return yi >= footprint_[RECT_Y] + footprint_[RECT_H] ? BOTTOM : NO_DIRECTION;
    }

    Exit GetExit(int xi, int yi, int side) const {
        const auto [dx, dy] = app::DIRECT1[OppositeSide(side)];
        const Ref<MapChipF> inside = map_.GetTopChipF(xi + dx, yi + dy);
        if (!inside) return {false, false, 0};
        const auto& costs = inside->neighborRouteCost_;
        return {costs[passages_][side] >= 0, costs[routes_.NROUTE_DFS()][side] < 0,
                costs[routes_.NROUTE_DIJKSTRA()][side]};
    }

    void MarkGoals() {
        const Ref<MapChipF> target = map_.GetTopChipF(target_[0], target_[1]);
        if (!target) return;
        const Ref<MapChipF> anchor = target->GetParent();
        const Ref<ChipModel> model = anchor->GetModel();
        footprint_ = FootprintRect(anchor->GetXi(), anchor->GetYi(), model->sizeWidth_, model->sizeHeight_);

        // A cross of two rectangles: the footprint and its ring, without the corners.
        const auto [left, top, width, height] = footprint_;
        const auto mark = [this](int xi, int yi) { MarkGoal(xi, yi); };
        ForEachCellOf({left - 1, top, width + 2, height}, mark);
        ForEachCellOf({left, top - 1, width, height + 2}, mark);
    }

    void MarkGoal(int xi, int yi) {
        if (!map_.CheckDataRange(xi, yi)) return;
        if (const int side = GetSide(xi, yi); side != NO_DIRECTION) {
            const Exit exit = GetExit(xi, yi, side);
            if (!exit.isPassable) return;
            cheapestExit_ = std::min(cheapestExit_, exit.isForced ? exit.price : 0);
        }
        AddFlag(*routes_.Route[yi][xi], RouteNode::FLAG_GOAL);
    }

    /// A cell from which the facility must be entered by force costs what that is dearer than the cheapest entry.
    void ConsiderGoal(RouteNode& node) {
        if (!HasFlag(node, RouteNode::FLAG_GOAL)) return;
        int cost = node.cost_;
        if (const int side = GetSide(node.x_, node.y_); side != NO_DIRECTION) {
            if (const Exit exit = GetExit(node.x_, node.y_, side); exit.isForced) cost += exit.price - cheapestExit_;
        }
        if (cost >= bestCost_) return;
        best_ = &node;
        bestCost_ = cost;
    }

    /// Straight ways are preferred, and at the start the direction in which the walker faces.
    int GetTurnPenalty(const RouteNode& node, int direction) const {
        if (node.fromX_ == -1) return priorityDir_ != NO_DIRECTION && direction != priorityDir_ ? 1 : 0;
        return app::DIRECT1[direction] == Int2{node.x_ - node.fromX_, node.y_ - node.fromY_} ? 0 : 1;
    }

    int Estimate(const RouteNode& node) const {
        if (target_[0] == NO_TARGET) return 0;
        return ESTIMATE_PER_CELL * (std::abs(node.x_ - target_[0]) + std::abs(node.y_ - target_[1]));
    }

    void Expand(const RouteNode& node) {
        const Ref<MapChipF> chip = map_.GetTopChipF(node.x_, node.y_);
        if (!chip) return;
        for (int direction : SEARCH_ORDER) {
            const int price = chip->neighborRouteCost_[routes_.NROUTE_DIJKSTRA()][direction];
            if (price < 0 || chip->neighborRouteCost_[passages_][direction] < 0) continue;
            RouteNode& next = NodeBeside(routes_, node, direction);
            const int cost = node.cost_ + price + GetTurnPenalty(node, direction);
            const int hcost = cost + Estimate(next);
            if (hcost > next.hcost_) continue;
            Link(next, node, cost);
            next.hcost_ = hcost;
            ConsiderGoal(next);
            open_.Offer(next);
        }
    }

    const Map& map_;
    const RouteMap& routes_;
    OpenList open_;
    Int2 target_;
    int priorityDir_;
    int passages_;  ///< The row of a chip's route costs that tells which steps may be taken.
    Int4 footprint_{};
    int cheapestExit_ = std::numeric_limits<int>::max();
    RouteNode* best_ = nullptr;
    int bestCost_ = RouteNode::NO_COST;
};

/// Appends the neighbours that can be reached from `node`, and were not before.
void Flood(const Map& map, const RouteMap& routes, const RouteNode& node, std::vector<RouteNode*>& reached) {
    const Ref<MapChipF> chip = map.GetTopChipF(node.x_, node.y_);
    if (!chip) return;
    for (int direction = 0; direction < SIDE_COUNT; direction++) {
        if (chip->neighborRouteCost_[routes.NROUTE_DFS()][direction] < 0) continue;
        RouteNode& next = NodeBeside(routes, node, direction);
        if (next.IsReached()) continue;
        Link(next, node, node.cost_ + Map::ONE_STEP_COST);
        AddFlag(next, RouteNode::FLAG_FIX);
        reached.push_back(&next);
    }
}

}  // namespace

Ref<RouteMap> Map::GetRouteMap(bool isCar, int xi1, int yi1, int xi2, int yi2, int priorityDir, bool force,
                               Int2* goal) {
    const Finally restore([this] { c3Type_ = C3TYPE_DEFAULT; });
    Int2 reached = NO_GOAL;
    _getRouteMap(isCar, xi1, yi1, xi2, yi2, priorityDir, reached);
    if (force && xi2 != NO_TARGET && reached == NO_GOAL) {
        c3Type_ = C3TYPE_FORCE;
        _getRouteMap(isCar, xi1, yi1, xi2, yi2, priorityDir, reached);
    }
    if (goal != nullptr) *goal = reached;
    return routeMap_;
}

Ref<RouteMap> Map::GetRouteMap(bool isCar, int xi, int yi, int priorityDir) {
    return GetRouteMap(isCar, xi, yi, NO_TARGET, NO_TARGET, priorityDir, false);
}

Ref<RouteMap> Map::GetRouteMap(bool isCar, int xi1, int yi1, int xi2, int yi2, bool force) {
    return GetRouteMap(isCar, xi1, yi1, xi2, yi2, NO_DIRECTION, force);
}

Ref<RouteMap> Map::GetRouteMap(bool isCar, int xi1, int yi1, int xi2, int yi2, int priorityDir) {
    return GetRouteMap(isCar, xi1, yi1, xi2, yi2, priorityDir, false);
}

Ref<RouteMap> Map::_getRouteMap(bool isCar, int xi1, int yi1, int xi2, int yi2, int priorityDir, Int2& goal) {
    const Ref<RouteMap> routes = GetOwnRoutes(*this);
    Reset(*this, *routes, isCar, true);
    goal = NO_GOAL;
    if (RouteNode* best = RouteSearch(*this, *routes, {xi2, yi2}, priorityDir).Run(*routes->Route[yi1][xi1])) {
        AddFlag(*best, RouteNode::FLAG_LAST_GOAL);
        goal = {best->x_, best->y_};
    }
    return routes;
}

Ref<RouteMap> Map::GetRouteMapDFS(bool isCar, int xi, int yi) {
    return GetRouteMapDFS(isCar, xi, yi, std::numeric_limits<int>::max(), nullptr);
}

Ref<RouteMap> Map::GetRouteMapDFS(bool isCar, int xi, int yi, int max, Ref<RouteMap> nodeMap) {
    if (!nodeMap) nodeMap = GetOwnRoutes(*this);
    Reset(*this, *nodeMap, isCar, false);
    RouteNode& start = *nodeMap->Route[yi][xi];
    start.cost_ = 0;
    AddFlag(start, RouteNode::FLAG_FIX);

    const int steps = std::max(max, 2) - 1;
    routeQueue_.assign(1, &start);
    for (size_t head = 0; head < routeQueue_.size() && routeQueue_[head]->cost_ / ONE_STEP_COST < steps; head++) {
        Flood(*this, *nodeMap, *routeQueue_[head], routeQueue_);
    }
    return nodeMap;
}

// A remembered answer would have to be dropped at every change to the base, and a search is cheap: none is kept.

Ref<RouteCache> Map::SearchRouteCache(bool, int, int, int) const {
    return nullptr;
}

Ref<RouteCache> Map::SearchRouteCache(bool, int, int, int, int, int) const {
    return nullptr;
}

void Map::RegistRouteCache(bool, int, int, int, const Ref<RouteMap>&) {}

void Map::RegistRouteCache(bool, int, int, int, int, int, const Int2&, const Ref<RouteMap>&) {}

}  // namespace game
