// Menu lines, list rows, thin scroll bars, buttons and the tutorial's finger.
#pragma once

#include "framework/base/rect.h"
#include "game/screen/colors.h"
#include "runtime/runtime.h"

namespace quorvel {
class FormBase;
class Graphics;
}  // namespace quorvel

namespace game::app {

struct Slot {
    int left = 0;
    int right = 0;
    int center = 0;
};

// A line of a menu, lit while `active`; each returns what it covered, by value in place of the shared
// `drawCommand_tmp`. The cursor shows only while `form` is on top, and animates by `frame`. A line drawn in
// `COLOR_FONT_GRAY` stays grey.
Rect DrawCommand(Graphics& g, const String& str, int x, int y, int anchor, bool active, int margin, bool cursor,
                 FormBase& form, int frame, int selectTextColor = COLOR_COMMAND_TEXT);
Rect DrawCommand(Graphics& g, const String& str, int x, int y, int w, int anchor, bool active, bool cursor,
                 FormBase& form, int frame);
// The same for a row of a list, returned by value in place of the shared `drawSelect_tmp`.
Rect DrawSelect(Graphics& g, const String& str, int x, int y, int anchor, bool active, int margin, bool cursor,
                FormBase& form, int frame, int selectTextColor = COLOR_SELECT_TEXT);
Rect DrawSelect(Graphics& g, const String& str, int x, int y, int w, int anchor, bool active, bool cursor,
                FormBase& form, int frame);

// `value` is the first position on show, `maximum` the last of all and `largeChange` the number on show.
void DrawVerticalScroll(Graphics& g, int x, int y, int w, int h, int value, int maximum, int largeChange);
void DrawHorizontallScroll(Graphics& g, int x, int y, int w, int h, int value, int maximum, int largeChange);

/// `type` is a frame of `RESGAME_BUTTON`; `scale` is in percent.
void DrawButton(Graphics& g, int x, int y, const String& text, int type, int scale, int anchor, bool focus);

/// Slot `index` of `max` equal ones, returned by value in place of the shared `getEvenlyDivisionArea_tmp_`. With
/// `center`, a single slot takes only the middle half.
Slot GetEvenlyDivisionArea(int left, int right, int padding, int index, int max, bool center);

/// A bobbing finger that points up, right, down or left (0 to 3).
void DrawTouchGuide(Graphics& g, int x, int y, int dir);

}  // namespace game::app
