/*
 * Draws the shared window look from layers of one sprite and lays out rows of buttons with their
 * touch areas. Callers pass the size of the contents; the frame is added outside it. Strips,
 * buttons and labels all take their look from the same selected flag. Positions are in game
 * pixels, which the size functions obtain from the application's scale ratio.
 */
#include "framework/platform/library_window.h"

#include "framework/app/application.h"
#include "framework/platform/library_form_base.h"
#include "framework/platform/quorvellib.h"
#include "framework/render/seb.h"
#include "framework/text/text_layout.h"

namespace quorvel::LibraryWindow {
namespace {

constexpr int FRAME_LAYER = 0;
constexpr int TITLE_LAYER = 9;

/// What a row of buttons leaves of its window's width, beside the gaps.
constexpr int ROW_MARGIN = 2;
constexpr int ROW_TOUCH_ABOVE = 12;
constexpr int ROW_TOUCH_HEIGHT = 40;

SizeF ToGamePixels(float width, float height) {
    // The ratio is a percentage, hence the 100: at 150, a width of 900 becomes 600.
    const float ratio = IApplication::GetCurrentApp().GetScaleRatio(false);
    return {width * 100 / ratio, height * 100 / ratio};
}

}  // namespace

SizeF GetScreenSize() {
    return ToGamePixels(IApplication::GetWidth(), IApplication::GetHeight());
}

SizeF GetRenderSize(const Graphics& g) {
    const auto [x, y, width, height] = g.GetRenderRect();
    return ToGamePixels(width, height);
}

void Shade(Graphics& g, const SizeF& area, int alpha) {
    g.FillRect(0, 0, area.Width, area.Height, Graphics::GetColorOfRGB(0, 0, 0, alpha));
}

void DrawFrame(Graphics& g, float x, float y, int width, int height) {
    const Ref<Seb> window = Quorvellib::Window();
    // The border grows outwards on all sides: contents of 200 by 110 get a frame of 216 by 126,
    // starting 8 to the left and above. The title bar is drawn second so that it lies on top.
    window->DrawRectLayer(g, x - BORDER, y - BORDER, width + 2 * BORDER, height + 2 * BORDER, 0, FRAME_LAYER);
    window->DrawHorizontalLayer(g, x, y, width, 0, TITLE_LAYER);
}

void DrawWindow(Graphics& g, float x, float y, int width, int height, const String& title) {
    DrawFrame(g, x, y, width, height);
    g.DrawString(title, x + width / 2, y + TITLE_TOP, Graphics::ANCHOR_CENTER, TITLE_COLOR);
}

void DrawStrip(Graphics& g, float x, float y, int width, Strip strip) {
    // The enumerator's number is passed as the sprite's frame, so the values of Strip must keep to
    // the sprite's order.
    Quorvellib::Window()->DrawHorizontalLayer(g, x, y, width, static_cast<int>(strip), 0);
}

void DrawButton(Graphics& g, float x, float y, int width, const String& label, bool selected) {
    DrawStrip(g, x, y, width, StripOf(selected));
    DrawCentered(g, label, x, y, width, BUTTON_HEIGHT, LabelColor(selected));
}

void DrawCentered(Graphics& g, const String& text, float x, float y, float width, float height, int color) {
    TextLayout::Draw(g, text, x, y, width, height, color, LINE_SPACE, CENTERED);
}

int ButtonRow::FitWidth(int windowWidth, int count) {
    // Three buttons in a window 224 wide get (224 - 2 - 18) / 3 = 68 each. The test for fewer than
    // two also keeps a count of 0 out of the division.
    return count < 2 ? WIDEST : std::min(WIDEST, (windowWidth - ROW_MARGIN - GAP * count) / count);
}

void ButtonRow::Draw(Graphics& g, const Array<String>& labels, int selected, int touchId) const {
    const int count = labels.Length();
    const int pitch = buttonWidth + GAP;
    // Starts from a centred button and moves left by half the row. For those three, 78 - 74 * 2 /
    // 2 = 4, and the last one ends at 220.
    const float left = windowX + (windowWidth - buttonWidth) / 2 - pitch * (count - 1) / 2;
    for (int i = 0; i < count; i++) {
        DrawButton(g, left + pitch * i, y, buttonWidth, labels[i], i == selected);
        if (count >= 2) AddTouch(touchId, left + pitch * i, y, buttonWidth, i);
    }
    // The whole screen answers with value 0, so a tap leaves the selection alone.
    if (count < 2) LibraryFormBase::AddTouch(touchId, nullptr);
}

void ButtonRow::AddTouch(int touchId, float x, float y, int width, int index) {
    // A button at y = 100 is touched from 88 to 128, which is 12 beyond its 16 pixels both above
    // and below.
    LibraryFormBase::AddTouch(touchId, ToInt(x), ToInt(y) - ROW_TOUCH_ABOVE, width, ROW_TOUCH_HEIGHT,
                              LibraryFormBase::VALUE_SELECT | index, nullptr);
}

}  // namespace quorvel::LibraryWindow
