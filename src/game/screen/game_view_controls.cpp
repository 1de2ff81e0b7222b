// The controls and highlights that the view draws for every screen: bars, buttons and the marker.
#include "framework/base/fast_math.h"
#include "framework/render/graphics.h"
#include "framework/render/resource_manager.h"
#include "game/core/app_data.h"
#include "game/core/resources/com.h"
#include "game/core/resources/game.h"
#include "game/screen/colors.h"
#include "game/screen/game_view.h"
#include "game/screen/my_form_base.h"
#include "game/screen/sprite_drawing.h"

namespace game {
namespace {

constexpr int HIGHLIGHT_ORANGE = app::Opaque(239, 154, 22);

/// The element of a drag grid that counts its columns.
constexpr int DRAG_COLUMNS = 4;

// The frames of `RESCOM_SCROLL_BAR`: each piece has a top, a bottom and a middle.
constexpr int SCROLL_TRACK = 0;
constexpr int SCROLL_THUMB = 3;
constexpr int SCROLL_THUMB_HELD = 6;

// The frames of `RESGAME_NITRO_TRACK`.
constexpr int NITRO_EMPTY = 1;
constexpr int NITRO_LEVEL = 3;
constexpr int NITRO_CHARGE = 4;

// The ends are 2 pixels high and the middle is repeated between them: a length of 20 at y 10 has
// its middle from 12 to 28.
void DrawScrollPiece(Graphics& g, int x, int y, int length, int head) {
    ResourceManager& common = *App().resCom_;
    common.DrawSeb(g, x, y, RESCOM_SCROLL_BAR, head);
    common.DrawSeb(g, x, y + length - 2, RESCOM_SCROLL_BAR, head + 1);
    const int width = common.seb[RESCOM_SCROLL_BAR]->GetSprite(head + 2, 0).W();
    app::DrawSebRepeat(g, common, x, y + 2, RESCOM_SCROLL_BAR, head + 2, width, length - 4);
}

// The last piece is cut to fit: pieces of 8 fill a length of 20 as 8, 8 and 4.
void DrawNitroStrip(Graphics& g, int x, int y, int length, int frame) {
    ResourceManager& package = *App().resGame_;
    const Sprite piece = package.seb[RESGAME_NITRO_TRACK]->GetSprite(frame, 0);
    // A piece of no width would never fill the strip, and the loop would not end: the strip is left empty.
    for (int done = 0; done < length && piece.W() > 0; done += piece.W()) {
        g.DrawImage(package.img[piece.TexId()], x + done, y, piece.U(), piece.V(), std::min(piece.W(), length - done),
                    piece.H());
    }
}

/// `args` are the level, the capacity and what is being added.
void DrawNitroTrack(Graphics& g, int x, int y, int width, const Array<int>& args, int level) {
    App().resGame_->DrawSeb(g, x - 1, y - 4, RESGAME_NITRO_TRACK_CAP, 0);
    App().resGame_->DrawSeb(g, x + width, y - 4, RESGAME_NITRO_TRACK_CAP, 2);
    DrawNitroStrip(g, x, y - 4, width, NITRO_EMPTY);
    // Level and charge both start at the left edge, so the level is drawn last, over the part of
    // the charge strip it shares. A level of 30 and 20 being added out of 100 fill half the width;
    // a capacity of 0 fills nothing.
    DrawNitroStrip(g, x, y - 3, args[1] == 0 ? 0 : std::min((args[0] + args[2]) * width / args[1], width),
                   NITRO_CHARGE);
    DrawNitroStrip(g, x, y - 3, level, NITRO_LEVEL);
}

Rect Inflate(const Rect& area, int by) {
    return {area.X - by, area.Y - by, area.Width + 2 * by, area.Height + 2 * by};
}

}  // namespace

// Returns the area that _addTouch goes on to register: for a bar usually its moving part, for the
// rest the area unchanged. Track and scroll bars must come with an option, which is read without a
// test.
Rect GameView::DrawControl(Graphics& g, int id, const Rect& area, int value, const Ref<TouchOption>& opt) {
    const int middle = area.Y + area.Height / 2;
    switch (id) {
        case ID_TRACKBAR:
        case ID_NITRO_TRACKBAR:
            return DrawTrackBar(g, id, area, value, *opt);
        case ID_VSCROLLBAR:
        case ID_VSCROLLBAR2:
        case ID_VSCROLLBAR3:
            return DrawScrollBar(g, id, area, value, *opt);
        case ID_PLUS:
            DrawImage(g, area.X + 15, middle, CheckTouch(id, value) ? TEX_PLUS_L : TEX_PLUS);
            break;
        case ID_MINUS:
            DrawImage(g, area.Right() - 15, middle, CheckTouch(id, value) ? TEX_MINUS_L : TEX_MINUS);
            break;
        case ID_PLUS2:
            DrawImage(g, area.X + area.Width / 2, middle, CheckFirstTouch(id, value) ? TEX_PLUS_L : TEX_PLUS);
            break;
        case ID_MINUS2:
            DrawImage(g, area.X + area.Width / 2, middle, CheckFirstTouch(id, value) ? TEX_MINUS_L : TEX_MINUS);
            break;
    }
    return area;
}

Rect GameView::DrawTrackBar(Graphics& g, int id, const Rect& area, int value, const TouchOption& opt) {
    const int top = area.Y + (area.Height - 4) / 2;
    // Eleven columns make ten steps, so value 3 on a width of 200 lies at 60. A single column has
    // no steps, and the knob stays at the start instead of dividing by zero.
    const int steps = opt.dragCell[DRAG_COLUMNS] - 1;
    const auto along = [&](int length) { return steps == 0 ? 0 : Get(value) * length / steps; };

    if (id == ID_NITRO_TRACKBAR) {
        DrawNitroTrack(g, area.X, top, area.Width, opt.args, along(area.Width));
    } else {
        g.SetColor(app::COLOR_FONT_BLACK);
        // The two rectangles leave out the four corner pixels, which rounds the rail.
        g.FillRect(area.X + 1, top, area.Width - 2, 4);
        g.FillRect(area.X, top + 1, area.Width, 2);
    }
    const int knob = area.X + along(area.Width - 2);
    DrawImage(g, knob, top + 2, TEX_TRACK_BAR);
    return {knob - 15, area.Y, 32, area.Height};
}

Rect GameView::DrawScrollBar(Graphics& g, int id, const Rect& area, int value, TouchOption& opt) {
    const int rows = opt.args[SCROLL_ROWS];
    const int visible = opt.args[SCROLL_VISIBLE];
    // A bar whose rows all fit cannot be dragged, which also keeps the division by rows - visible
    // below away from zero.
    const bool dragging = CheckFirstTouch(id, value) && rows > visible;
    if (dragging) ClearMarker();
    addScrollMargin_ = opt.Check(TouchOption::FLAG_SCROLL_BAR_ADD_MARGIN);
    if (id == ID_VSCROLLBAR3) return area;

    const std::optional<ScrollThumb> thumb = DrawVerticalScroll(g, area.X, area.Y, area.Width, area.Height, Get(value),
                                                                rows - 1, visible, dragging, id == ID_VSCROLLBAR2);
    if (!thumb) return area;
    if (!dragging) return {area.X, thumb->top, 5, thumb->length};

    opt.flag |= TouchOption::FLAG_MAX_PRIORITY | TouchOption::FLAG_CANCEL_SCREEN_LIMIT;
    if (visible == 1) {
        // With one visible row, each row gets a cell of the bar, so the touched cell is the new
        // top row. The cells carry the origin, as registered areas do.
        opt.dragCell = {area.X + g.GetOriginX(), area.Y + g.GetOriginY(), area.Width, area.Height, 0, rows};
    } else {
        // A track of 200 with a thumb of 50, 40 rows and 10 visible gives 150 / 30, so 5 pixels of
        // finger travel move the list one row.
        const float pixelsPerRow = static_cast<float>(area.Height - thumb->length) / (rows - visible);
        opt.dragGridH = pixelsPerRow > 0 ? pixelsPerRow : 1;
    }
    // The drag goes on when the finger strays far from the bar.
    return {area.X - 30, -1000, 125, 2000};
}

std::optional<GameView::ScrollThumb> GameView::DrawVerticalScroll(Graphics& g, int x, int y, int w, int h, int value,
                                                                  int maximum, int largeChange, bool /*touch*/,
                                                                  int type) {
    const int overhang = type == 0 ? 1 : 0;
    // The overhang shows on a narrow bar: with a width of 5, type 0 starts at x - 1 and other
    // types at x.
    const int left = x + (w + 2 * overhang - 6) / 2 - overhang;
    DrawScrollPiece(g, left + 1, y, h, SCROLL_TRACK);

    // At least the visible rows are counted, so a list of 5 with 8 visible gets 8 and a thumb as
    // long as the track; the 0 keeps the divisor at 1 or more.
    const int rows = std::max({maximum, largeChange - 1, 0}) + 1;
    const int top = y + value * h / rows;
    const int length = std::min(std::max(h * largeChange / rows, 1), y + h - top);
    // A value past the last row puts top at or below the track's end and leaves no thumb;
    // DrawScrollBar then keeps the whole area.
    if (length < 1) return std::nullopt;
    DrawScrollPiece(g, left, top, length, IsTouch() ? SCROLL_THUMB_HELD : SCROLL_THUMB);
    return ScrollThumb{top, length};
}

void GameView::DrawHighlights(Graphics& g, int id, const Rect& area, int value, const TouchOption& opt) {
    if (opt.Check(TouchOption::FLAG_MARKER) && CheckMarker(id, value) && !IsTouch()) {
        // Markers are queued with the origin added, because PaintMarkers draws them later from the
        // view's corner.
        const Rect inView(area.X + g.GetOriginX(), area.Y + g.GetOriginY(), area.Width, area.Height);
        AddDelayPaintBuffer(g, {MARKER_THREE_PIECE, inView.X, inView.Y, inView.Width, inView.Height});
    }

    const Array<int>& args = opt.args;
    const Rect lit = args && args.Length() >= 4 ? Rect(args[0], args[1], args[2], args[3]) : area;
    // Pulses only while the value is not the chosen one; an area of value 0 pulses in either case.
    if (opt.Check(TouchOption::FLAG_TOUCH_F_RECT) && (value == 0 || Get(value) != (value & ~VALUE_TYPE_MASK))) {
        g.SetRenderMode(Graphics::OP_ADD, ToInt(FastMath::Sin(loopFrame_ % 45 * 4) * 96));
        g.FillRect(lit.X, lit.Y, lit.Width, lit.Height, HIGHLIGHT_ORANGE);
        g.SetRenderMode();
    }
    if (opt.Check(TouchOption::FLAG_TOUCH_RECT)) {
        // Shrinks by a pixel for 12 of every 24 frames, so the outline twitches.
        const Rect outline = Inflate(lit, -(loopFrame_ / 12 % 2));
        g.DrawRect(outline.X, outline.Y, outline.Width, outline.Height, HIGHLIGHT_ORANGE);
    }
    if (opt.Check(TouchOption::FLAG_TOUCH_LIGHT) && CheckTouch(id, value)) {
        g.PushRenderMode(Graphics::OP_ADD, 64, 255);
        g.FillRect(lit.X, lit.Y, lit.Width, lit.Height, Graphics::WHITE);
        g.PopRenderMode();
    }
}

void GameView::ClearMarker() {
    if (!instance_) return;
    instance_->markComponentKey_ = NO_MARK;
    instance_->markComponentFrame_ = 0;
}

bool GameView::CheckMarker(int64_t key) {
    return instance_ && instance_->markComponentKey_ == key;
}

// The scale goes into the whole-number entry as hundredths, 1.5 as 150, and PaintMarkers divides
// it back.
void GameView::AddDelayPaintBuffer(Graphics& g, const std::array<int, 5>& paint) {
    delayPaintBuffer_.push_back({paint[0], paint[1], paint[2], paint[3], paint[4], ToInt(g.GetScale() * 100)});
}

void GameView::DrawMarker(Graphics& g, int x, int y, int width, int height) {
    constexpr int EDGE = 5;
    // The side columns lie outside the given width and the edge rows inside the given height: x 20
    // and width 40 give 15, 20, 60, 65, while y 10 and height 30 give 10, 15, 35, 40.
    const std::array columns{x - EDGE, x, x + width, x + width + EDGE};
    const std::array rows{y, y + EDGE, y + height - EDGE, y + height};
    int piece = TEX_MARKER_TL;
    for (int row = 0; row < 3; row++) {
        for (int column = 0; column < 3; column++) {
            // The running piece number relies on the nine textures following each other row by row
            // from TEX_MARKER_TL.
            DrawScaledImage(g, columns[column], rows[row], columns[column + 1] - columns[column],
                            rows[row + 1] - rows[row], piece++);
        }
    }
}

void GameView::DrawMarker(Graphics& g, int kind, const Rect& area) {
    // Together with the sides, which are 5 wide, the marker reaches 3 beyond the area all round.
    const int x = area.X + 2;
    const int y = area.Y - 3;
    const int width = area.Width - 4;
    const int height = area.Height + 6;
    if (kind == MARKER_NINE_PIECE) {
        DrawMarker(g, x, y, width, height);
        return;
    }
    DrawScaledImage(g, x - 5, y, 5, height, TEX_MARKER_LEFT);
    DrawScaledImage(g, x, y, width, height, TEX_MARKER_CENTER);
    DrawScaledImage(g, x + width, y, 5, height, TEX_MARKER_RIGHT);
}

/// A marker fades while a copy of it grows outward; a large one lies closer and beats more slowly.
void GameView::PaintMarkers(Graphics& g) {
    constexpr int PHASES = 6;
    const float outerScale = g.GetScale();
    g.PushOrigin(ToInt(x_ * 100 / scaleRatio_ + 0.01f), ToInt(y_ * 100 / scaleRatio_ + 0.01f));
    // Normal mode comes back once, after the queue: each entry sets its own mode before it draws, so the pixels are
    // those of setting it back after every entry.
    const Finally restore([&] {
        g.SetRenderMode();
        g.PopOrigin();
        g.Scale(outerScale);
    });

    // The queue is emptied as it is taken, so an entry is not painted again in later frames.
    for (const auto& [kind, x, y, width, height, scale] : std::exchange(delayPaintBuffer_, {})) {
        if (kind != MARKER_THREE_PIECE && kind != MARKER_NINE_PIECE) continue;
        const bool large = width > 30 && height > 30;
        const Rect area = large ? Rect(x + 4, y + 3, width - 8, height - 6) : Rect(x, y, width, height);
        // A small marker changes phase every 2 counts and a large one every 3, and both run
        // through 6 phases.
        const int phase = markComponentFrame_ / (large ? 3 : 2) % PHASES;

        g.Scale(scale / 100.0f);
        // Falls from 255 at phase 0 to 96 at phase 5.
        g.SetRenderMode(Graphics::OP_ADD, std::min(256 - 32 * phase, 255));
        DrawMarker(g, kind, area);
        if (phase > 0) DrawMarker(g, kind, Inflate(area, phase));
        markComponentFrame_ = NextCount(markComponentFrame_);
    }
}

}  // namespace game
