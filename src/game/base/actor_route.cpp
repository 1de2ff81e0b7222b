// Planning a walk: from the cells of a route to a few straight moves along the grid's axes.
#include <algorithm>
#include <cstdlib>

#include "framework/base/quorvel_math.h"
#include "game/base/isometric.h"
#include "game/base/reach.h"
#include "game/base/route_map.h"
#include "game/core/app_data.h"
#include "game/core/human.h"
#include "game/core/map.h"
#include "game/core/map_chip.h"
#include "game/core/util_geometry.h"

namespace game {
namespace {

using Path = std::vector<Int2>;

constexpr int ANY_ROUTE_TYPE = -1;
constexpr int SMOOTHING_PASSES = 3;

Int2 PositionOf(const Human& actor) {
    return {ToInt(actor.x_), ToInt(actor.y_)};
}

Int2 CellOf(const Int2& point) {
    return Map::GetCellLocation(point[0], point[1]);
}

Int2 NearestCell(const Map& map, const Int2& point) {
    const auto [xi, yi] = CellOf(point);
    return {std::clamp(xi, 0, map.GetWidthNum() - 1), std::clamp(yi, 0, map.GetHeightNum() - 1)};
}

/// (b - a) . (c - a)
int Dot(const Int2& a, const Int2& b, const Int2& c) {
    return QuorvelMath::DotProduct(a[0], a[1], b[0], b[1], c[0], c[1]);
}

int GetSide(const Int2& point, const Int2& from, const Int2& to) {
    const auto real = [](int value) { return static_cast<float>(value); };
    return QuorvelMath::GetLineSide(real(point[0]), real(point[1]), real(from[0]), real(from[1]), real(to[0]),
                                    real(to[1]));
}

/// The node at which a walk that cannot get next to its target comes nearest to the facility there, or null.
Ref<RouteNode> FindWayToFacility(const RouteMap& routes, const Int2& target) {
    const Ref<MapChipF> chip = app::GetLowestMapChip(routes, target[0], target[1]);
    if (!chip) return nullptr;
    const Ref<RouteNode> node = routes.Route[chip->GetYi()][chip->GetXi()];
    return node->IsReached() ? node : app::GetNearNeighborNode(routes, chip->GetXi(), chip->GetYi(), ANY_ROUTE_TYPE);
}

/// The cells from the search's start to `node`; none for a null one.
Path TraceBack(const RouteMap& routes, Ref<RouteNode> node) {
    Path cells;
    while (node) {
        cells.push_back({node->x_, node->y_});
        node = node->fromX_ == -1 ? nullptr : routes.Route[node->fromY_][node->fromX_];
    }
    std::ranges::reverse(cells);
    return cells;
}

/// The cells up to `target`, whether it can be entered or not. A last step from a neighbour carries `goal` on by
/// `offset`.
Path FindCells(const RouteMap& routes, const Int2& target, int offset, Int2& goal) {
    const Ref<RouteNode> targetNode = routes.Route[target[1]][target[0]];
    if (targetNode->IsReached()) return TraceBack(routes, targetNode);

    const Ref<RouteNode> neighbor = app::GetNearNeighborNode(routes, target[0], target[1], ANY_ROUTE_TYPE);
    if (neighbor) {
        const int dxi = target[0] - neighbor->x_;
        const int dyi = target[1] - neighbor->y_;
        goal[0] += offset * 2 * (dxi - dyi);
        goal[1] += offset * (dxi + dyi);
    }
    Path cells = TraceBack(routes, neighbor ? neighbor : FindWayToFacility(routes, target));
    cells.push_back(target);
    return cells;
}

Path ToWaypoints(Path cells, const Int2& start, const Int2& goal) {
    for (Int2& cell : cells) {
        cell = app::GetCellCenter(cell[0], cell[1]);
    }
    cells.front() = start;
    cells.back() = goal;
    return cells;
}

/// The corner between two points that lies on the same side as the point which it replaces.
Int2 ChooseCorner(const Int2& before, const Int2& point, const Int2& after) {
    const auto corners = app::GetCrossPoint(before[0], before[1], after[0], after[1]);
    const int side = GetSide(point, before, after);
    for (const Int2& corner : corners) {
        if (GetSide(corner, before, after) == side) return corner;
    }
    return CellOf(point) == CellOf(corners[0]) ? corners[0] : corners[1];
}

void SquareCorners(Path& points) {
    for (size_t index = 1; index + 1 < points.size(); index += 2) {
        points[index] = ChooseCorner(points[index - 1], points[index], points[index + 1]);
    }
}

/// Drops the points for which `isNeedless(the last one kept, the point, the next one)` holds. The last point stays;
/// the first is judged only when there is an `origin` to come from.
template <class Test>
void DropInnerPoints(Path& points, std::optional<Int2> origin, Test isNeedless) {
    Path kept;
    for (size_t index = 0; index < points.size(); index++) {
        if (origin && index + 1 < points.size() && isNeedless(*origin, points[index], points[index + 1])) continue;
        kept.push_back(points[index]);
        origin = points[index];
    }
    points = std::move(kept);
}

bool IsMidpoint(const Int2& before, const Int2& point, const Int2& after) {
    return before[0] + after[0] == 2 * point[0] && before[1] + after[1] == 2 * point[1];
}

bool IsBacktrack(const Int2& before, const Int2& point, const Int2& after) {
    return Dot(before, after, point) < 0 && CellOf(point) == CellOf(before);
}

/// At most a pixel apart on either axis.
bool AreAdjacent(const Int2& a, const Int2& b) {
    return std::abs(a[0] - b[0]) <= 1 && std::abs(a[1] - b[1]) <= 1;
}

void SmoothOnce(Path& points, const Int2& start) {
    SquareCorners(points);
    points.erase(std::unique(points.begin(), points.end()), points.end());
    DropInnerPoints(points, std::nullopt, IsMidpoint);
    // A point's predecessor is the one before it as the list stands, the last one kept.
    points.erase(std::unique(points.begin(), points.end(), AreAdjacent), points.end());
    DropInnerPoints(points, start, IsBacktrack);
}

bool RunsAlongAxis(const Int2& from, const Int2& to) {
    constexpr int TOLERANCE = 5;
    return std::abs(std::abs(to[0] - from[0]) / 2 - std::abs(to[1] - from[1])) < TOLERANCE;
}

}  // namespace

Int2 Human::MoveStart(int x, int y, int rapid, bool /*justStop*/, int offset, Ref<RouteMap> nodeMap,
                      std::optional<Int2> queue) {
    Map& map = *App().mapFactory_;
    const Int2 start = PositionOf(*this);
    Int2 goal{x, y};
    const Int2 target = NearestCell(map, goal);
    if (!nodeMap) {
        const bool isCar = type_ == TYPE_VEHICLE;
        const auto [xi, yi] = NearestCell(map, start);
        nodeMap = map.GetRouteMap(isCar, xi, yi, target[0], target[1], isCar ? dir_ / 2 : dir_, true);
    }

    const Path cells = FindCells(*nodeMap, target, offset, goal);
    Path points = ToWaypoints(cells, start, goal);
    const Int2 beforeGoal = points.size() > 1 ? points[points.size() - 2] : start;
    if (queue && Dot(goal, *queue, beforeGoal) >= 0) points.push_back(*queue);
    Smooth(points);

    Int2 from = start;
    for (const Int2& point : points) {
        if (RunsAlongAxis(from, point)) {
            AddCommandMove(point, rapid);
        } else {
            AddCommandMoveStep(point[0], point[1], rapid);
        }
        from = point;
        moveStart_tmp = point;
    }
    return moveStart_tmp;
}

void Human::Smooth(std::vector<Int2>& lines) const {
    const Int2 start = PositionOf(*this);
    for (int pass = 0; pass < SMOOTHING_PASSES; pass++) {
        const Path before = lines;
        SmoothOnce(lines, start);
        if (lines == before) break;
    }
    if (!lines.empty() && lines.front() == start) lines.erase(lines.begin());
}

void Human::AddMoveCommand(int x1, int y1, int x2, int y2, int rapid, bool side) {
    const Int2 corner = app::GetCrossPoint(x1, y1, x2, y2, side);
    if (corner != Int2{x1, y1}) AddCommandMove(corner, rapid);
    if (corner != Int2{x2, y2}) AddCommandMove(x2, y2, rapid);
}

}  // namespace game
