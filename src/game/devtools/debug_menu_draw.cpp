// Drawing the developers' menu list, its notice line, and the setting lines that the viewers share.
#include "framework/app/touch_option.h"
#include "framework/render/graphics.h"
#include "framework/render/resource_manager.h"
#include "game/core/app_data.h"
#include "game/core/game_tables.h"
#include "game/core/resources/com.h"
#include "game/devtools/debug_menu.h"
#include "game/screen/form_text.h"
#include "game/screen/game_view.h"
#include "game/screen/popup_messages.h"
#include "game/screen/time_text.h"

namespace game {
namespace {

// Paints the menu from the form's current state and registers the touch areas in the same pass, so
// what can be pressed matches what was drawn at this scroll position. The row texts come from
// GetText, the window onto them from scrollValue_ and GetScrollShowMax, and the marker from
// select_. The notice line has its own countdown in wait_, which moves on with the drawing. The
// viewers reuse the fills, the clock line and the setting rows, whose touch values carry the line
// number.
constexpr int LIST_LEFT = 20;
constexpr int VALUE_LEFT = 120;
constexpr int LIST_TOP = 10;
constexpr int NOTICE_COLOUR = Graphics::GetColorOfRGB(0, 255, 255);
constexpr int LIST_OPTION_FLAGS = 18;
constexpr int ARROW_OPTION_FLAGS = 4;

Ref<TouchOption> ArrowMargin(int flags) {
    return TouchOption::Create(flags)->Margin(10, -30, 0, 0);
}

// loopCounter_ drives the sway, which goes into the registered x, so the touch entry moves with
// the arrow picture. Frame 0 of the sheet is the left arrow and frame 1 the right one.
void AddArrow(DebugForm& form, Graphics& g, bool left, int x, int y, int value, int flags) {
    Seb& arrows = *App().resCom_->seb[RESCOM_SCROLL_ARROW];
    const int sway = left ? ArrowSwayLeft(form.loopCounter_) : ArrowSwayRight(form.loopCounter_);
    GameView::AddTouch(g, left ? GameView::ID_ARROWPRESS_L : GameView::ID_ARROWPRESS_R, x + sway, y, arrows,
                       left ? 0 : 1, value, ArrowMargin(flags));
}

String ClockLine() {
    const Array<int> date = app::GetCalendar();
    const String weekday = LT(At(app::WEEKS, date[app::CAL_WEEKDAY])).Trim();
    // The tabs part the values for <0> to <6>, so their order must match the placeholders. Minutes
    // and seconds are zero-filled: 5 becomes 05.
    return LT(
        "<0>年 <1>月 <2>日(<3>) <4>:<5>:<6>",
        Concat(date[app::CAL_YEAR], "\t", date[app::CAL_MONTH], "\t", date[app::CAL_DAY], "\t", weekday, "\t",
               MyFormBase::Format(date[app::CAL_HOUR], 2), "\t", MyFormBase::Format(date[app::CAL_MINUTE], 2, u'0'),
               "\t", MyFormBase::Format(date[app::CAL_SECOND], 2, u'0')));
}

}  // namespace

void DebugForm::DrawMain(Graphics& g) {
    const std::vector<DebugRowText> rows = GetText();
    GameView& view = GameView::GetInstance();
    const int width = view.GetGameWidth();
    const int height = view.GetGameHeight();
    FillView(g, Graphics::BLACK);

    const int visible = GetScrollShowMax();
    const int rowCount = static_cast<int>(rows.size());
    // With 83 rows, scrollValue_ 75 and room for 20, the second test ends the loop after rows 75
    // to 82.
    for (int i = 0; i < visible && scrollValue_ + i < rowCount; i++) {
        const int r = scrollValue_ + i;
        const int y = LIST_TOP + ROW_HEIGHT * i;
        g.SetColor(Graphics::WHITE);
        g.DrawString(LT(rows[r].label), LIST_LEFT, y);
        g.DrawString(rows[r].value, VALUE_LEFT, y);
        if (r == select_) g.DrawString("○", 5, y);
        GameView::AddTouch(g, GameView::ID_SLIST, 0, y - 1, width, ROW_HEIGHT, GameView::VALUE_SELECT | r,
                           TouchOption::Create(LIST_OPTION_FLAGS));
    }
    GameView::AddTouch(g, GameView::ID_VSCROLLBAR, width - 12, 1, 3, height - 2, GameView::VALUE_SCROLL,
                       TouchOption::Create(Array<int>{rowCount, visible, GameView::VALUE_SELECT}));

    const int shown = select_ - scrollValue_;
    // select_ < rowCount has to be tested before rows[select_] is read. A selected row that is
    // scrolled out of sight, or has no value to change, gets no arrows.
    if (shown >= 0 && shown < visible && select_ < rowCount && !rows[select_].value.IsNullOrEmpty()) {
        const int y = 18 + ROW_HEIGHT * shown;
        AddArrow(*this, g, true, 110, y, GameView::VALUE_SELECT | select_, 0);
        AddArrow(*this, g, false, 220, y, GameView::VALUE_SELECT | select_, 0);
    }
    DrawNoticeLine(g);
    app::DrawPopupMessage(g, height);
}

/// The notice, or on the clock rows the game's date and time.
void DebugForm::DrawNoticeLine(Graphics& g) {
    const int height = GameView::GetInstance().GetGameHeight();
    g.SetColor(NOTICE_COLOUR);
    if (wait_ > 0) {
        g.DrawString(LT(text_), 2, height - ROW_HEIGHT);
    } else if (select_ <= 1) {
        g.DrawString(ClockLine(), 2, height - ROW_HEIGHT);
    }
    // The wait is counted in draws, not updates: a wait_ of 3 paints the notice three times, then
    // rows 0 and 1 show the clock again.
    wait_--;
}

// The value is centred at 110, 25 pixels from either arrow. The text colour set here is white, and
// callers print the entry's name straight after without setting one.
void DrawSettingRow(DebugForm& form, Graphics& g, int line, int y, const String& label, const String& value,
                    bool leftArrow) {
    g.SetColor(Graphics::WHITE);
    g.DrawString(LT(label), LIST_LEFT, y);
    g.DrawString(value, 110, y, Graphics::ANCHOR_CENTER | Graphics::ANCHOR_TOP);
    if (leftArrow) AddArrow(form, g, true, 85, y + 6, DebugForm::VALUE_SELECT2 | line, ARROW_OPTION_FLAGS);
    AddArrow(form, g, false, 135, y + 6, DebugForm::VALUE_SELECT2 | line, ARROW_OPTION_FLAGS);
}

/// The clock line of the list, for the viewers that show it too.
void DrawDebugClock(Graphics& g) {
    // Ignores wait_ and leaves it alone, so showing the clock does not use up a pending notice.
    g.SetColor(NOTICE_COLOUR);
    g.DrawString(ClockLine(), 2, GameView::GetInstance().GetGameHeight() - DebugForm::ROW_HEIGHT);
}

void FillView(Graphics& g, int colour) {
    GameView& view = GameView::GetInstance();
    g.SetColor(colour);
    g.FillRect(0, 0, view.GetGameWidth(), view.GetGameHeight());
}

void FillGrey(Graphics& g) {
    constexpr int GREY = Graphics::GetColorOfRGB(128, 128, 128);
    FillView(g, GREY);
}

}  // namespace game
