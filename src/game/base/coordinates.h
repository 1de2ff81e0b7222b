// The small value types in which maps and actors exchange cells, points and rectangles.
#pragma once

#include <array>

namespace game {

/// A cell (xi, yi) or a point (x, y) in map pixels.
using Int2 = std::array<int, 2>;

/// A rectangle (x, y, width, height), in cells or in pixels.
using Int4 = std::array<int, 4>;

using Float2 = std::array<float, 2>;

/// The elements of an `Int4` rectangle.
inline constexpr int RECT_X = 0;
inline constexpr int RECT_Y = 1;
inline constexpr int RECT_W = 2;
inline constexpr int RECT_H = 3;

/// A cell has four side neighbours; direction d is the step `DIRECT1[d]`.
inline constexpr int SIDE_COUNT = 4;

constexpr int OppositeSide(int direction) {
    return (direction + 2) % SIDE_COUNT;
}

/// A cell and its eight neighbours, indexed [1 + dy][1 + dx].
template <class T>
using Window3x3 = std::array<std::array<T, 3>, 3>;

}  // namespace game
