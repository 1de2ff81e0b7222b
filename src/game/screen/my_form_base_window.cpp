// The standard window frame, and the lines of a menu.
#include "framework/app/keys.h"
#include "framework/render/graphics.h"
#include "framework/render/resource_manager.h"
#include "game/core/app_data.h"
#include "game/core/form_stack.h"
#include "game/core/my_config.h"
#include "game/core/resources/com.h"
#include "game/screen/box_drawing.h"
#include "game/screen/command_drawing.h"
#include "game/screen/game_view.h"
#include "game/screen/my_form_base.h"

namespace game {
namespace {

// The frames of `RESCOM_SCROLL_ARROW`.
constexpr int ARROW_RIGHT = 1;
constexpr int ARROW_LEFT = 3;

// Works out the frame below its title, and the box inside it. Right and bottom are the last pixels
// covered, so the sizes come out one larger than asked. In a 240 x 240 area without offsets, 200 x
// 160 gives left 20, right 220 and width 201; top is 120 - 80 + 16 = 56, bottom 200 and height
// 145. The title takes the 16 pixels above `top`.
WindowRect Measure(int width, int height, int sideSpace, int topSpace, int bottomSpace, int offsetX, int offsetY) {
    WindowRect wnd;
    wnd.top = offsetY + MyConfig::SCREEN_HEIGHT / 2 - height / 2 + MyFormBase::TITLE_HEIGHT;
    wnd.left = offsetX + MyConfig::SCREEN_WIDTH / 2 - width / 2;
    wnd.right = wnd.left + width;
    wnd.bottom = wnd.top + height - MyFormBase::TITLE_HEIGHT;
    wnd.width = wnd.right - wnd.left + 1;
    wnd.height = wnd.bottom - wnd.top + 1;
    // The box is inset from the frame's edges: with a `sideSpace` of 10, a frame from 20 to 220
    // holds a box from 30 to 210, 181 wide.
    wnd.boxTop = wnd.top + topSpace;
    wnd.boxLeft = wnd.left + sideSpace;
    wnd.boxRight = wnd.right - sideSpace;
    wnd.boxBottom = wnd.bottom - bottomSpace;
    wnd.boxWidth = wnd.boxRight - wnd.boxLeft + 1;
    wnd.boxHeight = wnd.boxBottom - wnd.boxTop + 1;
    return wnd;
}

/// `reach` is their distance from `centerX`.
void AddPageArrows(Graphics& g, int centerX, int top, int reach, int flag) {
    // Both arrows carry the same touch id and differ in their key, left or right. They need the
    // common pictures, so `DrawWindow` gets here only after it has checked `resCom_`.
    Seb& arrows = *App().resCom_->seb[RESCOM_SCROLL_ARROW];
    const int priority = flag & WNDFLAG_LOW_ARW ? TouchOption::FLAG_MIN_PRIORITY : TouchOption::FLAG_MAX_PRIORITY;
    GameView::AddTouch(g, GameView::ID_DLGPAGE, centerX - reach, top + 7, arrows, ARROW_LEFT, KeyConstants::KEYID_LEFT,
                       TouchOption::Create(priority));
    GameView::AddTouch(g, GameView::ID_DLGPAGE, centerX + reach, top + 10, arrows, ARROW_RIGHT,
                       KeyConstants::KEYID_RIGHT, TouchOption::Create(priority));
}

/// For when the pictures are not loaded.
void DrawPlainWindow(Graphics& g, const WindowRect& wnd, bool box) {
    g.FillRect(wnd.left, wnd.top, wnd.width, wnd.height, Graphics::WHITE);
    g.DrawRect(wnd.left, wnd.top, wnd.width, wnd.height, Graphics::BLACK);
    if (box) g.DrawRect(wnd.boxLeft, wnd.boxTop, wnd.boxWidth, wnd.boxHeight, Graphics::BLACK);
}

}  // namespace

// The rectangles are measured before anything is drawn, so the caller gets the same layout whether
// the window is drawn with pictures, drawn plainly or not drawn.
WindowRect MyFormBase::DrawWindow(Graphics& g, int width, int height, const String& title, int sideSpace, int topSpace,
                                  int bottomSpace, int flag, int page, int pageMax, int offsetX, int offsetY) {
    const WindowRect wnd = Measure(width, height, sideSpace, topSpace, bottomSpace, offsetX, offsetY);
    // Serves a caller that wants the measurements alone.
    if (Check(flag, WNDFLAG_NONE)) return wnd;
    // Without the common pictures the frame, or else the box, fails once its plate is drawn, and the plain window
    // stands in as below; the same is drawn here without reaching into the missing package, which the fault watch of
    // a played script would report although the failure is caught.
    if (!App().resCom_) {
        if (!Check(flag, WNDFLAG_NONE_WND)) {
            app::DrawWindowPlate(g, width + 3, height, 0, offsetX, offsetY);
        } else if (Check(flag, WNDFLAG_BOX)) {
            app::DrawBoxPlate(g, wnd.boxLeft, wnd.boxTop, wnd.boxRight, wnd.boxBottom);
        }
        // With neither a frame nor a box asked for, nothing is painted.
        if (!Check(flag, WNDFLAG_NONE_WND) || Check(flag, WNDFLAG_BOX))
            DrawPlainWindow(g, wnd, Check(flag, WNDFLAG_BOX));
        return wnd;
    }

    try {
        if (!Check(flag, WNDFLAG_NONE_WND)) {
            // `page` counts from 0 and is shown from 1: page 0 of 3 reads "1/3". A `pageMax` of 1
            // still shows "1/1" but gets no arrows, and the default of -1 leaves the title bare.
            const String heading = pageMax >= 1 ? Concat(LT(title), " ", page + 1, "/", pageMax) : LT(title);
            app::DrawWindow(g, width + 3, height, 0, heading, offsetX, offsetY);
            // The arrows are touch areas as well as pictures, so a window covered by another form
            // does not offer them.
            if (pageMax > 1 && !Check(flag, WNDFLAG_NONE_ARW) && app::IsTopForm(*this)) {
                // Runs through 0, 1, 2 and 3, five draws on each, then jumps back. For a width of
                // 200 the arrows stand 85 to 88 pixels from the centre.
                const int sway = draw_ % 20 / 5;
                AddPageArrows(g, offsetX + MyConfig::SCREEN_WIDTH / 2, offsetY + (MyConfig::SCREEN_HEIGHT - height) / 2,
                              width / 2 - 15 + sway, flag);
            }
        }
        if (Check(flag, WNDFLAG_BOX)) app::DrawBox(g, wnd.boxLeft, wnd.boxTop, wnd.boxRight, wnd.boxBottom);
    } catch (const Exception&) {
        // An exception part way through leaves what was already drawn, and the plain window is
        // painted over it.
        DrawPlainWindow(g, wnd, Check(flag, WNDFLAG_BOX));
    }
    return wnd;
}

Rect MyFormBase::DrawCommand(Graphics& g, const String& str, int x, int y, bool active, bool cursor) {
    return DrawCommand(g, str, x, y, 0, active, COMMAND_MARGIN, cursor);
}

Rect MyFormBase::DrawCommand(Graphics& g, const String& str, int x, int y, int anchor, bool active, bool cursor) {
    return DrawCommand(g, str, x, y, anchor, active, COMMAND_MARGIN, cursor);
}

// The form and its `loopCounter_` go along, the latter as the clock of the cursor.
Rect MyFormBase::DrawCommand(Graphics& g, const String& str, int x, int y, int anchor, bool active, int margin,
                             bool cursor) {
    return app::DrawCommand(g, str, x, y, anchor, active, margin, cursor, *this, loopCounter_);
}

// Not virtual, and it calls the free function directly, so a form that overrides the margin
// overload does not change its coloured lines.
Rect MyFormBase::DrawCommand(Graphics& g, const String& str, int x, int y, int anchor, bool active, int margin,
                             bool cursor, int color) {
    return app::DrawCommand(g, str, x, y, anchor, active, margin, cursor, *this, loopCounter_, color);
}

// Takes as many arguments as the margin overload, so their types decide between the two: `80, 0,
// true, false` after `y` is width and anchor, while `0, true, 1, false` is anchor, active and
// margin. Passing an int for `active` can pick the wrong one.
Rect MyFormBase::DrawCommand(Graphics& g, const String& str, int x, int y, int w, int anchor, bool active,
                             bool cursor) {
    return app::DrawCommand(g, str, x, y, w, anchor, active, cursor, *this, loopCounter_);
}

}  // namespace game
