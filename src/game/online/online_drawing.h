// What the online screens share when they draw.
#pragma once

#include "framework/app/canvas.h"
#include "framework/render/graphics.h"
#include "framework/render/resource_manager.h"
#include "game/core/app_data.h"
#include "game/screen/colors.h"
#include "game/screen/draw_scopes.h"
#include "game/screen/form_text.h"
#include "game/screen/game_view.h"
#include "game/screen/my_form_base.h"
#include "game/subwindow/window_input.h"
#include "game/subwindow/window_pieces.h"

namespace quorvel {
class TextLayout;
}

namespace game {

class GameFriend;

inline constexpr int ALIGN_CENTER = Graphics::ANCHOR_TOP | Graphics::ANCHOR_CENTER;
inline constexpr int ALIGN_RIGHT = Graphics::ANCHOR_TOP | Graphics::ANCHOR_RIGHT;
inline constexpr int ALIGN_LEFT = Graphics::ANCHOR_TOP_LEFT;

/// Centres the 240 x 240 area of a window on the game view, `lower` pixels further down.
struct [[nodiscard]] ScopedWindowOrigin : GraphicsScope<&Graphics::PopOrigin> {
    explicit ScopedWindowOrigin(Graphics& g, int lower = 0);
};

/// Text with markup, wrapped in a box.
void DrawParagraph(Graphics& g, const String& text, const Rect& box, int color, int anchor = ALIGN_LEFT);
/// The same for the text that `layout` holds, which is laid out in `box` once and kept for the next frames.
void DrawParagraph(Graphics& g, TextLayout& layout, const Rect& box, int color, int anchor = ALIGN_LEFT);

/// An icon of the framework's package at half size, which swells while it is held. Its touch area has `value`.
void DrawIconButton(Graphics& g, Seb& icon, int x, int y, int value);
/// The same, with the touch area of `area`'s rectangle, so that buttons with pictures of two sizes take one area.
void DrawIconButton(Graphics& g, Seb& icon, Seb& area, int x, int y, int value);
/// Only the icon, which swells while the touch area of `value` is held; the caller adds that area.
void DrawIconButtonArt(Graphics& g, Seb& icon, int x, int y, int value);
bool IsButtonTouch(const TouchEvent& e, int value);

/// One of a window's commands, centred on `x`; touching it sets `touchValue` and decides.
void DrawChoice(MyFormBase& form, Graphics& g, const String& text, int x, int y, bool chosen, int touchValue);

/// The league's emblem with a team's points behind it.
void DrawLeaguePoint(Graphics& g, int x, int y, int64_t points);

namespace app {

/// `aubNum` is in tenths of an orb.
void DrawAubPoint(Graphics& g, float x, float y, int aubType, int aubNum, int anchor);
/// The orbs that `gf` gives, of the kind of its owner's career; nothing without a team.
void DrawAubPoint(Graphics& g, int x, int y, const Ref<GameFriend>& gf, int anchor);

}  // namespace app
}  // namespace game
