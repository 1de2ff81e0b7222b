// A best-first route search on a grid of step costs, which prefers straight runs.
#pragma once

#include <cstdint>
#include <limits>
#include <span>
#include <vector>

#include "framework/base/location.h"
#include "framework/base/rect.h"

namespace quorvel {

/// What a search knows of one cell.
struct PassNode {
    static constexpr int UNREACHED = std::numeric_limits<int>::max();

    static constexpr int8_t FLAG_FIX = 1;
    static constexpr int8_t FLAG_QUEUE = 2;
    static constexpr int8_t FLAG_GOAL = 4;
    static constexpr int8_t FLAG_GOAL_GROUP = 8;

    int Cost = 0;   ///< From the start.
    int Hcost = 0;  ///< `Cost` plus the estimate to the nearest goal.
    int16_t Xi = 0;
    int16_t Yi = 0;
    int16_t Dist = 0;  ///< Steps from the start.
    const PassNode* From = nullptr;
    int8_t Flag = 0;

    PassNode() = default;
    PassNode(int xi, int yi)
        : Cost(UNREACHED), Hcost(UNREACHED), Xi(static_cast<int16_t>(xi)), Yi(static_cast<int16_t>(yi)) {}

    PassNode Clone() const { return *this; }
    bool IsFix() const { return (Flag & FLAG_FIX) != 0; }
    bool IsQueue() const { return (Flag & FLAG_QUEUE) != 0; }
    bool IsGoal() const { return (Flag & FLAG_GOAL) != 0; }
    bool IsGoalGroup() const { return (Flag & FLAG_GOAL_GROUP) != 0; }
};

/// Every search gives the cells from the start to the cheapest goal, both included, or null when no goal can be
/// reached. `priorityDir` is the preferred first direction, or `Dir::NONE`. `routeCost` is the sum of the running costs
/// at every cell of the route, or -1 without one.
class PassFinder {
public:
    static constexpr int ONE_STEP_COST = 10;
    /// The open queue's first size; a search that queues more nodes at once doubles it.
    static constexpr int QUEUE_SLOTS = 256;

    PassFinder() : routeQueue_(QUEUE_SLOTS) {}

    /// `map[y][x]` is the cost of entering a cell; a negative one cannot be entered.
    void Init(Array<Array<int>> map) { graph_ = std::move(map); }

    Array<Location> Search(int xi1, int yi1, int xi2, int yi2, int priorityDir);
    Array<Location> Search(int xi1, int yi1, int xi2, int yi2, int& routeCost, int priorityDir);
    Array<Location> Search(int xi, int yi, const Rect& goal, int priorityDir);
    Array<Location> Search(int xi, int yi, const Rect& goal, int& routeCost, int priorityDir);
    Array<Location> Search(const Location& start, const Location& goal, int priorityDir);
    Array<Location> Search(const Location& start, const Location& goal, int& routeCost, int priorityDir);
    Array<Location> Search(const Location& start, const Rect& goal, int priorityDir);
    Array<Location> Search(const Location& start, const Rect& goal, int& routeCost, int priorityDir);
    Array<Location> Search(const Location& start, std::span<const Location> goals, int priorityDir);
    Array<Location> Search(const Location& start, std::span<const Location> goals, int& routeCost, int priorityDir);

private:
    void ResetNodes();
    PassNode& NodeAt(int xi, int yi);
    bool CanEnter(int xi, int yi) const;
    const PassNode* FindBestGoal(std::span<const Location> goals, int priorityDir);
    void Expand(const PassNode& node, std::span<const Location> goals, int priorityDir);
    void Enqueue(PassNode& node);
    PassNode*& QueueSlot(int position) { return routeQueue_[(routeQueueIndex_ + position) % routeQueue_.size()]; }
    PassNode& TakeQueueHead();
    /// Moves the queued nodes from `position` up to `end` one place back, and puts `node` at `position`.
    void PlaceInQueue(PassNode& node, int position, int end);

    Array<Array<int>> graph_;
    int width_ = 0;
    int height_ = 0;
    std::vector<std::vector<PassNode>> route_;  ///< One node per cell, [y][x]; kept while the grid fits it.
    std::vector<PassNode*> routeQueue_;         ///< A ring of the open nodes, by rising `Hcost`.
    int routeQueueIndex_ = 0;                   ///< The ring position of the queue's head.
    int routeQueueSize_ = 0;
};

}  // namespace quorvel
