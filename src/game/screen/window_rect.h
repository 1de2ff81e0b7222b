// The options and the measurements of the standard window frame.
#pragma once

namespace game {

inline constexpr int WNDFLAG_LEFT_ARW = 1;
inline constexpr int WNDFLAG_RIGHT_ARW = 2;
inline constexpr int WNDFLAG_BOX = 4;        ///< Draws the inner box.
inline constexpr int WNDFLAG_NONE_ARW = 8;   ///< No page arrows, however many pages there are.
inline constexpr int WNDFLAG_NONE_WND = 16;  ///< No frame; the inner box is still drawn if asked for.
inline constexpr int WNDFLAG_NONE = 32;      ///< Only measures.
inline constexpr int WNDFLAG_LOW_ARW = 64;   ///< The page arrows yield to every other touch area.

/// The area below a window's title, and its inner box. Widths and heights count both edges. It is returned by value
/// in place of the shared array `drawWindow_tmp` and its `WNDRET_` indexes: `top` is `WNDRET_TOP`, `boxHeight` is
/// `WNDRET_BOX_HEIGHT`, in that order (`WNDRET_BOX_END` fields).
struct WindowRect {
    int top = 0;
    int right = 0;
    int bottom = 0;
    int left = 0;
    int width = 0;
    int height = 0;
    int boxTop = 0;
    int boxRight = 0;
    int boxBottom = 0;
    int boxLeft = 0;
    int boxWidth = 0;
    int boxHeight = 0;
};

/// The line of text above a window's box, and the one below it. Free functions rather than members of the form
/// base, since they read nothing of a form and the drawing helpers that take only a rectangle use them too.
constexpr int GetBoxHeaderY(int boxTop) {
    return boxTop - 16;
}
constexpr int GetBoxFooterY(int boxBottom) {
    return boxBottom + 4;
}

}  // namespace game
