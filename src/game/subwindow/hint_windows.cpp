// Two small windows: what the abilities of a person are good for, and the terms of use.

#include "framework/base/graph.h"
#include "game/core/app_data.h"
#include "game/core/event_ids.h"
#include "game/core/form_stack.h"
#include "game/core/my_config.h"
#include "game/core/save_slots.h"
#include "game/mainscreen/scripts.h"
#include "game/screen/box_drawing.h"
#include "game/screen/command_drawing.h"
#include "game/screen/draw_scopes.h"
#include "game/screen/form_text.h"
#include "game/staff/character.h"
#include "game/subwindow/sub_form.h"
#include "game/subwindow/web_pages.h"
#include "game/subwindow/window_drawing.h"
#include "game/subwindow/window_families.h"
#include "game/subwindow/window_input.h"
#include "game/subwindow/window_pieces.h"
#include "game/subwindow/window_registry.h"

namespace game {
namespace {

// ---- Abilities ----

void DrawAbility(Graphics& g, const WindowRect& wnd, int row, bool selected) {
    const int status = At(Character::MAIN_STATUS, row);
    const int y = wnd.boxTop + 10 + 20 * row;
    if (selected) FillRect(g, wnd.boxLeft + 9, y - 1, wnd.boxWidth - 18, 14, app::COLOR_SELECT_BG);
    g.SetColor(selected ? app::COLOR_SELECT_TEXT : app::COLOR_FONT_LIGHTBLUE);
    g.DrawString(At(Character::STATUSNAME, status), wnd.boxLeft + 10, y);

    g.SetColor(selected ? app::COLOR_SELECT_TEXT : app::COLOR_FONT_BLACK);
    const auto& uses = At(Character::STATUSEXPLAIN, status);
    for (int i = 0; i < std::ssize(uses) && At(uses, i); i++) {
        const app::Slot cell = app::GetEvenlyDivisionArea(wnd.boxLeft + 60, wnd.boxRight - 10, 0, i, 2, true);
        g.DrawString(At(uses, i), cell.center, y, Graphics::ANCHOR_CENTER);
    }
    GameView::AddTouch(g, GameView::ID_LIST, wnd.boxLeft + 10, y, wnd.boxWidth - 20, 12, GameView::VALUE_SELECT + row,
                       TouchOption::Create(TouchOption::FLAG_MARKER));
}

void TYPE_STATUS_HINT_Draw(SubForm& form, Graphics& g) {
    if (!app::IsTopForm(form)) return;
    const WindowRect wnd = form.DrawWindow(g, 218, 176, "能力について", 8, 8, 21, WNDFLAG_BOX);
    for (int row = 0; row < std::ssize(Character::MAIN_STATUS); row++) {
        DrawAbility(g, wnd, row, row == form.select_);
    }
    DrawFooter(g, wnd, LT("知りたい項目をタッチしてください"), app::COLOR_FONT_LIGHTBLUE);
}

bool TYPE_STATUS_HINT_Update(SubForm& form) {
    if (IsDecidePressed()) {
        app::ExecEvent(EVENT_STATUS_HINT + form.select_);
        return true;
    }
    return !IsBackPressed() || form.Pop();
}

// ---- Terms of use ----

// The values of `select_`. Only a touch chooses one, so that nobody agrees by a stray key.
constexpr int TERMS_READ = 100;
constexpr int TERMS_AGREE = 101;

constexpr int CENTERED = Graphics::ANCHOR_CENTER | Graphics::ANCHOR_MIDDLE;

// The panel: a window of the game's own frame, with the request in a white box under its title.
constexpr int PANEL_LEFT = 6;
constexpr int PANEL_TOP = 33;
constexpr int PANEL_WIDTH = 228;
constexpr int PANEL_HEIGHT = 144;
constexpr int BOX_MARGIN = 8;
constexpr int BOX_TOP = 24;
constexpr int BOX_BOTTOM = 52;

/// The colours of a button, from its edge to the bottom of its face.
struct TermsButtonLook {
    int edge;
    int shine;
    int top;
    int bottom;
};

/// A quiet steel button, and the blue one that the eye goes to.
constexpr TermsButtonLook READ_LOOK{app::Opaque(58, 56, 84), app::Opaque(250, 251, 253), app::Opaque(226, 230, 238),
                                    app::Opaque(160, 166, 184)};
constexpr TermsButtonLook AGREE_LOOK{app::Opaque(26, 38, 96), app::Opaque(160, 200, 255), app::Opaque(88, 150, 246),
                                     app::Opaque(36, 90, 204)};
constexpr int AGREE_TEXT_EDGE = app::Opaque(1, 43, 113);

Rect DrawTermsPanel(Graphics& g, int drop) {
    const int top = PANEL_TOP + drop;
    const int centreShift = PANEL_LEFT + PANEL_WIDTH / 2 - MyConfig::SCREEN_WIDTH / 2;
    app::DrawWindow(g, PANEL_WIDTH, PANEL_HEIGHT, top - (MyConfig::SCREEN_HEIGHT / 2 - PANEL_HEIGHT / 2),
                    "ゲームの前に…", centreShift, 0);
    const Rect panel(PANEL_LEFT, top, PANEL_WIDTH, PANEL_HEIGHT);
    app::DrawBox(g, panel.X + BOX_MARGIN, panel.Y + BOX_TOP, panel.X + panel.Width - BOX_MARGIN, panel.Y + BOX_BOTTOM);
    return panel;
}

void DrawTermsButton(Graphics& g, const Rect& area, const TermsButtonLook& look) {
    FillCaption(g, area.X, area.Y, area.Width, area.Height, look.edge);
    app::FillGradientRect(g, area.X + 1, area.Y + 1, area.Width - 2, area.Height - 2, look.top, look.bottom, 0);
    FillRect(g, area.X + 2, area.Y + 2, area.Width - 4, 1, look.shine);
}

void AddTermsTouch(Graphics& g, const Rect& area, int choice) {
    AddTouchRect(g, GameView::ID_GRADATION_BOX, area, GameView::VALUE_SELECT + choice,
                 TouchOption::Create(TouchOption::FLAG_TOUCH_LIGHT)->Margin(0, 0, 0, 0));
}

void TYPE_KIYAKU_Draw(SubForm& form, Graphics& g) {
    constexpr int FADE_FRAMES = 10;
    const ScopedAlpha fade(g, Graph::Easing(10, 255, FADE_FRAMES, form.frame_, 80));
    const Rect panel = DrawTermsPanel(g, Graph::Easing(10, 0, FADE_FRAMES, form.frame_, 0));
    const int center = panel.X + panel.Width / 2;
    g.SetColor(app::COLOR_FONT_BLACK);
    g.DrawString(LT("利用規約を読んで同意してね。"), center, panel.Y + (BOX_TOP + BOX_BOTTOM) / 2, CENTERED);

    const Rect read(center - 73, panel.Y + 58, 146, 22);
    DrawTermsButton(g, read, READ_LOOK);
    g.SetColor(app::COLOR_FONT_BLACK);
    g.DrawString(LT("確認する"), center, read.Y + read.Height / 2, CENTERED);
    AddTermsTouch(g, read, TERMS_READ);

    const Rect agree(center - 52, panel.Y + 89, 105, 42);
    DrawTermsButton(g, agree, AGREE_LOOK);
    g.SetColor(COLOR_WHITE_TEXT);
    g.DrawStringBold(LT("同意してスタート"), center, agree.Y + agree.Height / 2, AGREE_TEXT_EDGE, CENTERED);
    AddTermsTouch(g, agree, TERMS_AGREE);
}

bool TYPE_KIYAKU_Update(SubForm& form) {
    form.frame_ = NextCount(form.frame_);
    if (!IsDecidePressed()) return true;

    if (form.select_ == TERMS_AGREE) {
        SysSaveInt(SYSSAVEI_AGREE_KIYAKU) = 1;
        App().SaveSystem();
        return form.Pop();
    }
    if (form.select_ == TERMS_READ && !Canvas::OpenBrowser(GetTermsPage())) form.Push(LT("通信に失敗しました"));
    return true;
}

}  // namespace

void RegisterHintWindows(WindowRegistry& windows) {
    windows.Add(TYPE_STATUS_HINT, {.draw = TYPE_STATUS_HINT_Draw, .update = TYPE_STATUS_HINT_Update});
    windows.Add(TYPE_KIYAKU, {.draw = TYPE_KIYAKU_Draw, .update = TYPE_KIYAKU_Update});
}

}  // namespace game
