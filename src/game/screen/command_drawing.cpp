/*
 * Draws text lines with a highlight band and a cursor, scroll bars, buttons and the touch guide,
 * and splits a span into even slots. Lines come in two forms: free lines, whose band is measured
 * from the text, and rows of a given width. Both light up through `Light`, point with `DrawCursor`
 * and return a rectangle around the text. The font and text colour must be set on the `Graphics`
 * before a line is drawn, since the font gives the measurements and the colour decides whether the
 * highlight may replace it.
 */
#include "game/screen/command_drawing.h"

#include <algorithm>

#include "framework/app/application.h"
#include "framework/text/font.h"
#include "game/core/app_data.h"
#include "game/core/form_stack.h"
#include "game/core/game_tables.h"
#include "game/core/my_config.h"
#include "game/core/resources/com.h"
#include "game/core/resources/game.h"
#include "game/screen/draw_scopes.h"
#include "game/screen/sprite_pieces.h"

namespace game::app {
namespace {

constexpr int COLOR_SCROLL_TRACK = Opaque(196, 27, 123);
constexpr int COLOR_SCROLL_THUMB = Opaque(242, 30, 129);

// From the side and the top of a line to its cursor.
constexpr int CURSOR_GAP = 7;
constexpr int CURSOR_DROP = 6;

constexpr int BUTTON_FONT_SIZE = 10;
constexpr int GUIDE_BOB_FRAMES = 10;

struct Highlight {
    int band;
    int text;
};

/// Fills the band behind an active line and sets the colour of its text.
void Light(Graphics& g, const Rect& band, const Highlight& colors) {
    g.FillRect(band.X, band.Y, band.Width, band.Height, colors.band);
    // A grey text colour set by the caller marks a disabled line and survives the highlight.
    // Otherwise the new colour stays on `g` after the line is drawn, so set the colour again
    // before the next line.
    if (g.GetColor() != COLOR_FONT_GRAY) g.SetColor(colors.text);
}

void DrawCursor(Graphics& g, int finger, int x, int y, int frame) {
    ResourceManager& com = *App().resCom_;
    Seb& seb = *com.seb[finger];
    const int frames = seb.GetMaxFrame();
    // The caller may pass an ever-growing counter, as the modulo wraps it. An animation with no
    // frames would divide by zero, so it gets the counter as it is.
    seb.DrawFrame(g, x, y + CURSOR_DROP, com.img, frames == 0 ? frame : frame % frames, Seb::ALL_LAYERS);
}

Rect DrawFreeLine(Graphics& g, const String& str, int x, int y, int anchor, bool active, int margin, bool cursor,
                  FormBase& form, int frame, const Highlight& colors) {
    const int width = g.StringWidth(str);
    const int height = g.font_->GetHeight();
    const auto [left, top] = Graphics::GetAnchorPosition(x, y, width, height, anchor);
    // A text 40 wide and 10 high with its top left at (100, 50) and a margin of 3 gives a band at
    // (97, 49) that is 46 by 12.
    const Rect band(left - margin, top - 1, width + 2 * margin, height + 2);
    // A covered form loses both band and cursor here, while the rows of a given width keep their
    // band and lose just the cursor.
    if (active && IsTopForm(form)) Light(g, band, colors);
    g.DrawString(str, left, top);
    if (cursor && IsTopForm(form)) DrawCursor(g, RESCOM_FINGER_L, band.Right() + CURSOR_GAP, top, frame);
    return band;
}

/// The point of a box that `anchor` names.
std::array<int, 2> GetAnchorPoint(int x, int y, int width, int height, int anchor) {
    // Anchoring at the origin yields the offset from the anchor to the top left corner, so
    // subtracting it goes the other way. If the corner lies 40 to the left, dx is -40 and a box at
    // x 20 has its point at 60.
    const auto [dx, dy] = Graphics::GetAnchorPosition(0, 0, width, height, anchor);
    return {x - dx, y - dy};
}

struct Thumb {
    int offset;
    int length;
};

Thumb GetThumb(int track, int value, int maximum, int largeChange) {
    // `maximum` is the last value, hence the + 1. The total is at least 1, so the divisions hold,
    // and at least `largeChange`, so a page larger than the content fills the track.
    const int total = std::max({maximum, largeChange - 1, 0}) + 1;
    const int offset = value * track / total;
    // With track 100, maximum 19 and largeChange 5, value 5 gives offset 25 and length 25. Value
    // 18 gives offset 90, and the length is cut to 10 to end with the track. Rounding or a value
    // past the end can leave a length below 1, which the callers test for.
    return {offset, std::min(largeChange * track / total, track - offset)};
}

/// Its corners take the track's colour, which softens them.
void DrawThumb(Graphics& g, int x, int y, int w, int h) {
    g.FillRect(x, y, w, h, COLOR_SCROLL_THUMB);
    for (const int cornerY : {y, y + h - 1}) {
        for (const int cornerX : {x, x + w - 1}) {
            g.FillRect(cornerX, cornerY, 1, 1, COLOR_SCROLL_TRACK);
        }
    }
}

void DrawButtonFace(Graphics& g, int x, int y, int type) {
    const ScopedScale half(g, 0.5f);
    App().resGame_->DrawSeb(g, x, y, RESGAME_BUTTON, type, 0);
}

}  // namespace

Rect DrawCommand(Graphics& g, const String& str, int x, int y, int anchor, bool active, int margin, bool cursor,
                 FormBase& form, int frame, int selectTextColor) {
    return DrawFreeLine(g, str, x, y, anchor, active, margin, cursor, form, frame, {COLOR_COMMAND_BG, selectTextColor});
}

Rect DrawSelect(Graphics& g, const String& str, int x, int y, int anchor, bool active, int margin, bool cursor,
                FormBase& form, int frame, int selectTextColor) {
    return DrawFreeLine(g, str, x, y, anchor, active, margin, cursor, form, frame, {COLOR_SELECT_BG, selectTextColor});
}

Rect DrawCommand(Graphics& g, const String& str, int x, int y, int w, int anchor, bool active, bool cursor,
                 FormBase& form, int frame) {
    const int height = g.font_->GetHeight();
    if (active) Light(g, {x, y - 1, w, height + 2}, {COLOR_COMMAND_BG, COLOR_COMMAND_TEXT});
    const auto [textX, textY] = GetAnchorPoint(x, y, w, height, anchor);
    g.DrawString(str, textX, textY, anchor);

    if (cursor && IsTopForm(form)) {
        const int right = x + w + CURSOR_GAP;
        // The finger goes on the right of the row unless it would land in the left half of the
        // screen; then it goes on the left.
        if (right >= MyConfig::SCREEN_WIDTH / 2) {
            DrawCursor(g, RESCOM_FINGER_L, right, y, frame);
        } else {
            DrawCursor(g, RESCOM_FINGER_R, x - CURSOR_GAP, y, frame);
        }
    }
    return {x, textY - 1, w, height + 2};
}

Rect DrawSelect(Graphics& g, const String& str, int x, int y, int w, int anchor, bool active, bool cursor,
                FormBase& form, int frame) {
    const int height = g.font_->GetHeight();
    if (active) Light(g, {x, y - 1, w, height + 2}, {COLOR_SELECT_BG, COLOR_SELECT_TEXT});
    g.DrawText(str, x, y, w, anchor);
    if (cursor && IsTopForm(form)) DrawCursor(g, RESCOM_FINGER_L, x + w + CURSOR_GAP, y, frame);

    const auto [textX, textY] = GetAnchorPoint(x, y, w, height, anchor);
    return {x, textY - 1, w, height + 2};
}

void DrawVerticalScroll(Graphics& g, int x, int y, int w, int h, int value, int maximum, int largeChange) {
    g.SetColor(COLOR_SCROLL_TRACK);
    g.FillRect(x + 1, y, 1, h - 2);
    g.FillRect(x, y, w, 1);
    g.FillRect(x, y + h - 3, w, 1);
    // The thumb's track is the rail's own length, h - 2. With h 50 the rail covers 48 pixels, and
    // the lower end bar lies on its last one, at y + 47.
    const Thumb thumb = GetThumb(h - 2, value, maximum, largeChange);
    if (thumb.length >= 1) DrawThumb(g, x, y + thumb.offset, w, thumb.length);
}

void DrawHorizontallScroll(Graphics& g, int x, int y, int w, int h, int value, int maximum, int largeChange) {
    g.SetColor(COLOR_SCROLL_TRACK);
    g.FillRect(x, y + 1, w - 2, 1);
    g.FillRect(x, y, 1, h);
    g.FillRect(x + w - 3, y, 1, h);
    const Thumb thumb = GetThumb(w, value, maximum, largeChange);
    if (thumb.length >= 1) DrawThumb(g, x + thumb.offset, y, thumb.length, h);
}

void DrawButton(Graphics& g, int x, int y, const String& text, int type, int scale, int anchor, bool focus) {
    const Sprite face = GetSprite(*App().resGame_->seb[RESGAME_BUTTON], type);
    // The face is drawn at half scale, so its size is halved here for the anchor to match what
    // appears.
    const auto [left, top] = Graphics::GetAnchorPosition(x, y, face.W() / 2, face.H() / 2, anchor);
    // Scaled about the drawing point, which the bracket at the anchored corner makes that corner.
    const ScopedZoom zoom(g, left, top, scale / 100.0f);
    DrawButtonFace(g, 0, 0, type);
    {
        const ScopedFont font(g, BUTTON_FONT_SIZE);
        g.SetColor(Graphics::BLACK);
        // A quarter of the sprite's width is the middle of the halved face: 80 wide is drawn 40
        // wide, with its centre at 20.
        g.DrawString(text, face.W() / 4, 3, Graphics::ANCHOR_CENTER);
    }
    if (focus) {
        // The second face is added on top of the first and its label, so it has to come last.
        const ScopedRenderMode faint(g, Graphics::OP_ADD, 128, 128);
        const ScopedBlend white(g, Graphics::BLEND_COLOR, Graphics::WHITE);
        DrawButtonFace(g, 0, 0, type);
    }
}

Slot GetEvenlyDivisionArea(int left, int right, int padding, int index, int max, bool center) {
    const auto slotAt = [](int x, int width) { return Slot{x, x + width, x + width / 2}; };
    const int span = right - left;
    // A lone centred slot takes about half the span. Doubling the quarter keeps the margins equal:
    // a span of 202 gives width 100 with 51 free on each side.
    if (max == 1 && center) return slotAt(left + span / 2 - span / 4, span / 4 * 2);
    // From 0 to 200 with padding 10 and three slots, each is 60 wide, and they start at 0, 70 and
    // 140.
    const int width = Div(span - padding * (max - 1), max);
    return slotAt(left + index * (padding + width), width);
}

void DrawTouchGuide(Graphics& g, int x, int y, int dir) {
    const int frames = IApplication::TotalFrames();
    // Flips between 0 and 1 every 10 frames, so the guide steps back against `dir` and returns:
    // frame 25 gives 0, frame 35 gives 1.
    const int back = frames / GUIDE_BOB_FRAMES % 2;
    const auto [dx, dy] = At(DIRECT1, dir);
    App().resCom_->DrawSeb(g, x - dx * back, y - dy * back, RESCOM_TOUCH_GUIDE, dir);
    App().showTouchGuideFrames_ = frames;
}

}  // namespace game::app
