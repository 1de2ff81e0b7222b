// The lines, frames, bands and grids that windows are divided up with.

#include "framework/platform/quorvel_plugin.h"
#include "framework/render/graphics.h"
#include "game/subwindow/window_drawing.h"

namespace game {
namespace {

/// Nested outlines within `width` x `height`, around a fill in the last colour.
void FillFramed(Graphics& g, int x, int y, int width, int height, std::initializer_list<int> outlines, int fill) {
    // Takes one pixel off each side per outline. For a 20 x 10 box with two outlines, the first is
    // drawn at offset 0 with size 19 x 9, the second at offset 1 with 17 x 7, and the fill lands
    // at offset 2 with 16 x 6.
    int inset = 0;
    for (const int color : outlines) {
        DrawRect(g, x + inset, y + inset, width - 2 * inset - 1, height - 2 * inset - 1, color);
        inset++;
    }
    // Here `inset` equals the number of outlines, so the fill has an area only if both sizes
    // exceed twice that number.
    FillRect(g, x + inset, y + inset, width - 2 * inset, height - 2 * inset, fill);
}

}  // namespace

void DrawLine(Graphics& g, int x1, int y1, int x2, int y2, int color) {
    g.SetColor(color);
    g.DrawLine(x1, y1, x2, y2);
}

// Steps along x only, so it suits horizontal lines that run to the right; with `x2` not above `x1`
// the loop draws nothing. From 0 to 10 the dashes start at 0, 3, 6 and 9.
void DrawDotLine(Graphics& g, int x1, int y1, int x2, int y2, int color) {
    constexpr int PITCH = 3;
    // A weak device gets one solid line in place of one draw call for every three pixels.
    if (QuorvelPlugin::IsWeakDrawDevice()) {
        DrawLine(g, x1, y1, x2, y2, color);
        return;
    }
    g.SetColor(color);
    for (int x = x1; x < x2; x += PITCH) {
        g.DrawLine(x, y1, x + 1, y2);
    }
}

void DrawRect(Graphics& g, int x, int y, int width, int height, int color) {
    g.SetColor(color);
    g.DrawRect(x, y, width, height);
}

// The sizes reach `DrawRect` unchanged, while the framed fills take one off first: a width of 20
// gives an outer outline of 20 here, but of 19 in `FillRect3`.
void DrawRect2(Graphics& g, int x, int y, int width, int height, int color1, int color2) {
    DrawRect(g, x, y, width, height, color1);
    DrawRect(g, x + 1, y + 1, width - 2, height - 2, color2);
}

void DrawRect3(Graphics& g, int x, int y, int width, int height, int color1, int color2, int color3) {
    DrawRect2(g, x, y, width, height, color1, color2);
    DrawRect(g, x + 2, y + 2, width - 4, height - 4, color3);
}

void FillRect(Graphics& g, int x, int y, int width, int height, int color) {
    g.SetColor(color);
    g.FillRect(x, y, width, height);
}

void FillRect2(Graphics& g, int x, int y, int width, int height, int color1, int color2) {
    FillFramed(g, x, y, width, height, {color1}, color2);
}

void FillRect3(Graphics& g, int x, int y, int width, int height, int color1, int color2, int color3) {
    FillFramed(g, x, y, width, height, {color1, color2}, color3);
}

void FillRect4(Graphics& g, int x, int y, int width, int height, int color1, int color2, int color3, int color4) {
    FillFramed(g, x, y, width, height, {color1, color2, color3}, color4);
}

// The shadow runs inside the outline, along the bottom and the right. At 0, 0 with 20 x 10, its
// lines lie at y 8 and x 18, and the fill covers x 1 to 17 and y 1 to 7, so drawing the fill last
// leaves them intact.
void FillRectShadow(Graphics& g, int x, int y, int width, int height, int color1, int color2, int color3) {
    const int right = x + width - 2;
    const int bottom = y + height - 2;
    DrawRect(g, x, y, width - 1, height - 1, color1);
    DrawLine(g, x + 1, bottom, right, bottom, color2);
    DrawLine(g, right, y + 1, right, bottom, color2);
    FillRect(g, x + 1, y + 1, width - 3, height - 3, color3);
}

void DrawObi(Graphics& g, int x, int y, int width, int height, int color1, int color2) {
    FillRect(g, x, y, width, 1, color1);
    FillRect(g, x, y + height - 1, width, 1, color1);
    FillRect(g, x, y + 1, width, height - 2, color2);
}

// From the outside in: five rows of `color1`, one of `color2`, then `color3`. With a height of 30
// these are rows 0 to 4 and 25 to 29, rows 5 and 24, and the 18 rows from 6 to 23.
void DrawBonusObi(Graphics& g, int x, int y, int width, int height, int color1, int color2, int color3) {
    constexpr int EDGE = 5;
    // At this height or less, the offset of the lower edge, `height - EDGE`, would be zero or
    // negative.
    if (height <= EDGE) return;
    FillRect(g, x, y, width, EDGE, color1);
    FillRect(g, x, y + height - EDGE, width, EDGE, color1);
    FillRect(g, x, y + EDGE, width, 1, color2);
    FillRect(g, x, y + height - EDGE - 1, width, 1, color2);
    FillRect(g, x, y + EDGE + 1, width, height - 2 * EDGE - 2, color3);
}

Rect FillCaption(Graphics& g, int x, int y, int w, int h, int color) {
    FillRect(g, x, y, w, h, color);
    return {x, y, w, h};
}

// The result is the whole area with its three outlines, not just the inner fill.
Rect FillCaption4(Graphics& g, int x, int y, int w, int h, int color1, int color2, int color3, int color4) {
    FillRect4(g, x, y, w, h, color1, color2, color3, color4);
    return {x, y, w, h};
}

// `row` and `column` are counts, and both spans need an entry for each column. Neighbouring cells
// share their border line, so three rows start at 0, 17 and 34 below `y`.
void DrawTable(Graphics& g, int x, int y, int row, int column, std::span<const int> widths,
               std::span<const int> columnColors, int lineColor) {
    constexpr int CELL_HEIGHT = 18;
    int left = x;
    for (int i = 0; i < column; i++) {
        const int width = At(widths, i);
        const int fill = At(columnColors, i);
        for (int j = 0; j < row; j++) {
            const int top = y + j * (CELL_HEIGHT - 1);
            // Set again for each cell, because `FillRect` leaves the fill colour of the previous
            // cell on `g`.
            g.SetColor(lineColor);
            g.DrawRect2(left, top, width, CELL_HEIGHT);
            if (fill != TABLE_NO_FILL) FillRect(g, left + 1, top + 1, width - 2, CELL_HEIGHT - 2, fill);
        }
        // One less than the width, so that the next column's left line falls on this one's right
        // line: widths of 40 and 30 put the columns at 0 and 39.
        left += width - 1;
    }
}

}  // namespace game
