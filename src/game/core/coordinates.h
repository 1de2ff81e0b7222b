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

/// The cells under a model of `width` x `height` whose anchor, its largest column and row, is (xi, yi).
constexpr Int4 FootprintRect(int xi, int yi, int width, int height) {
    return {xi - width + 1, yi - height + 1, width, height};
}

/// Calls `visit(xi, yi)` for the cells of a rectangle, row by row.
template <class Visit>
void ForEachCellOf(const Int4& rect, Visit visit) {
    const auto [left, top, width, height] = rect;
    for (int yi = top; yi < top + height; yi++) {
        for (int xi = left; xi < left + width; xi++) {
            visit(xi, yi);
        }
    }
}

/// A cell has four side neighbours; direction d is the step `DIRECT1[d]`.
inline constexpr int SIDE_COUNT = 4;

constexpr int OppositeSide(int direction) {
    return (direction + 2) % SIDE_COUNT;
}

/// A cell and its eight neighbours, indexed [1 + dy][1 + dx].
template <class T>
using Window3x3 = std::array<std::array<T, 3>, 3>;

/// The entry of a window one `step` (dx, dy) from its centre.
template <class Window>
constexpr auto Beside(const Window& window, const Int2& step) {
    return window[1 + step[1]][1 + step[0]];
}

}  // namespace game
