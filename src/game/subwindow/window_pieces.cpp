/*
 * Draws the marks, single lines and footer commands that windows share, and runs a scrolling
 * notice. DrawNotice lays the text out on first use and keeps it in the form's `textLay_`;
 * ScrollNotice then moves `scrollValue_` within the part that does not fit, and the next draw uses
 * it. Until the first draw there is nothing to scroll.
 */
#include "game/subwindow/window_pieces.h"

#include "framework/render/resource_manager.h"
#include "framework/text/font.h"
#include "framework/text/text_layout.h"
#include "game/core/app_data.h"
#include "game/core/resources/com.h"
#include "game/subwindow/sub_form.h"
#include "game/subwindow/window_drawing.h"
#include "game/subwindow/window_input.h"

namespace game {

// The push here and the pop in the destructor must stay paired, so the setting returns on every
// way out of the scope.
ScopedFullSizeText::ScopedFullSizeText() {
    Font::PushLocalizeSetting(false);
}

ScopedFullSizeText::~ScopedFullSizeText() {
    Font::PopLocalizeSetting();
}

void AdvanceNextMark() {
    App().resCom_->seb[RESCOM_PUSH]->Frame();
}

void DrawNextMark(Graphics& g, int x, int y) {
    App().resCom_->DrawSeb(g, x, y, RESCOM_PUSH);
}

int GetResidentFrame(int seb, int counter) {
    return Mod(counter, App().resResident_->seb[seb]->GetMaxFrame());
}

void DrawLineInBox(Graphics& g, const String& text, int x, int top, int width, int anchor) {
    // A box's text is placed by its middle.
    g.DrawText(text, x, top + g.GetFont()->GetHeight() / 2, width, anchor);
}

void DrawFooter(Graphics& g, const WindowRect& wnd, const String& text, int color) {
    g.SetColor(color);
    g.DrawString(text, WINDOW_MIDDLE, GetBoxFooterY(wnd.boxBottom), Graphics::ANCHOR_CENTER);
}

void DrawClosingCommand(SubForm& form, Graphics& g, const WindowRect& wnd, const String& text) {
    g.SetColor(app::COLOR_FONT_BLACK);
    const Rect area =
        form.DrawCommand(g, text, WINDOW_MIDDLE, GetBoxFooterY(wnd.boxBottom), Graphics::ANCHOR_CENTER, true, true);
    // The touch area is the rectangle that DrawCommand reports, so it follows the text as drawn.
    AddTouchRect(g, GameView::ID_DLGCMD, area);
}

Ref<TextLayout> LayOutNotice(const WindowRect& wnd, const String& text) {
    constexpr int FONT_SIZE = 10;
    constexpr int LINE_SPACE = 4;
    constexpr int LINE_STEP = FONT_SIZE + LINE_SPACE;
    // Rounds the height down so that no line is cut in half. The last line needs no space below
    // it, hence the font size added at the end. A box 150 high leaves 124 after margins and one
    // line, which is 8 steps, so the height is 8 * 14 + 10 = 122, or nine lines.
    const int wholeLines = (wnd.boxHeight - 16 - FONT_SIZE) / LINE_STEP * LINE_STEP + FONT_SIZE;

    const auto layout = Make<TextLayout>(false, false);
    layout->SetSize(wnd.boxWidth - 20, wholeLines);
    layout->SetColor(COLOR_STORY_TEXT);
    layout->SetFontSize(FONT_SIZE);
    layout->SetLineSpace(LINE_SPACE);
    layout->SetAnchor(Graphics::ANCHOR_CENTER);
    layout->SetText(text);
    layout->Flush();
    return layout;
}

void DrawNotice(SubForm& form, Graphics& g, const WindowRect& wnd) {
    // The layout is made once, so a later change of `text_` shows only after `textLay_` has been
    // cleared.
    if (!form.textLay_) form.textLay_ = LayOutNotice(wnd, form.text_);
    DrawScroll(form, g, wnd, form.textLay_->GetHeight(), form.textLay_->GetRenderingHeight(), 0, -1);
    form.textLay_->Draw(g, wnd.boxLeft + 10, wnd.boxTop + 8, form.scrollValue_);
}

void ScrollNotice(SubForm& form) {
    constexpr int STEP = 18;
    if (!form.textLay_) return;
    const int hidden = form.textLay_->GetHeight() - form.textLay_->GetRenderingHeight();
    if (hidden <= 0) return;
    if (IsKeyRepeated(Canvas::KEY_UP)) form.scrollValue_ -= STEP;
    if (IsKeyRepeated(Canvas::KEY_DOWN)) form.scrollValue_ += STEP;
    // Stops the text at both ends: with 78 hidden, a step down from 72 ends at 78, not 90.
    form.scrollValue_ = std::clamp(form.scrollValue_, 0, hidden);
}

void ReleasePackage(Ref<ResourceManager>& package) {
    if (const Ref<ResourceManager> released = std::exchange(package, nullptr)) released->Dispose();
}

}  // namespace game
