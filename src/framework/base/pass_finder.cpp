/*
 * Finds a route over a grid with an A* search that charges extra for turns. The Search overloads
 * reduce their arguments to a start and a list of goal cells; the last one resets the nodes, marks
 * the goals, queues the start and lets FindBestGoal drain the queue. Expand prices a node's
 * neighbours and links them back to it, while Enqueue keeps the open nodes sorted by estimate. The
 * route is then read backwards along the From links. Nodes and queue belong to the finder, so one
 * instance can run only one search at a time.
 */
#include "framework/base/pass_finder.h"

#include <algorithm>
#include <cstdlib>
#include <deque>

#include "framework/base/dir.h"

namespace quorvel {
namespace {

constexpr int NO_ROUTE = -1;
// Both charges are in steps; Expand multiplies them by ONE_STEP_COST.
constexpr int TURN_CHARGE = 1;
constexpr int REVERSE_CHARGE = 2;

// Right and bottom are exclusive: left 2, right 4, top 5, bottom 6 gives (2,5) and (3,5). An empty
// area gives no goals, and so no route.
std::vector<Location> CellsOf(const Rect& area) {
    std::vector<Location> cells;
    for (int y = area.Top(); y < area.Bottom(); y++) {
        for (int x = area.Left(); x < area.Right(); x++) {
            cells.emplace_back(x, y, 0);
        }
    }
    return cells;
}

/// The extra steps that leaving `node` in direction `dir` costs.
int TurningCharge(const PassNode& node, int dir, int priorityDir) {
    if (node.From != nullptr) {
        const int arrival = Dir::GetDirect(node.From->Xi, node.From->Yi, node.Xi, node.Yi, true);
        return dir == arrival ? 0 : TURN_CHARGE;
    }
    if (priorityDir == Dir::NONE || dir == priorityDir) return 0;
    // Directions of equal parity count as one axis. With priorityDir 1, a first step in direction
    // 3 costs 2 extra, and one in direction 0 or 2 costs 1.
    const bool sameAxis = (dir & 1) == (priorityDir & 1);
    return sameAxis ? REVERSE_CHARGE : TURN_CHARGE;
}

// The Manhattan distance, which ignores turns and map values. It is a lower bound on the remaining
// cost as long as every cell that can be entered costs at least 1.
int StepsToNearest(std::span<const Location> goals, int xi, int yi) {
    int nearest = std::numeric_limits<int>::max();
    for (const Location& goal : goals) {
        nearest = std::min(nearest, std::abs(xi - goal.Xi) + std::abs(yi - goal.Yi));
    }
    return nearest;
}

}  // namespace

Array<Location> PassFinder::Search(int xi1, int yi1, int xi2, int yi2, int priorityDir) {
    return Search(Location(xi1, yi1, 0), Location(xi2, yi2, 0), priorityDir);
}

Array<Location> PassFinder::Search(int xi1, int yi1, int xi2, int yi2, int& routeCost, int priorityDir) {
    return Search(Location(xi1, yi1, 0), Location(xi2, yi2, 0), routeCost, priorityDir);
}

Array<Location> PassFinder::Search(int xi, int yi, const Rect& goal, int priorityDir) {
    return Search(Location(xi, yi, 0), goal, priorityDir);
}

Array<Location> PassFinder::Search(int xi, int yi, const Rect& goal, int& routeCost, int priorityDir) {
    return Search(Location(xi, yi, 0), goal, routeCost, priorityDir);
}

Array<Location> PassFinder::Search(const Location& start, const Location& goal, int priorityDir) {
    return Search(start, std::span(&goal, 1), priorityDir);
}

Array<Location> PassFinder::Search(const Location& start, const Location& goal, int& routeCost, int priorityDir) {
    return Search(start, std::span(&goal, 1), routeCost, priorityDir);
}

Array<Location> PassFinder::Search(const Location& start, const Rect& goal, int priorityDir) {
    return Search(start, CellsOf(goal), priorityDir);
}

Array<Location> PassFinder::Search(const Location& start, const Rect& goal, int& routeCost, int priorityDir) {
    return Search(start, CellsOf(goal), routeCost, priorityDir);
}

Array<Location> PassFinder::Search(const Location& start, std::span<const Location> goals, int priorityDir) {
    int routeCost = NO_ROUTE;
    return Search(start, goals, routeCost, priorityDir);
}

Array<Location> PassFinder::Search(const Location& start, std::span<const Location> goals, int& routeCost,
                                   int priorityDir) {
    // Set before anything can fail, so an exception or a null result leaves -1 behind.
    routeCost = NO_ROUTE;
    if (!graph_) throw Exception("グラフが設定されていません");

    ResetNodes();
    for (const Location& goal : goals) {
        NodeAt(goal.Xi, goal.Yi).Flag |= PassNode::FLAG_GOAL;
    }
    PassNode& first = NodeAt(start.Xi, start.Yi);
    first.Cost = 0;
    // Below any positive estimate, so Expand does not route back into the start. Its From stays
    // null, which ends the walk below and marks the first step for TurningCharge.
    first.Hcost = 0;
    routeQueueIndex_ = 0;
    routeQueueSize_ = 1;
    routeQueue_[0] = &first;

    // Without goals StepsToNearest would return the largest int, and scaling it in Expand would
    // overflow.
    const PassNode* goal = goals.empty() ? nullptr : FindBestGoal(goals, priorityDir);
    if (goal == nullptr) return nullptr;

    std::deque<Location> cells;
    routeCost = 0;
    for (const PassNode* node = goal; node != nullptr; node = node->From) {
        cells.emplace_front(node->Xi, node->Yi, 0);
        // Adds up running costs, not step costs: a straight run with costs 0, 10 and 20 gives 0 +
        // 1 + 2 = 3.
        routeCost += node->Cost / ONE_STEP_COST;
    }
    return Array<Location>::From(cells);
}

void PassFinder::ResetNodes() {
    height_ = graph_.Length();
    width_ = graph_[0].Length();
    // Reallocates only when a dimension is too small. A larger table keeps old nodes outside the
    // current grid, so access must stay within width_ and height_.
    if (std::ssize(route_) < height_ || (height_ > 0 && std::ssize(route_[0]) < width_)) {
        route_.assign(static_cast<size_t>(height_), std::vector<PassNode>(static_cast<size_t>(width_)));
    }
    for (int yi = 0; yi < height_; yi++) {
        for (int xi = 0; xi < width_; xi++) {
            route_[yi][xi] = PassNode(xi, yi);
        }
    }
}

PassNode& PassFinder::NodeAt(int xi, int yi) {
    CheckIndex(xi, width_);
    CheckIndex(yi, height_);
    return route_[yi][xi];
}

bool PassFinder::CanEnter(int xi, int yi) const {
    // The bounds test must come first, as Expand also asks about cells beyond the edge.
    return Rect(0, 0, width_, height_).Contains(xi, yi) && graph_[yi][xi] >= 0;
}

const PassNode* PassFinder::FindBestGoal(std::span<const Location> goals, int priorityDir) {
    const PassNode* best = nullptr;
    while (routeQueueSize_ > 0) {
        PassNode& node = TakeQueueHead();
        node.Flag |= PassNode::FLAG_FIX;
        node.Flag &= ~PassNode::FLAG_QUEUE;
        if (node.Cost == PassNode::UNREACHED) continue;

        if (node.IsGoal() && (best == nullptr || node.Cost < best->Cost)) best = &node;
        // A goal's estimate equals its cost, so open nodes that cannot beat the best goal are
        // dropped unexpanded. The loop still drains the queue, since a cheaper goal may follow.
        if (best == nullptr || node.Hcost < best->Hcost) Expand(node, goals, priorityDir);
    }
    return best;
}

void PassFinder::Expand(const PassNode& node, std::span<const Location> goals, int priorityDir) {
    for (int dir = 0; dir < Dir::END; dir++) {
        const Location step = Dir::GetCellOffset(dir);
        const int xi = node.Xi + step.Xi;
        const int yi = node.Yi + step.Yi;
        if (!CanEnter(xi, yi)) continue;

        // From cost 20, entering a cell of value 1 with a turn gives 20 + (1 + 1) * 10 = 40; three
        // steps from the goal, the estimate is 70.
        const int cost = node.Cost + (graph_[yi][xi] + TurningCharge(node, dir, priorityDir)) * ONE_STEP_COST;
        const int estimate = cost + StepsToNearest(goals, xi, yi) * ONE_STEP_COST;
        PassNode& neighbour = NodeAt(xi, yi);
        // An equal estimate passes, so a later route of the same cost replaces the earlier link.
        if (estimate > neighbour.Hcost) continue;

        neighbour.From = &node;
        neighbour.Cost = cost;
        neighbour.Hcost = estimate;
        neighbour.Dist = static_cast<int16_t>(node.Dist + 1);
        Enqueue(neighbour);
    }
}

/// A new node goes behind those of the same estimate; one that is queued already moves ahead of them.
void PassFinder::Enqueue(PassNode& node) {
    if (node.IsQueue()) {
        int current = 0;
        while (QueueSlot(current) != &node) {
            current++;
        }
        // Expand never raises an estimate, so the node can only move forward from its current
        // slot.
        int position = 0;
        while (position < current && QueueSlot(position)->Hcost < node.Hcost) {
            position++;
        }
        PlaceInQueue(node, position, current);
        return;
    }
    int position = routeQueueSize_;
    while (position > 0 && QueueSlot(position - 1)->Hcost > node.Hcost) {
        position--;
    }
    if (routeQueueSize_ == std::ssize(routeQueue_)) {
        std::vector<PassNode*> grown(routeQueue_.size() * 2);
        // Copies in queue order, which puts the head at index 0 and keeps position valid. The old
        // ring must stay in place until the loop ends, because QueueSlot reads from it.
        for (int slot = 0; slot < routeQueueSize_; slot++) {
            grown[slot] = QueueSlot(slot);
        }
        routeQueue_ = std::move(grown);
        routeQueueIndex_ = 0;
    }
    routeQueueSize_++;
    PlaceInQueue(node, position, routeQueueSize_ - 1);
    node.Flag |= PassNode::FLAG_QUEUE;
}

PassNode& PassFinder::TakeQueueHead() {
    PassNode& head = *QueueSlot(0);
    routeQueueIndex_ = (routeQueueIndex_ + 1) % static_cast<int>(routeQueue_.size());
    routeQueueSize_--;
    return head;
}

void PassFinder::PlaceInQueue(PassNode& node, int position, int end) {
    // Runs from the back so that no pointer is overwritten before it is copied.
    for (int slot = end; slot > position; slot--) {
        QueueSlot(slot) = QueueSlot(slot - 1);
    }
    QueueSlot(position) = &node;
}

}  // namespace quorvel
