// Two small windows: what the abilities of a person are good for, and the terms of use.

#include "framework/base/graph.h"
#include "game/core/app_data.h"
#include "game/core/event_ids.h"
#include "game/core/form_stack.h"
#include "game/core/human.h"
#include "game/core/records/character.h"
#include "game/core/save_slots.h"
#include "game/screen/box_drawing.h"
#include "game/screen/command_drawing.h"
#include "game/screen/form_text.h"
#include "game/subwindow/base_calls.h"
#include "game/subwindow/script_runner.h"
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
    // `row` is a position in `MAIN_STATUS`, not the ability's own number, which is looked up here
    // for the name and the explanations. `select_` and the touch value hold the row as well.
    const int status = At(Character::MAIN_STATUS, row);
    const int y = wnd.boxTop + 10 + 20 * row;
    if (selected) FillRect(g, wnd.boxLeft + 9, y - 1, wnd.boxRight - wnd.boxLeft - 18, 14, app::COLOR_SELECT_BG);
    g.SetColor(selected ? app::COLOR_SELECT_TEXT : app::COLOR_FONT_LIGHTBLUE);
    g.DrawString(At(Character::STATUSNAME, status), wnd.boxLeft + 10, y);

    g.SetColor(selected ? app::COLOR_SELECT_TEXT : app::COLOR_FONT_BLACK);
    const auto& uses = At(Character::STATUSEXPLAIN, status);
    // The list of uses ends at its first empty entry or at the end of the array, so an ability may
    // have fewer uses than there is room for.
    for (int i = 0; i < std::ssize(uses) && At(uses, i); i++) {
        const app::Slot cell = app::GetEvenlyDivisionArea(wnd.boxLeft + 60, wnd.boxRight - 10, 0, i, 2, true);
        g.DrawString(At(uses, i), cell.center, y, Graphics::ANCHOR_CENTER);
    }
    GameView::AddTouch(g, GameView::ID_LIST, wnd.boxLeft + 10, y, wnd.boxRight - wnd.boxLeft - 20, 12,
                       GameView::VALUE_SELECT + row, TouchOption::Create(TouchOption::FLAG_MARKER));
}

// Under another form neither the rows nor their touch areas are added, so the list cannot be
// touched while an explanation lies over it.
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
        // The event is found by adding the row to the first event's number, so these events must
        // be numbered without gaps in the order of `MAIN_STATUS`. Row 2 runs `EVENT_STATUS_HINT +
        // 2`. The window stays open for the next choice.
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

constexpr int TERMS_RIM = app::Opaque(133, 133, 209);
constexpr int TERMS_FACE = app::Opaque(152, 152, 252);

/// A button: a filled caption, a vertical gradient one pixel inside it, and its label in white at its centre.
Rect DrawTermsButton(Graphics& g, const Rect& area, int edge, int topColor, int bottomColor) {
    // The label is left to the caller, who centres it on the returned area. White stays set as the
    // colour, and the label of the reading button relies on it.
    FillCaption(g, area.X, area.Y, area.Width, area.Height, edge);
    app::FillGradientRect(g, area.X + 1, area.Y + 1, area.Width - 2, area.Height - 2, topColor, bottomColor, 0);
    g.SetColor(COLOR_WHITE_TEXT);
    return area;
}

void AddTermsTouch(Graphics& g, const Rect& area, int choice) {
    AddTouchRect(g, GameView::ID_GRADATION_BOX, area, GameView::VALUE_SELECT + choice,
                 TouchOption::Create(TouchOption::FLAG_TOUCH_LIGHT)->Margin(0, 0, 0, 0));
}

void TYPE_KIYAKU_Draw(SubForm& form, Graphics& g) {
    constexpr int FADE_FRAMES = 10;
    // Over ten frames the panel fades in from alpha 10 to 255 and, with `drop`, slides up the last
    // 10 pixels. The background gets the remainder, 255 - alpha, so the two weights always add up
    // to 255.
    const int alpha = Graph::Easing(10, 255, FADE_FRAMES, form.frame_, 80);
    g.SetRenderMode(Graphics::OP_ADD, alpha, 255 - alpha);
    const int drop = Graph::Easing(10, 0, FADE_FRAMES, form.frame_, 0);
    // The texts, buttons and touch areas are placed from the returned rectangle, so they all move
    // with the panel while it slides.
    const Rect panel = FillCaption4(g, 6, 33 + drop, 228, 144, TERMS_RIM, TERMS_RIM, TERMS_FACE, TERMS_FACE);
    const int center = panel.X + panel.Width / 2;
    g.SetColor(COLOR_WHITE_TEXT);
    g.DrawString(LT("ゲームの前に…"), center, panel.Y + 15, Graphics::ANCHOR_CENTER);
    g.DrawString(LT("利用規約を読んで同意してね。"), center, panel.Y + 35, Graphics::ANCHOR_CENTER);

    // The button is centred by its width: in a panel 228 wide, (228 - 146) / 2 leaves 41 pixels on
    // either side.
    const Rect read = DrawTermsButton(g, Rect(panel.X + (panel.Width - 146) / 2, panel.Y + 58, 146, 22),
                                      app::Opaque(54, 54, 212), app::Opaque(199, 199, 248), app::Opaque(143, 143, 241));
    g.DrawString(LT("確認する"), read.X + read.Width / 2, read.Y + read.Height / 2, CENTERED);
    AddTermsTouch(g, read, TERMS_READ);

    const Rect agree = DrawTermsButton(g, Rect(center - 52, panel.Y + 89, 105, 42), app::Opaque(115, 115, 115),
                                       app::Opaque(178, 206, 255), app::Opaque(93, 152, 255));
    g.DrawStringBold(LT("同意してスタート"), agree.X + agree.Width / 2, agree.Y + agree.Height / 2,
                     app::Opaque(1, 43, 113), CENTERED);
    AddTermsTouch(g, agree, TERMS_AGREE);
    // Restores the default mode, as the blending would otherwise carry over to whatever is drawn
    // next.
    g.SetRenderMode();
}

// Agreeing is the only way here to close the window, as the back key is not asked for. A decide
// press with any other `select_` changes nothing.
bool TYPE_KIYAKU_Update(SubForm& form) {
    form.frame_ = NextCount(form.frame_);
    if (!IsDecidePressed()) return true;

    if (form.select_ == TERMS_AGREE) {
        // The flag is set before the system data is saved, so that the save contains it, and the
        // window closes only after that.
        SysSaveInt(SYSSAVEI_AGREE_KIYAKU) = 1;
        App().SaveSystem();
        return form.Pop();
    }
    // The page is opened only for the reading button, because `&&` stops at the first false test.
    // If the browser does not open, a message is pushed over this window. Either way the terms
    // stay open, since reading is not agreeing.
    if (form.select_ == TERMS_READ && !Canvas::OpenBrowser(GetTermsPage())) form.Push(LT("通信に失敗しました"));
    return true;
}

/// A manual has no hooks, but the actors that it showed need their pictures back.
void RefreshActorResources(SubForm& form) {
    // A manual that showed no actors has no list, so there is nothing to refresh.
    if (form.humanList_) app::UpdateResource(Vector<Ref<Object>>::From(form.humanList_.List()));
}

}  // namespace

void RegisterHintWindows(WindowRegistry& windows) {
    windows.AddTraits({TYPE_KIYAKU}, {.labels = {SOFT_NONE, SOFT_NONE}});
    windows.Add(TYPE_STATUS_HINT, {.draw = TYPE_STATUS_HINT_Draw, .update = TYPE_STATUS_HINT_Update});
    windows.Add(TYPE_KIYAKU, {.draw = TYPE_KIYAKU_Draw, .update = TYPE_KIYAKU_Update});
    // Only the finish step is added for the manual here. It is registered to run after the
    // pictures, since it deals with the actors' own pictures.
    windows.AddFinish({TYPE_MANUAL}, RefreshActorResources, WindowRegistry::FINISH_AFTER_PICTURES);
}

}  // namespace game
