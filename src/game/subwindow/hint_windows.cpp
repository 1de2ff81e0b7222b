// Two small windows: what the abilities of a person are good for, and the terms of use.

#include "framework/base/graph.h"
#include "game/base/rooms.h"
#include "game/core/app_data.h"
#include "game/core/event_ids.h"
#include "game/core/form_stack.h"
#include "game/core/save_slots.h"
#include "game/mainscreen/scripts.h"
#include "game/race/human.h"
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

// The look of the device's own panels, which come before it at the first start and after it on the title screen:
// cream paper under a blue title bar, dark text, and a blue button for the choice that goes on.
constexpr int TERMS_PAPER = app::Opaque(255, 252, 242);
constexpr int TERMS_SHADOW = 0x4D000000;
constexpr int TERMS_ACCENT = app::Opaque(41, 107, 219);
constexpr int TERMS_INK = app::Opaque(33, 38, 56);
constexpr int TERMS_BUTTON = app::Opaque(217, 224, 237);
constexpr int TERMS_WHITE = app::Opaque(255, 255, 255);
constexpr int TERMS_CORNER = 4;
constexpr int TERMS_TITLE_HEIGHT = 26;

void AddTermsTouch(Graphics& g, const Rect& area, int choice) {
    AddTouchRect(g, GameView::ID_GRADATION_BOX, area, GameView::VALUE_SELECT + choice,
                 TouchOption::Create(TouchOption::FLAG_TOUCH_LIGHT)->Margin(0, 0, 0, 0));
}

Rect DrawTermsPanel(Graphics& g, const Rect& panel) {
    g.FillRoundRect(panel.X, panel.Y + 2, panel.Width, panel.Height, TERMS_CORNER, TERMS_SHADOW);
    g.FillRoundRect(panel.X, panel.Y, panel.Width, panel.Height, TERMS_CORNER, TERMS_PAPER);
    g.FillRoundRect(panel.X, panel.Y, panel.Width, TERMS_TITLE_HEIGHT, TERMS_CORNER, TERMS_ACCENT);
    g.FillRect(panel.X, panel.Y + TERMS_TITLE_HEIGHT - TERMS_CORNER, panel.Width, TERMS_CORNER, TERMS_ACCENT);
    return panel;
}

void DrawTermsButton(Graphics& g, const Rect& area, const String& label, bool leads) {
    g.FillRoundRect(area.X, area.Y, area.Width, area.Height, TERMS_CORNER, leads ? TERMS_ACCENT : TERMS_BUTTON);
    const float middle = area.Y + area.Height / 2.0f;
    if (leads) {
        g.SetColor(TERMS_WHITE);
        g.DrawStringBold(label, area.X + area.Width / 2.0f, middle, TERMS_ACCENT, CENTERED);
    } else {
        g.SetColor(TERMS_INK);
        g.DrawString(label, area.X + area.Width / 2.0f, middle, CENTERED);
    }
}

void TYPE_KIYAKU_Draw(SubForm& form, Graphics& g) {
    constexpr int FADE_FRAMES = 10;
    const ScopedAlpha fade(g, Graph::Easing(10, 255, FADE_FRAMES, form.frame_, 80));
    const int drop = Graph::Easing(10, 0, FADE_FRAMES, form.frame_, 0);
    const Rect panel = DrawTermsPanel(g, Rect(6, 33 + drop, 228, 144));
    const int center = panel.X + panel.Width / 2;
    g.SetColor(TERMS_WHITE);
    g.DrawString(LT("ゲームの前に…"), center, panel.Y + TERMS_TITLE_HEIGHT / 2, CENTERED);
    g.SetColor(TERMS_INK);
    g.DrawString(LT("利用規約を読んで同意してね。"), center, panel.Y + 35, Graphics::ANCHOR_CENTER);

    const Rect read(center - 73, panel.Y + 58, 146, 22);
    DrawTermsButton(g, read, LT("確認する"), false);
    AddTermsTouch(g, read, TERMS_READ);

    const Rect agree(center - 52, panel.Y + 89, 105, 42);
    DrawTermsButton(g, agree, LT("同意してスタート"), true);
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

/// A manual has no hooks, but the actors that it showed need their pictures back.
void RefreshActorResources(SubForm& form) {
    if (form.humanList_) app::UpdateResource(Vector<Ref<Object>>::From(form.humanList_.List()));
}

}  // namespace

void RegisterHintWindows(WindowRegistry& windows) {
    windows.Add(TYPE_STATUS_HINT, {.draw = TYPE_STATUS_HINT_Draw, .update = TYPE_STATUS_HINT_Update});
    windows.Add(TYPE_KIYAKU, {.draw = TYPE_KIYAKU_Draw, .update = TYPE_KIYAKU_Update});
    windows.AddFinish({TYPE_MANUAL}, RefreshActorResources);
}

}  // namespace game
