/*
 * Draws the qualifying window for the current phase and frame, and registers its touch areas in
 * the same pass. TYPE_SETUP_Draw opens the window, takes the course view from its box, and hands
 * that rectangle to the helpers, so the modifiers and times are placed relative to the course.
 * Phase and frame come from the form, while reels, modifiers, rank and car position come from its
 * CarSetup state, which is only read here. Later calls paint over earlier ones: the course has to
 * come before the modifier list and the big time that lie on it.
 */
#include "game/calendar/setup_window.h"

#include <vector>

#include "framework/app/touch_option.h"
#include "framework/render/graphics.h"
#include "framework/render/resource_manager.h"
#include "game/calendar/race_facts_drawing.h"
#include "game/core/app_data.h"
#include "game/core/car.h"
#include "game/core/human.h"
#include "game/core/map.h"
#include "game/core/records/car_data.h"
#include "game/core/records/character.h"
#include "game/core/records/entry_data.h"
#include "game/core/resources/com.h"
#include "game/screen/draw_scopes.h"
#include "game/screen/form_text.h"
#include "game/screen/fukidashi.h"
#include "game/screen/game_view.h"
#include "game/screen/icon_drawing.h"
#include "game/screen/number_drawing.h"
#include "game/screen/sprite_pieces.h"
#include "game/screen/time_text.h"
#include "game/subwindow/sub_form.h"
#include "game/subwindow/window_drawing.h"
#include "game/subwindow/window_input.h"
#include "game/subwindow/window_pieces.h"

namespace game {
namespace {

constexpr int COURSE_HEIGHT = 140;

// Strictly after SETUP_TIME_FRAME: with 20, frame 21 of the result phase is the first to show the
// time. The blinking next mark relies on the same test, so both appear together.
bool IsTimeShown(const SubForm& form) {
    return form.page_ == SETUP_PHASE_RESULT && form.frame_ > SETUP_TIME_FRAME;
}

// The racer speaks in two cases only. In the result phase a fuel ratio below 100 displaces the
// remark for the rank; otherwise the rank, 0 to 3, indexes BY_RANK, whose order must therefore
// follow the ranks.
void DrawRemark(SubForm& form, Graphics& g, int x, int y) {
    constexpr std::array BY_RANK = {app::FUKIDASHI_YOTTEKITA, app::FUKIDASHI_GANBARUZO, app::FUKIDASHI_ZEKKOUCHO,
                                    app::FUKIDASHI_GENKAI};
    constexpr int AURA_REMARK_END = 42;
    const Human& racer = *form.human_;
    if (form.page_ == SETUP_PHASE_RESULT) {
        const int remark =
            racer.fuelSpeckRatio_ < 100 ? app::FUKIDASHI_FUEL_EMPTY : At(BY_RANK, form.State<CarSetup>().rank);
        app::DrawFukidashi(g, x, y, remark, form.frame_, 1);
    } else if (racer.driver_->useAuraType_ == Character::USEAURA_SETUP && form.page_ == 0 &&
               form.frame_ >= SETUP_AURA_FRAME && form.frame_ < AURA_REMARK_END) {
        // The bubble gets frames counted from its own start: form frame 13 passes 0 and form frame
        // 41, the last one, passes 28.
        app::DrawFukidashi(g, x, y, app::FUKIDASHI_AURA_PUT, form.frame_ - SETUP_AURA_FRAME, 1);
    }
}

void DrawCourse(SubForm& form, Graphics& g, const Rect& view) {
    constexpr int LANES = 6;
    const CarSetup& setup = form.State<CarSetup>();
    const Human& racer = *form.human_;
    const int guardRail = view.Y + 45;
    const int x = WINDOW_MIDDLE + setup.drive.carOffset;
    const int y = guardRail + 55 + setup.drive.lane;

    // The clip lasts to the end of the function, so the car and its remark are also cut off at the
    // edge of the view.
    const ScopedClip clip(g, view.X, view.Y, view.Width, view.Height);
    Map& map = *App().mapRace_;
    map.DrawViewFactorBegin(g, view.X, view.Y, view.X + view.Width, view.Y + view.Height, setup.drive.course, LANES,
                            guardRail);
    // Between Begin and End, so that the racer is drawn as part of the map's view; the remark
    // waits until the view has ended.
    DrawRacer(g, x, y, racer.car_, racer.driver_, setup.age);
    map.DrawViewFactorEnd(g);
    DrawRemark(form, g, x, y - racer.car_->GetData()->fukiHeight_);
}

// One strip per modifier, from the top left of the course downwards. Strips are 10 high at a pitch
// of 10.5, which leaves half a unit between them: the third starts 21 below the first. That is why
// y is a float.
void DrawModifiers(Graphics& g, const Rect& view, const std::vector<SetupModifier>& modifiers) {
    constexpr int WIDTH = 80;
    constexpr float PITCH = 10.5f;
    const ScopedFont font(g, 8);
    const int left = view.X + 2;
    float y = view.Y + 2;
    for (const SetupModifier& modifier : modifiers) {
        g.FillRect(left, y, WIDTH, 10, Graphics::GetColorOfRGB(0, 0, 0, 128));
        if (modifier.skill) {
            // Scoped to this block so that only the icon shrinks and the label and percentage keep
            // their size.
            const ScopedScale small(g, 4.0f / 7);
            app::DrawIcon(g, left + 1, y + 0.5f, *modifier.skill);
        }
        g.SetColor(Graphics::WHITE);
        g.DrawText(LT(modifier.label), left + 11, y + 1, WIDTH - 35, Graphics::ANCHOR_LEFT);
        const bool gain = modifier.percent > 0;
        g.SetColor(gain ? Graphics::AQUA : app::Opaque(255, 90, 90));
        // Negative numbers bring their own minus sign, so only gains get a prefix. Zero counts as
        // no gain: it appears without a sign and in the red of the losses.
        g.DrawString(Concat(gain ? "+" : "", modifier.percent, "%"), left + WIDTH - 1, y + 1, Graphics::ANCHOR_RIGHT);
        y += PITCH;
    }
}

void DrawTimes(const SubForm& form, Graphics& g, const Rect& view) {
    if (IsTimeShown(form)) {
        // The large font ends with this block; the top time below is drawn in the font that was
        // set before.
        const ScopedFont large(g, 20);
        g.SetColor(Graphics::WHITE);
        g.DrawStringBold(app::GetTimeString(form.result_), WINDOW_MIDDLE, view.Y + view.Height / 2, COLOR_PLUS,
                         app::ANCHOR_CENTER_MIDDLE);
    }
    const int right = view.X + view.Width - 14;
    const int top = view.Y + view.Height + 6;
    DrawFactValue(g, LT("ﾄｯﾌﾟﾀｲﾑ"), right, top, app::COLOR_FONT_LIGHTBLUE);
    // Here -1 stands for no top time yet and gives the dashes.
    DrawFactValue(g, form.arg3_ == -1 ? String("--:--:--") : app::GetTimeString(form.arg3_), right, top + 16);
}

/// At half the size of its digits.
void DrawReel(Graphics& g, int left, int top, const SetupReel& reel, int best) {
    constexpr int WIDTH = 26;
    constexpr int HEIGHT = 22;
    constexpr float NUMBER_PITCH = 11;
    constexpr int NARROW_FROM = 100;
    FillRect(g, left, top, WIDTH, HEIGHT, Graphics::WHITE);
    {
        const ScopedClip clip(g, left, top, WIDTH, HEIGHT);
        // At position 0 the strip's numbers are centred 0, 11 and 22 below the top, so the second
        // sits in the middle of the reel. Position moves them up by its hundredths of a pitch: 50
        // lifts all by 5.5.
        float y = top + HEIGHT / 2 - NUMBER_PITCH - NUMBER_PITCH * reel.position / SetupReel::STEPS_PER_NUMBER;
        for (const int number : reel.strip) {
            // Numbers of three digits are squeezed to 0.4 in width to fit the reel; the height
            // stays at half.
            const ScopedMatrix half(g, Matrix::Scale(number >= NARROW_FROM ? 0.4f : 0.5f, 0.5f));
            if (number >= 0)
                app::DrawNumImage(g, RESCOM_NUM_ANALYSIS, number, left + WIDTH / 2, y, 0, app::ANCHOR_CENTER_MIDDLE);
            // Advances for FREE entries too: they draw nothing but keep their place on the strip.
            y += NUMBER_PITCH;
        }
    }
    // Drawn after the clip has ended, because the frame lies outside the reel's rectangle.
    DrawRect2(g, left - 2, top - 2, WIDTH + 3, HEIGHT + 3, app::COLOR_FONT_BLACK, app::COLOR_SELECT_BG);
    // The mark needs a reel at rest and an earlier best above 0 that is strictly beaten: equalling
    // it, or having none, shows nothing.
    if (reel.state == SetupReel::State::Stopped && best > 0 && best < reel.value) {
        const ScopedScale half(g, 0.5f);
        App().resCom_->DrawSebAnchor(g, left + WIDTH / 2, top + HEIGHT, RESCOM_BEST, app::ANCHOR_CENTER_MIDDLE);
    }
}

void DrawReels(Graphics& g, int left, int top, const CarSetup& setup) {
    constexpr int PITCH = 31;
    for (int i = 0; i < std::ssize(setup.reels); i++) {
        // The saved bests are found by offset, so the save indices from SAVEI_HIGHBONUS_SPEED on
        // must run in the order of the reels.
        DrawReel(g, left + i * PITCH, top + 12, At(setup.reels, i), SaveInt(SAVEI_HIGHBONUS_SPEED + i));
    }
}

void DrawAuraCommand(SubForm& form, Graphics& g, int y) {
    constexpr int MARGIN = 5;
    g.SetColor(app::COLOR_FONT_BLACK);
    const Rect area = form.DrawCommand(g, LT("オーラを使って性能アップ!!"), WINDOW_MIDDLE, y, Graphics::ANCHOR_CENTER,
                                       true, MARGIN, false);
    // The touch area is the rectangle that DrawCommand returns, so it follows the text wherever
    // that is drawn.
    AddTouchRect(g, GameView::ID_DLGCMD, area, 0,
                 TouchOption::Create(TouchOption::FLAG_MAX_PRIORITY)->Keys(Canvas::KEY_USER1));
}

}  // namespace

void TYPE_SETUP_Draw(SubForm& form, Graphics& g) {
    const CarSetup& setup = form.State<CarSetup>();
    const bool exam = form.entry_->type_ == EntryData::TYPE_LICENSE;
    const String title = LT(exam ? "<0> 練習中" : "<0> 走行中", form.human_->driver_->name_);
    // The height depends on auraOffered, the command itself on CanUseSetupAura; the 16 extra units
    // make room for it at the bottom.
    const WindowRect wnd = form.DrawWindow(g, 218, setup.auraOffered ? 222 : 206, title, 5, 4, 4, 0);
    const Rect view(wnd.boxLeft, wnd.boxTop, wnd.boxWidth, COURSE_HEIGHT);

    DrawCourse(form, g, view);
    DrawModifiers(g, view, setup.modifiers);
    if (!exam) DrawTimes(form, g, view);
    DrawReels(g, view.X + 10, view.Y + view.Height + 3, setup);
    // Blinks in steps of three frames: 21 to 23 give 7, odd and hidden; 24 to 26 give 8, even and
    // visible. Unlike the times, it also appears in a licence exam.
    if (IsTimeShown(form) && form.frame_ / 3 % 2 == 0) DrawNextMark(g, wnd.right - 5, wnd.bottom - 8);

    GameView::AddTouch(GameView::ID_KEYCLICK);
    if (CanUseSetupAura(form)) DrawAuraCommand(form, g, wnd.bottom - 17);
}

}  // namespace game
