/*
 * Draws the interactive parts that windows share: scroll bars, selectable rows, digit fields,
 * priced commands, buttons and popup icons. Callers pass a position and the state of their window;
 * rows, commands and buttons give back the rectangle they covered. The vertical scroll bars and
 * the popup icons also hand `GameView` a touch area while they are drawn. Changes of matrix, font,
 * blend mode and render mode are held by `Finally` guards, so the braces around a block decide
 * which drawing they affect.
 */
#include "game/subwindow/window_drawing.h"

#include "framework/app/canvas.h"
#include "framework/render/graphics.h"
#include "framework/render/resource_manager.h"
#include "framework/text/font.h"
#include "game/core/app_data.h"
#include "game/core/form_stack.h"
#include "game/core/resources/com.h"
#include "game/core/resources/game.h"
#include "game/core/util.h"
#include "game/screen/command_drawing.h"
#include "game/screen/game_view.h"
#include "game/screen/icon_drawing.h"
#include "game/screen/number_drawing.h"
#include "game/staff/economy.h"
#include "game/subwindow/sub_form.h"
#include "game/subwindow/window_registry.h"

namespace game {
namespace {

constexpr int SCROLL_BAR_WIDTH = 3;
// The height by which a priced command is anchored and to which a digit field is filled.
constexpr int LINE_HEIGHT = 12;
constexpr float PRICE_ICON_SCALE = 0.88f;
constexpr int PRICE_GAP = 2;  ///< Between a price and its text.
constexpr int CENTERED = Graphics::ANCHOR_CENTER | Graphics::ANCHOR_MIDDLE;
constexpr int BLACK = app::Opaque(0, 0, 0);
constexpr int WHITE = app::Opaque(255, 255, 255);

// The frames of `RESCOM_MINI_ARW`; `RESCOM_SCROLL_ARROW` starts with the same two.
constexpr int ARROW_LEFT = 0;
constexpr int ARROW_RIGHT = 1;
constexpr int ARROW_UP = 2;
constexpr int ARROW_DOWN = 3;

/// Until the result dies, everything is scaled about the point at which it is drawn.
auto Scaled(Graphics& g, float scale) {
    // The caller has to keep the result in a named variable. A discarded one would die at once and
    // pop the matrix before anything is drawn.
    g.PushMatrix(Matrix::Scale(scale, scale));
    return Finally([&g] { g.PopMatrix(); });
}

/// Until the result dies, pictures add half their silhouette in white to `kept` 255ths of what lies below.
auto Lightened(Graphics& g, int kept) {
    // Over a value of 100, `kept` 255 gives 100 + 128 = 228, while `kept` 128 gives about 50 + 128
    // = 178, which looks flatter because less of the picture below survives.
    g.PushRenderMode(Graphics::OP_ADD, 128, kept);
    g.PushBlendMode(Graphics::BLEND_COLOR, WHITE);
    // The modes are popped in the reverse order of their pushes.
    return Finally([&g] {
        g.PopBlendMode();
        g.PopRenderMode();
    });
}

void AddScrollBar(Graphics& g, const Rect& bar, const Array<int>& args) {
    // Both `DrawScroll` overloads fill `args` in the same order: number of rows, rows on show,
    // type of the touch value.
    GameView::AddTouch(g, GameView::ID_VSCROLLBAR, bar.X, bar.Y, bar.Width, bar.Height, GameView::VALUE_SCROLL,
                       TouchOption::Create(args));
}

Rect GetScrollBarPlace(const WindowRect& wnd, int expand) {
    // With `expand` 0 the bar stays one pixel inside the box at both ends: a box from 20 to 120
    // gives a bar from 21, 98 high, that ends at 119.
    return {wnd.boxRight + 2, wnd.boxTop + 1, SCROLL_BAR_WIDTH, wnd.boxBottom - wnd.boxTop - 2 + expand};
}

bool ShowsCursor(const SubForm& form, bool cursor) {
    // The rows pass their `cursor` through here, so a window whose `thState_` is not
    // `THSTATE_NONE` shows none, whatever its caller asks for.
    return cursor && form.thState_ == SubForm::THSTATE_NONE;
}

/// Where the parts of a priced command go.
struct PricedCommand {
    Rect frame;
    int x = 0;
    int y = 0;
    int textX = 0;
};

/// Draws the frame of a command that holds an icon, a price and a text. `lead` is the room for the icon and the gaps.
PricedCommand DrawPriceFrame(SubForm& form, Graphics& g, int anchorX, int anchorY, int digitSet, int price,
                             const String& text, int lead, int margin, int anchor, bool active) {
    // The width of a digit comes from the digit set itself, so the caller must draw the price with
    // the same `digitSet`, or the text will not follow it properly.
    const auto [left, top, digitWidth, digitHeight] = App().resCom_->seb[digitSet]->GetBoundingRect();
    const int priceWidth = Util::GetNumFigures(price) * digitWidth;
    const int width = lead + priceWidth + g.GetFont()->StringWidth(text) + 2 * margin;
    const auto [x, y] = Graphics::GetAnchorPosition(anchorX, anchorY, width, LINE_HEIGHT, anchor);
    // The frame is drawn with an empty caption, since the caller puts icon, price and text over
    // it. It starts `margin` to the left of `x`, where the contents begin.
    const Rect frame = form.DrawCommand(g, "", x - margin, y, width, Graphics::ANCHOR_CENTER, active, false);
    return {frame, x, y, x + lead + priceWidth};
}

/// A button's face at a scale, and where that puts it.
class ButtonFace {
public:
    // Works out the scaled size first, because the anchor needs it: a face of 50 by 20 at 80
    // percent is placed as one of 40 by 16. Only the size in `bounds` counts here. `seb` is kept
    // by reference and must outlive the face.
    ButtonFace(Seb& seb, int frame, const std::array<int, 4>& bounds, int anchorX, int anchorY, int percent, int anchor)
        : seb_(seb), frame_(frame), scale_(static_cast<float>(percent) / 100) {
        const auto [left, top, width, height] = bounds;
        place_.Width = scale_ * static_cast<float>(width);
        place_.Height = scale_ * static_cast<float>(height);
        const auto [x, y] = Graphics::GetAnchorPositionF(anchorX, anchorY, place_.Width, place_.Height, anchor);
        place_.X = x;
        place_.Y = y;
    }

    const RectF& GetPlace() const { return place_; }

    // Truncates to whole pixels. A width that comes out as 39.99 becomes 40.09 and so 40, while
    // 39.5 still gives 39. The position gets no such addition.
    Rect GetCovered() const {
        return {ToInt(place_.X), ToInt(place_.Y), ToInt(place_.Width + SLACK), ToInt(place_.Height + SLACK)};
    }

    // The position is not divided by the scale, since `Scaled` works about the point at which the
    // picture is drawn.
    void Draw(Graphics& g) const {
        const auto scaled = Scaled(g, scale_);
        seb_.DrawFrame(g, place_.X, place_.Y, seb_.GetManager()->img, frame_, Seb::ALL_LAYERS);
    }

    // Draws the same face once more as light, so it covers exactly the shape of the button and
    // whatever label is already on it.
    void DrawLight(Graphics& g, int kept) const {
        const auto lightened = Lightened(g, kept);
        Draw(g);
    }

    /// Sets the font and the colour of the label, until the result dies.
    auto BeginLabel(Graphics& g) const {
        // The label is not drawn under `Scaled`; its font shrinks instead, so 80 percent gives
        // size 16. The guard restores the font alone: the colour stays set on `g`, and later
        // drawing has to choose its own.
        constexpr float FONT_SIZE = 20;
        constexpr int DISABLED_FRAME = 0;
        g.PushFont(ToInt(FONT_SIZE * scale_ + SLACK));
        g.SetColor(frame_ == DISABLED_FRAME ? app::COLOR_FONT_GRAY : BLACK);
        return Finally([&g] { g.PopFont(); });
    }

private:
    /// Keeps a product that should be whole from being truncated to one less.
    static constexpr float SLACK = 0.1f;

    Seb& seb_;
    int frame_;
    float scale_;
    RectF place_{0, 0, 0, 0};
};

// The area is centred on the icon and keeps its size whatever the icon's scale. `DrawPopupIcon`
// asks about a press by the same ID and `value`, so the two must agree.
void AddPopupIconTouch(Graphics& g, int x, int y, int value) {
    constexpr int SIZE = 20;
    constexpr int MARGIN = 8;
    const auto option = TouchOption::Create(TouchOption::FLAG_MAX_PRIORITY)
                            ->Keys(Canvas::KEY_USER2)
                            ->Margin(MARGIN, MARGIN, MARGIN, MARGIN);
    GameView::AddTouch(g, GameView::ID_POPUP_ICON, x - SIZE / 2, y - SIZE / 2, SIZE, SIZE, value, option);
}

}  // namespace

void DrawScroll(SubForm& form, Graphics& g, const WindowRect& wnd, int num, int showMax, int expand,
                int selectValueType) {
    Rect bar = GetScrollBarPlace(wnd, expand);
    // A bar from 50 to 150 reaches from 50 to 180 while the list is at its top. Once scrolled it
    // reaches from 35 to 150: the upper end moves and the lower one stays.
    if (WindowRegistry::GetInstance().GetWindow(form.type_).traits.headedScroll) {
        constexpr int HEADING_HEIGHT = 15;
        const bool scrolled = form.scrollValue_ != 0;
        if (scrolled) bar.Y -= HEADING_HEIGHT;
        bar.Height += scrolled ? HEADING_HEIGHT : 2 * HEADING_HEIGHT;
    }
    AddScrollBar(g, bar, {num, showMax, selectValueType});
}

void DrawScroll(Graphics& g, const WindowRect& wnd, int num, int showMax, int expand, int /*value*/,
                int selectValueType) {
    // Without a form there is no type to look up, so the traits of the window play no part here.
    AddScrollBar(g, GetScrollBarPlace(wnd, expand), {num, showMax, selectValueType});
}

void DrawHorizontalScroll(SubForm& form, Graphics& g, const WindowRect& wnd, int y, int num, int showMax) {
    constexpr int INSET = 3;
    // A box from 10 to 210 gives a bar from 13, 194 wide, which ends at 207.
    const int width = wnd.boxRight - wnd.boxLeft - 2 * INSET;
    app::DrawHorizontallScroll(g, wnd.boxLeft + INSET, y, width, SCROLL_BAR_WIDTH, form.scrollValue_, num - 1, showMax);
}

void DrawSwipeScroll(SubForm& form, Graphics& g, const WindowRect& wnd, const SwipeBox& swipe) {
    const Array<SwipeBox::SwipeItem>& items = swipe.GetItems();
    // The code below reads the first and the last item, so an absent or empty list has to leave
    // here.
    if (!items || items.Length() == 0) return;
    ResourceManager& common = *App().resCom_;
    // Switches between 0 and 1 every 10 counts: 25 gives 0 and 37 gives 1. Both arrows use it to
    // move one pixel outwards and back.
    const int nudge = form.loopCounter_ / 10 % 2;

    const SwipeBox::SwipeItem& last = items[items.Length() - 1];
    // Only the end items are checked, which relies on the items being ordered from left to right.
    // One that just touches the edge already brings up the arrow.
    if (last.x_ + last.width_ >= wnd.right) {
        common.DrawSebAnchor(g, wnd.right - 1 + nudge, last.y_ + last.height_ / 2, RESCOM_SCROLL_ARROW, ARROW_RIGHT,
                             Graphics::ANCHOR_LEFT | Graphics::ANCHOR_MIDDLE);
    }
    const SwipeBox::SwipeItem& first = items[0];
    if (first.x_ <= wnd.left) {
        common.DrawSebAnchor(g, wnd.left + 2 - nudge, first.y_ + first.height_ / 2, RESCOM_SCROLL_ARROW, ARROW_LEFT,
                             Graphics::ANCHOR_RIGHT | Graphics::ANCHOR_MIDDLE);
    }
}

Rect DrawSelect(SubForm& form, Graphics& g, const String& str, int x, int y, bool active, bool cursor) {
    return DrawSelect(form, g, str, x, y, 0, active, cursor);
}

Rect DrawSelect(SubForm& form, Graphics& g, const String& str, int x, int y, int anchor, bool active, bool cursor) {
    constexpr int MARGIN = 1;
    // The overload with a width `w` takes nine arguments as well, and only the types tell them
    // apart: `active` must stay a bool and `MARGIN` an int for this call to reach the one with a
    // margin.
    return DrawSelect(form, g, str, x, y, anchor, active, MARGIN, cursor);
}

Rect DrawSelect(SubForm& form, Graphics& g, const String& str, int x, int y, int anchor, bool active, int margin,
                bool cursor, int color) {
    return app::DrawSelect(g, str, x, y, anchor, active, margin, ShowsCursor(form, cursor), form, form.loopCounter_,
                           color);
}

Rect DrawSelect(SubForm& form, Graphics& g, const String& str, int x, int y, int w, int anchor, bool active,
                bool cursor) {
    return app::DrawSelect(g, str, x, y, w, anchor, active, ShowsCursor(form, cursor), form, form.loopCounter_);
}

void DrawInputValue(SubForm& form, Graphics& g, int right, int top, int value, bool inputMode, bool active, int color,
                    int fig) {
    constexpr int DIGIT_WIDTH = 6;
    const int width = fig * DIGIT_WIDTH;
    if (active && inputMode) {
        const int lastDigit = right - DIGIT_WIDTH - 1;
        // `inputFig_` counts from the right, with 0 for the units. For `right` 100 and `inputFig_`
        // 2 the lit digit starts at 93 - 12 = 81.
        const int editedDigit = lastDigit - form.inputFig_ * DIGIT_WIDTH;
        FillRect(g, editedDigit, top, DIGIT_WIDTH, LINE_HEIGHT, app::COLOR_SELECT_BG);
        // A window under another one keeps its lit digit but loses the arrows.
        if (app::IsTopForm(form)) {
            ResourceManager& common = *App().resCom_;
            common.DrawSeb(g, lastDigit - width, top + 3, RESCOM_MINI_ARW, ARROW_LEFT);
            common.DrawSeb(g, right + 1, top + 3, RESCOM_MINI_ARW, ARROW_RIGHT);
            common.DrawSeb(g, editedDigit, top - 5, RESCOM_MINI_ARW, ARROW_UP);
            common.DrawSeb(g, editedDigit, top + 14, RESCOM_MINI_ARW, ARROW_DOWN);
        }
    } else if (active) {
        // Outside input mode the whole field is lit: 4 digits with `right` 100 fill from 73 to
        // 101. The number comes after either background, or it would be covered.
        FillRect(g, right - width - 3, top - 1, width + 4, LINE_HEIGHT + 2, app::COLOR_SELECT_BG);
    }
    g.SetColor(color);
    g.DrawString(String::Of(value), right, top, Graphics::ANCHOR_RIGHT);
}

Rect DrawCommandMedal(SubForm& form, Graphics& g, int x, int y, int medal, const String& text, int margin, int anchor,
                      bool active) {
    constexpr int ICON_WIDTH = 15;
    const PricedCommand command =
        DrawPriceFrame(form, g, x, y, RESCOM_NUM_MEDAL, medal, text, ICON_WIDTH + PRICE_GAP, margin, anchor, active);
    {
        // The block ends before the price is drawn, so only the icon is scaled.
        const auto scaled = Scaled(g, PRICE_ICON_SCALE);
        app::DrawMedal(g, command.x, command.y - 1, 0.5f);
    }
    // The digits start right after the icon, so `PRICE_GAP` falls behind them: with `x` 40 and 12
    // pixels of digits they end at 67 and the text starts at 69.
    app::DrawNumImage(g, RESCOM_NUM_MEDAL, medal, command.x + ICON_WIDTH, command.y, 0, 0);
    g.SetColor(BLACK);
    g.DrawString(text, command.textX, command.y);
    return command.frame;
}

Rect DrawCommandPoint(SubForm& form, Graphics& g, int x, int y, int point, const String& text, int margin, int anchor,
                      bool active) {
    constexpr int ICON_WIDTH = 19;
    // Chosen before the frame is drawn, because the digits of the set decide how wide the frame
    // becomes.
    const int digitSet = app::CheckPoint(point) ? RESCOM_NUM_POINT : RESCOM_NUM30;
    const PricedCommand command =
        DrawPriceFrame(form, g, x, y, digitSet, point, text, ICON_WIDTH + PRICE_GAP, margin, anchor, active);
    {
        const auto scaled = Scaled(g, PRICE_ICON_SCALE);
        App().resCom_->DrawSeb(g, command.x, command.y - 1, RESCOM_RESEARCH_DATA);
    }
    app::DrawNumImage(g, digitSet, point, command.x + ICON_WIDTH, command.y + 0.5f, 0, 0);
    g.SetColor(BLACK);
    g.DrawString(text, command.textX, command.y);
    return command.frame;
}

Rect DrawButton(Graphics& g, const String& text, int x, int y, Seb& seb, int frame, int scale, bool focus, int anchor) {
    // Measured by the bounds of the whole `seb`, so the size is the same for each `frame`. The
    // other overload measures the one frame it draws.
    const ButtonFace face(seb, frame, seb.GetBoundingRect(), x, y, scale, anchor);
    face.Draw(g);
    {
        const auto label = face.BeginLabel(g);
        const RectF& place = face.GetPlace();
        g.DrawString(text, place.X + place.Width / 2, place.Y + place.Height / 2 - 0.5f, CENTERED);
    }
    // Comes after the label, so the light lies over the text too.
    if (focus) face.DrawLight(g, 255);
    return face.GetCovered();
}

Rect DrawButton(Graphics& g, const ButtonRender& render, int x, int y, Seb& seb, int frame, int scale, bool focus,
                int anchor) {
    const ButtonFace face(seb, frame, seb.GetBoundingRect(frame), x, y, scale, anchor);
    face.Draw(g);
    {
        const auto label = face.BeginLabel(g);
        const Rect place(face.GetPlace());
        // `render` must hold a function, since an empty `std::function` cannot be called;
        // `DrawNoFace` serves when there is nothing to draw. It runs with the label's font and
        // colour already set.
        render(g, place.X, place.Y, place.Width, place.Height);
    }
    if (focus) face.DrawLight(g, 128);
    return face.GetCovered();
}

void DrawPopupIcon(Graphics& g, int x, int y, PopupPanel::PopupType popup, bool possible, bool touch, float scale) {
    constexpr float PRESSED_GROWTH = 1.1f;
    // All the square icons have one silhouette, so any of them serves as the light.
    constexpr int LIGHT_FRAME = static_cast<int>(PopupPanel::PopupType::Evolution);
    // One number serves as the frame of the picture, the value of the touch area and the key by
    // which a press is recognised.
    const int value = static_cast<int>(popup);
    const bool pressed = GameView::GetInstance().CheckTouch(GameView::ID_POPUP_ICON, value);
    {
        // Saves the blend mode before it may turn to greyscale, so the grey does not reach what is
        // drawn after the icon.
        g.PushBlendMode();
        const Finally restoreBlend([&] { g.PopBlendMode(); });
        if (!possible) g.SetBlendMode(Graphics::BLEND_GRAYSCALE, WHITE);
        // Pressing enlarges the icon by a tenth, so a `scale` of 0.8 becomes 0.88. The light below
        // is drawn under the same matrix and grows with it.
        const auto scaled = Scaled(g, pressed ? scale * PRESSED_GROWTH : scale);
        App().resGame_->DrawSebAnchor(g, x, y, RESGAME_POPUP_ICON, value, CENTERED);
        if (pressed) {
            const auto lightened = Lightened(g, 128);
            App().resGame_->DrawSebAnchor(g, x, y, RESGAME_POPUP_ICON, LIGHT_FRAME, CENTERED);
        }
    }
    // An icon that is not `possible` gets no touch area, even when the caller asks for one.
    if (possible && touch) AddPopupIconTouch(g, x, y, value);
}

}  // namespace game
