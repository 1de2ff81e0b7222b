// The isometric grid of the maps: cells, the eight headings, and the way to map pixels.
#pragma once

#include <array>
#include <cmath>
#include <compare>
#include <vector>

#include "content/picture/picture.h"

namespace content {

/// Half the width and half the height of a cell's diamond, in pixels.
inline constexpr int STEP_X = 30;
inline constexpr int STEP_Y = 15;

/// A cell, or the top corner of that cell. x runs down-right on the screen and y down-left.
struct GridPoint {
    int x = 0;
    int y = 0;

    GridPoint operator+(GridPoint other) const { return {x + other.x, y + other.y}; }
    GridPoint operator-(GridPoint other) const { return {x - other.x, y - other.y}; }
    GridPoint operator*(int factor) const { return {x * factor, y * factor}; }
    auto operator<=>(const GridPoint&) const = default;
};

/// Heading 0 points up and to the right, and they go on clockwise. The even ones run along the grid.
inline constexpr int HEADINGS = 8;
inline constexpr int QUARTER_TURN = 2;
inline constexpr int HALF_TURN = 4;
inline constexpr std::array<GridPoint, HEADINGS> HEADING_STEPS = {
    {{0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}}};

inline int Turned(int heading, int steps) {
    return (heading + steps + HEADINGS) % HEADINGS;
}

inline GridPoint StepOf(int heading) {
    return HEADING_STEPS[static_cast<size_t>(heading)];
}

/// A point or a direction in map pixels; y runs down.
struct MapPoint {
    double x = 0;
    double y = 0;

    MapPoint operator+(MapPoint other) const { return {x + other.x, y + other.y}; }
    MapPoint operator-(MapPoint other) const { return {x - other.x, y - other.y}; }
    MapPoint operator*(double factor) const { return {x * factor, y * factor}; }
    double Dot(MapPoint other) const { return x * other.x + y * other.y; }
    /// Above 0 when `other` points to the right of this direction.
    double Cross(MapPoint other) const { return x * other.y - y * other.x; }
    double Length() const { return std::sqrt(Dot(*this)); }
    MapPoint Unit() const { return *this * (1 / Length()); }
    /// This direction turned a quarter to the right.
    MapPoint Right() const { return {-y, x}; }
    MapPoint Rounded() const { return {std::round(x), std::round(y)}; }
};

/// The top left corner of the box around a cell, where its chips are drawn. Also a step of cells, in pixels.
inline MapPoint DrawPoint(GridPoint cell) {
    return {static_cast<double>((cell.x - cell.y) * STEP_X), static_cast<double>((cell.x + cell.y) * STEP_Y)};
}

inline MapPoint TopCorner(GridPoint cell) {
    return DrawPoint(cell) + MapPoint{STEP_X, 0};
}

inline MapPoint CellCentre(GridPoint cell) {
    return DrawPoint(cell) + MapPoint{STEP_X, STEP_Y};
}

/// One value for each cell of a map.
template <typename T>
class Grid {
public:
    Grid() = default;
    explicit Grid(GridPoint size, const T& value = {})
        : size_(size), slots_(static_cast<size_t>(size.x * size.y), Slot{value}) {}

    GridPoint Size() const { return size_; }
    bool Contains(GridPoint cell) const { return cell.x >= 0 && cell.y >= 0 && cell.x < size_.x && cell.y < size_.y; }
    T& operator[](GridPoint cell) { return slots_[Offset(cell)].value; }
    const T& operator[](GridPoint cell) const { return slots_[Offset(cell)].value; }

    /// Calls `visit(cell)` for every cell, row by row.
    template <typename Visit>
    void ForEach(Visit visit) const {
        Area{0, 0, size_.x, size_.y}.ForEach([&](int x, int y) { visit(GridPoint{x, y}); });
    }

private:
    /// Keeps a grid of flags from being packed into bits.
    struct Slot {
        T value;
    };

    size_t Offset(GridPoint cell) const { return static_cast<size_t>(cell.y * size_.x + cell.x); }

    GridPoint size_;
    std::vector<Slot> slots_;
};

}  // namespace content
