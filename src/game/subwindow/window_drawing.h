// What windows draw with: scroll bars, rows, buttons, and plain shapes in colours of their own.
#pragma once

#include <functional>
#include <span>

#include "framework/base/rect.h"
#include "game/screen/colors.h"
#include "game/screen/popup_panel.h"
#include "game/screen/window_rect.h"
#include "runtime/runtime.h"

namespace quorvel {
class Graphics;
class Seb;
}  // namespace quorvel

namespace game {

class SubForm;

// ---- Lists of `num` rows, of which `showMax` are on show from the window's `scrollValue_` ----

/// The scroll bar beside the window's box, `expand` pixels longer than it. Dragging it also moves the touch value
/// `selectValueType`, unless that is -1.
void DrawScroll(SubForm& form, Graphics& g, const WindowRect& wnd, int num, int showMax, int expand,
                int selectValueType);
/// The same without making room for the heading of the crew window; `value` is not used.
void DrawScroll(Graphics& g, const WindowRect& wnd, int num, int showMax, int expand, int value, int selectValueType);
void DrawHorizontalScroll(SubForm& form, Graphics& g, const WindowRect& wnd, int y, int num, int showMax);
/// Arrows at the sides beyond which `swipe` has more items.
void DrawSwipeScroll(SubForm& form, Graphics& g, const WindowRect& wnd, const SwipeBox& swipe);

// ---- Rows and fields. A row returns what it covered, and has no cursor while a job runs. ----

Rect DrawSelect(SubForm& form, Graphics& g, const String& str, int x, int y, bool active, bool cursor);
Rect DrawSelect(SubForm& form, Graphics& g, const String& str, int x, int y, int anchor, bool active, bool cursor);
Rect DrawSelect(SubForm& form, Graphics& g, const String& str, int x, int y, int anchor, bool active, int margin,
                bool cursor, int color = app::COLOR_SELECT_TEXT);
Rect DrawSelect(SubForm& form, Graphics& g, const String& str, int x, int y, int w, int anchor, bool active,
                bool cursor);

/// A number of up to `fig` digits. In `inputMode` only the digit `inputFig_` is lit, with arrows around it.
void DrawInputValue(SubForm& form, Graphics& g, int right, int top, int value, bool inputMode, bool active, int color,
                    int fig);

// ---- Buttons. Each returns what it covered. ----

/// Draws the face of a button.
using ButtonRender = std::function<void(Graphics& g, int x, int y, int w, int h)>;
/// For a button whose caller labels it after it is drawn.
inline void DrawNoFace(Graphics&, int, int, int, int) {}

/// A command with its price in medals.
Rect DrawCommandMedal(SubForm& form, Graphics& g, int x, int y, int medal, const String& text, int margin, int anchor,
                      bool active);
/// One priced in research points, in red when the team has too few.
Rect DrawCommandPoint(SubForm& form, Graphics& g, int x, int y, int point, const String& text, int margin, int anchor,
                      bool active);

// `scale` is in percent. Frame 0 is the disabled button, with a grey label. Each returns the button's rectangle by
// value in place of the shared `DrawButton_Result`.
Rect DrawButton(Graphics& g, const String& text, int x, int y, Seb& seb, int frame, int scale, bool focus, int anchor);
Rect DrawButton(Graphics& g, const ButtonRender& render, int x, int y, Seb& seb, int frame, int scale, bool focus,
                int anchor);

/// Centred on (x, y); grey unless `possible`. With `touch`, a possible one can be pressed.
void DrawPopupIcon(Graphics& g, int x, int y, PopupPanel::PopupType popup, bool possible, bool touch, float scale);

// ---- Shapes. Several colours go from the outside in. ----

void DrawLine(Graphics& g, int x1, int y1, int x2, int y2, int color);
void DrawDotLine(Graphics& g, int x1, int y1, int x2, int y2, int color);

// Outlines, which cover one pixel more than `width` and `height`.
void DrawRect(Graphics& g, int x, int y, int width, int height, int color);
void DrawRect2(Graphics& g, int x, int y, int width, int height, int color1, int color2);
void DrawRect3(Graphics& g, int x, int y, int width, int height, int color1, int color2, int color3);

// The last colour fills what the outlines leave.
void FillRect(Graphics& g, int x, int y, int width, int height, int color);
void FillRect2(Graphics& g, int x, int y, int width, int height, int color1, int color2);
void FillRect3(Graphics& g, int x, int y, int width, int height, int color1, int color2, int color3);
void FillRect4(Graphics& g, int x, int y, int width, int height, int color1, int color2, int color3, int color4);
/// `color2` is a shadow inside the bottom and right edges.
void FillRectShadow(Graphics& g, int x, int y, int width, int height, int color1, int color2, int color3);
/// A band, with lines of `color1` above and below.
void DrawObi(Graphics& g, int x, int y, int width, int height, int color1, int color2);
/// A band of `color3` between bands 5 pixels high of `color1`, each lined with `color2` on its inner side; nothing
/// when it is 5 pixels high or less.
void DrawBonusObi(Graphics& g, int x, int y, int width, int height, int color1, int color2, int color3);

// `FillRect` and `FillRect4`, returning the rectangle to place a caption by, by value in place of the shared
// `FillCaption_result` and `FillCaption4_result`.
Rect FillCaption(Graphics& g, int x, int y, int w, int h, int color);
Rect FillCaption4(Graphics& g, int x, int y, int w, int h, int color1, int color2, int color3, int color4);

/// A column of this colour is not filled.
inline constexpr int TABLE_NO_FILL = -1;
inline constexpr int TABLE_LINE_COLOR = app::Opaque(250, 220, 140);
/// Cells 18 high that share their borders.
void DrawTable(Graphics& g, int x, int y, int row, int column, std::span<const int> widths,
               std::span<const int> columnColors, int lineColor = TABLE_LINE_COLOR);

}  // namespace game
