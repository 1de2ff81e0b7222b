// Small things that many windows show or do: marks, figures, a closing command, a scrolling text, and the release
// of a package that only one window uses.
#pragma once

#include "framework/render/graphics.h"
#include "game/screen/colors.h"
#include "game/screen/window_rect.h"
#include "runtime/runtime.h"

namespace quorvel {
class ResourceManager;
class TextLayout;
}  // namespace quorvel

namespace game {

class SubForm;

/// The middle of a window's square.
inline constexpr int WINDOW_MIDDLE = 120;

inline constexpr int COLOR_WHITE_TEXT = app::Opaque(255, 255, 255);
inline constexpr int COLOR_BLACK_TEXT = app::Opaque(0, 0, 0);
/// Of talks and buttons.
inline constexpr int COLOR_TALK_TEXT = app::Opaque(7, 7, 7);
/// Of scenes, notices and the newspaper.
inline constexpr int COLOR_STORY_TEXT = app::Opaque(37, 35, 54);
inline constexpr int COLOR_PAPER_RULE = app::Opaque(200, 200, 200);

/// Of a text that is typed out, for `TextLayout::SetSpeed`.
inline constexpr int TALK_SPEED = 3000;

// `saveState_` of the save window, which is drawn as a dialog.
inline constexpr int SAVESTATE_OPENED = 0;
inline constexpr int SAVESTATE_SAVING = 1;
inline constexpr int SAVESTATE_DONE = 2;

// Frames of RESCOM_BARW.
inline constexpr int BARW_UP = 0;
inline constexpr int BARW_RIGHT = 1;
inline constexpr int BARW_DOWN = 2;
inline constexpr int BARW_LEFT = 3;

/// How far a pair of arrows has moved apart, from 0 to 3.
constexpr int GetArrowSway(int counter) {
    return counter % 20 / 5;
}

/// While it lives, text has its full size in every language.
struct [[nodiscard]] ScopedFullSizeText {
    ScopedFullSizeText();
    ScopedFullSizeText(const ScopedFullSizeText&) = delete;
    ScopedFullSizeText& operator=(const ScopedFullSizeText&) = delete;
    ~ScopedFullSizeText();
};

// The mark that asks for a touch to go on.
void AdvanceNextMark();
void DrawNextMark(Graphics& g, int x, int y);

/// The frame of an animation of the residents that loops with `counter`.
int GetResidentFrame(int seb, int counter);

/// One line of text, shrunk to fit `width`, whose top is at `top` as that of a plain string would be.
void DrawLineInBox(Graphics& g, const String& text, int x, int top, int width, int anchor);

/// A line centred beneath the window's box.
void DrawFooter(Graphics& g, const WindowRect& wnd, const String& text, int color);
/// The only command of a window, beneath its box. A touch on it decides.
void DrawClosingCommand(SubForm& form, Graphics& g, const WindowRect& wnd, const String& text);

// A centred text that scrolls in the window's box. The window holds it in `textLay_`, and scrolls by `scrollValue_`.
Ref<TextLayout> LayOutNotice(const WindowRect& wnd, const String& text);
void DrawNotice(SubForm& form, Graphics& g, const WindowRect& wnd);
void ScrollNotice(SubForm& form);

/// Disposes and forgets a package that only the closing window used; null is left alone.
void ReleasePackage(Ref<ResourceManager>& package);

}  // namespace game
