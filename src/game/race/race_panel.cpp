// Draws the control panel of the focused car, and the offer to race again.
#include <algorithm>

#include "framework/app/canvas.h"
#include "framework/app/touch_option.h"
#include "framework/base/graph.h"
#include "framework/render/resource_manager.h"
#include "framework/text/balloon.h"
#include "framework/text/language.h"
#include "game/core/app_data.h"
#include "game/core/car.h"
#include "game/core/game_flags.h"
#include "game/core/human.h"
#include "game/core/records/character.h"
#include "game/core/resources/body.h"
#include "game/core/resources/com.h"
#include "game/core/resources/race.h"
#include "game/core/util_geometry.h"
#include "game/race/race_flow.h"
#include "game/race/race_view.h"
#include "game/screen/car_drawing.h"
#include "game/screen/chara_drawing.h"
#include "game/screen/colors.h"
#include "game/screen/draw_scopes.h"
#include "game/screen/game_view.h"
#include "game/screen/gauge_drawing.h"
#include "game/screen/number_drawing.h"
#include "game/screen/race_form.h"
#include "game/screen/sprite_pieces.h"
#include "game/screen/status_drawing.h"
#include "game/staff/economy.h"

namespace game {
namespace {

// Draws the dashboard of the car at focusIndex_ and the button for racing again, and moves the
// sliding info bar. DrawControlPanel works out the panel's top edge and hands it to the helpers,
// which place everything relative to it. Buttons and tabs register their touch areas as they are
// drawn, and IsTouched tells whether one is held, which decides how it looks. The speed meter and
// the info bar keep their position in the form and advance with each call, so a second call in one
// frame would make them run faster.
constexpr int BOTTOM_CENTER = Graphics::ANCHOR_CENTER | Graphics::ANCHOR_BOTTOM;
constexpr int COLOR_HELD_ICON = app::Opaque(255, 250, 200);
constexpr float SMALL = 0.67f;

ResourceManager& Race() {
    return *App().resRace_;
}

bool IsTouched(int id, int value) {
    return GameView::GetInstance().CheckTouch(id, value);
}

/// The panel shows an aura only while it is being spent on the race.
int GetAuraFlag(const Human& car) {
    return car.driver_->useAuraType_ == Character::USEAURA_RACE ? 0 : PaintChara::FLAG_NO_AURA;
}

void DrawCondition(Graphics& g, Human& car, int top) {
    constexpr int X = 201;
    const int durability = car.car_->durability_;
    const int max = car.car_->GetSpeck(CarData::SPECK_DURABILITY, true, true);
    app::DrawDuraCircle(g, X, top + 35, durability, max, 0.5f);
    // A wrecked car gives way to its driver with a sad face; the ring and the percentage are drawn
    // in both cases.
    if (car.destroy_) {
        const ScopedZoom half(g, X, top + 37, 0.5f);
        app::DrawChara(g, 0, 0, RESBODY_SAD, 1, *car.driver_, GetAuraFlag(car), -1);
    } else {
        const ScopedZoom half(g, X, top + 35, 0.5f);
        app::DrawCar(g, 0, 0, car, car.GetDirect(), GetAuraFlag(car));
    }
    const int percent = GetDurabilityPercent(durability, max, car.damage_);
    // In this digit set the colon is the percent sign.
    app::DrawNumImage(g, RESCOM_NUM_HP, Concat(percent, ":"), X + 1, top + 13, 0, Graphics::ANCHOR_CENTER);
}

/// The meter closes half of its gap in each frame, and jumps when the focus changes.
void MoveSpeedMeter(RaceForm& form, int target) {
    const int gap = target - form.speedMeter_;
    if (form.speedMeterPlayer_ != form.focusIndex_) {
        form.speedMeterPlayer_ = form.focusIndex_;
        form.speedMeter_ = target;
    } else if (gap != 0) {
        // Half of a gap of 1 is 0 in whole numbers, so at least one segment is taken, or the meter
        // would stop short of its target. From 0 to 7 it goes 3, 5, 6, 7.
        form.speedMeter_ += gap > 0 ? std::max(gap / 2, 1) : std::min(gap / 2, -1);
    }
}

void DrawSpeedMeter(Graphics& g, RaceForm& form, int kph, int top) {
    // The last speed band is open at the top, so the limit keeps a very fast car from asking for
    // frames the sheet does not have.
    MoveSpeedMeter(form, std::min(GetSpeedSegments(kph), Race().seb[RESRACE_SPEED_METER]->GetMaxFrame() - 1));
    const ScopedZoom half(g, 6, top + 5, 0.5f);
    // The meter can stand below 0 for a car rolling backwards; the loop then draws nothing.
    for (int segment = 0; segment < form.speedMeter_; segment++) {
        Race().DrawSeb(g, 0, 0, RESRACE_SPEED_METER, segment);
    }
}

void DrawReadings(Graphics& g, const Human& car, int top) {
    constexpr float KM_PER_MILE = 1.609f;
    int speed = car.GetKPH();
    // Only the digits and the unit change, 161 km/h being shown as 100. The meter goes by km/h in
    // either case.
    if (Language::IsUSA()) {
        Race().DrawSeb(g, 67, top + 31, RESRACE_KMH, 1);
        speed = ToInt(speed / KM_PER_MILE);
    } else {
        Race().DrawSeb(g, 73, top + 30, RESRACE_KMH, 0);
    }
    app::DrawNumImage(g, RESCOM_NUM_SPEED, speed, 67, top + 23, 0, Graphics::ANCHOR_RIGHT);
    app::DrawNumImage(g, RESCOM_NUM_GEAR, car.GetGear(), 86, top + 22, 0, Graphics::ANCHOR_LEFT);
    Race().DrawSeb(g, 113, top + 23, RESRACE_DASHBOARD_EXP);
    app::DrawNumImage(g, RESCOM_NUM_EXP_DB, car.acquireExpTotal_, 168, top + 28, 0, Graphics::ANCHOR_RIGHT);
}

/// One of the panel's buttons, as it is in this frame.
struct Button {
    int kind;
    int x;
    int y;
    Rect bounds;  ///< Relative to (x, y).
    bool pressed;
    bool enabled;

    int CenterX() const { return x + bounds.Width / 2; }
};

bool IsEnabled(const RaceForm& form, const Human& car, int kind) {
    // Once a car has finished or is wrecked, all its buttons go dead, as they do in every state
    // but the race itself.
    if (form.state_ != RaceForm::STATE_RACE || car.goal_ || car.destroy_) return false;
    if (kind == PANEL_KERS) return car.car_->kers_ > 0;
    // Nitro and brake have no condition of their own; the aura button is barred while CheckAura()
    // holds.
    return kind != PANEL_AURA || !car.CheckAura();
}

/// The faces come in rows: at rest, held, and switched on.
int GetFaceFrame(const Button& button, const Human& car) {
    // Being held goes before being switched on, so a running KERS shows the held face under the
    // finger. If there are four buttons, kind 2 has the frames 2, 6 and 10.
    const int row = button.pressed ? 1 : button.kind == PANEL_KERS && car.useKers_ ? 2 : 0;
    return row * PANEL_BUTTONS + button.kind;
}

/// Each button has a label at rest and one held; those of the higher auras follow.
int GetLabelFrame(const Button& button, const Human& car) {
    const int aura = car.driver_->auraLevel_;
    // The pairs take up the first 2 * PANEL_BUTTONS frames, so level 1 is the first frame after
    // them. Levels 0 and -1 use the ordinary pair, and so does a held button at any level.
    if (button.kind == PANEL_AURA && !button.pressed && aura >= 1) return 2 * PANEL_BUTTONS + aura - 1;
    return 2 * button.kind + (button.pressed ? 1 : 0);
}

void DrawNitroIcon(Graphics& g, const Button& button, Car& car, int frame) {
    constexpr int PITCH = 12;
    const int tanks = car.GetNitroTankNum();
    // Centres the row of tanks, give or take the fixed 2 pixels: three tanks stand at -10, 2 and
    // 14 from the middle of the button, a single one at 2.
    const int first = button.CenterX() - (tanks - 1) * PITCH / 2 + 2;
    for (int i = 0; i < tanks; i++) {
        app::DrawCarNitroTank(g, first + i * PITCH, button.y + 3, car, car.nitro_, i, 0, frame,
                              Graphics::ANCHOR_CENTER);
    }
}

/// It has a picture of its own for being held, and is not tinted then.
void DrawBrakeIcon(Graphics& g, const Button& button) {
    // The optional keeps the blend alive until the icon is drawn; declared inside the if, it would
    // end before that.
    std::optional<ScopedBlend> plain;
    if (button.pressed) plain.emplace(g, Graphics::BLEND_NONE, 0);
    const ScopedZoom half(g, button.CenterX() + 2, button.y + 11, 0.5f);
    Race().DrawSebAnchor(g, 0, 0, RESRACE_BRAKE_ICON, button.pressed ? 1 : 0, app::ANCHOR_CENTER_MIDDLE);
}

void DrawIcon(Graphics& g, const RaceForm& form, const Button& button, const Human& car) {
    constexpr int KERS_RUNNING = 2;
    switch (button.kind) {
        case PANEL_NITRO:
            return DrawNitroIcon(g, button, *car.car_, form.frame_);
        case PANEL_BRAKE:
            return DrawBrakeIcon(g, button);
        case PANEL_KERS:
            return app::DrawCarKers(g, button.CenterX() - 1, button.y + 11, *car.car_, car.car_->kers_, car.chargeKers_,
                                    app::ANCHOR_CENTER_MIDDLE, 0.5f,
                                    car.useKers_ && !button.pressed ? KERS_RUNNING : 0);
        default:
            // An auraLevel_ of -1 means that there is no icon to draw.
            if (const int aura = car.driver_->auraLevel_; aura != -1) {
                Race().DrawSeb(g, button.CenterX(), button.y + 20, RESRACE_AURA_ICON, aura);
            }
    }
}

void DrawButton(Graphics& g, const RaceForm& form, const Human& car, int kind, int y) {
    // The bounds come from the face at rest whichever face is drawn, so the touch area does not
    // change while the button is held. The initialisers must keep the order of the struct's
    // fields.
    const Button button{.kind = kind,
                        .x = At(RaceForm::CTRLPANEL_BTN_POS, kind),
                        .y = y,
                        .bounds = Race().seb[RESRACE_PANEL_BUTTON]->GetBRect(kind),
                        .pressed = IsTouched(GameView::ID_CAR_PANEL, kind),
                        .enabled = IsEnabled(form, car, kind)};
    const Rect& bounds = button.bounds;
    Race().DrawSeb(g, button.x, y, RESRACE_PANEL_BUTTON, GetFaceFrame(button, car));
    // A disabled button is drawn but registers no touch area.
    if (button.enabled) {
        GameView::AddTouch(g, GameView::ID_CAR_PANEL, button.x + bounds.X, y + bounds.Y, bounds.Width, bounds.Height,
                           kind);
    }
    // Until the flag is set, the KERS button is a bare face without icon or label.
    if (kind == PANEL_KERS && !app::Check(app::FLAG_KERS)) return;

    // The grey of a disabled button stands above the tint of a held one; the label goes without the upper of them.
    std::optional<ScopedBlend> tint;
    // Declared after the tint and so destroyed before it, which undoes the nested blends from the
    // inside out.
    std::optional<ScopedBlend> grey;
    if (button.pressed) tint.emplace(g, Graphics::BLEND_COLOR, COLOR_HELD_ICON);
    if (!button.enabled) grey.emplace(g, Graphics::BLEND_GRAYSCALE, Graphics::WHITE);
    DrawIcon(g, form, button, car);
    // Both operands are variables of one type, so the reset acts on the chosen one and not on a
    // copy. Held and enabled, the label is plain; held and disabled, it loses the grey but keeps
    // the tint; disabled only, it stays grey.
    if (button.pressed) (grey ? grey : tint).reset();
    Race().DrawSebAnchor(g, button.CenterX(), y + bounds.Height - 2, RESRACE_BUTTON_STR, GetLabelFrame(button, car),
                         BOTTOM_CENTER);
}

/// The tabs on the panel's top edge: their frames, and the values of `selMenu_`.
enum Tab { TAB_SWITCH_CAR, TAB_MENU };

/// Registers a tab that is drawn already, and lights it while it is held.
void AddTab(Graphics& g, Tab tab, int x, int y) {
    const int value = MyFormBase::Tv(GameView::VALUE_SELMENU, tab);
    const Rect bounds = Race().seb[RESRACE_MENU_BAR]->GetBRect(tab == TAB_MENU ? TAB_SWITCH_CAR : TAB_MENU);
    GameView::AddTouch(g, GameView::ID_DLGSEL, x + bounds.X, y + bounds.Y, bounds.Width, bounds.Height, value,
                       TouchOption::Create()->Keys(Canvas::KEY_USER1));
    if (!IsTouched(GameView::ID_DLGSEL, value)) return;
    // Lays the same frame in white over the tab with additive blending, which brightens what is
    // already there.
    const ScopedBlend white(g, Graphics::BLEND_COLOR, Graphics::WHITE);
    const ScopedRenderMode half(g, Graphics::OP_ADD, 128, 128);
    Race().DrawSeb(g, x, y, RESRACE_MENU_BAR, tab);
}

/// Null when the player has no other car that still runs.
Ref<Human> FindOtherCar(const RaceForm& form) {
    const int count = form.players_.Length();
    // Starts behind the focused car and stops before coming round to it: with three cars and focus
    // 2, it tries 0 and then 1. With one car the loop does not run.
    for (int step = 1; step < count; step++) {
        const Ref<Human>& car = form.players_[(form.focusIndex_ + step) % count];
        if (!car->destroy_) return car;
    }
    return nullptr;
}

void DrawTabs(Graphics& g, const RaceForm& form, int top) {
    const int y = top - 2;
    // Without another car there is neither picture nor touch area, so no switch can be asked for.
    if (const Ref<Human> other = FindOtherCar(form)) {
        constexpr int X = -22;
        Race().DrawSeb(g, X, y, RESRACE_MENU_BAR, TAB_SWITCH_CAR);
        app::DrawChara(g, 10, y + 17, RESBODY_BUSTUP, 3, *other->driver_, GetAuraFlag(*other), -1);
        AddTab(g, TAB_SWITCH_CAR, X, y);
    }
    const int x = GetViewWidth() - 28;
    Race().DrawSeb(g, x, y, RESRACE_MENU_BAR, TAB_MENU);
    Race().DrawSeb(g, x + 9, y + 3, RESRACE_MENU_ICON, 0);
    AddTab(g, TAB_MENU, x, y);
}

void DrawRetryDrivers(Graphics& g, const RaceForm& form, int x, int y) {
    constexpr int PITCH = 8;
    const int count = form.players_.Length();
    const ScopedScale small(g, SMALL);
    for (int i = 0; i < count; i++) {
        // Spreads the drivers evenly around x: two stand at -4 and 4, three at -8, 0 and 8.
        app::DrawChara(g, x + PITCH * i - PITCH * (count - 1) / 2, y - 2, RESBODY_BUSTUP, 0, *form.players_[i]->driver_,
                       0, -1);
    }
}

void DrawRetryPrice(Graphics& g, int x, int y, int cost) {
    const ScopedScale small(g, SMALL);
    // Frame 0 rather than played, here and as the medals are paid: the medal's two frames are its small and its large
    // picture, each drawn on its own elsewhere, which playing would swap every frame.
    App().resCom_->DrawSeb(g, x - 12, y - 1, RESCOM_MEDAL, 0);
    // The digit set tells the player whether app::CheckMedal accepts the price.
    const int digits = app::CheckMedal(cost) ? RESCOM_NUM18 : RESCOM_NUM19;
    app::DrawNumImage(g, digits, cost, x + 1, y + 2, 0, Graphics::ANCHOR_LEFT);
}

/// One medal leaps off the pile for every ten that are paid.
void DrawRetryPayment(Graphics& g, int x, int y, int cost, int frame) {
    constexpr int FLIGHT_FRAMES = 16;
    constexpr int FADE_FRAMES = 3;
    // A remainder is dropped, so a price below 10 shows no medal at all.
    const int medals = cost / 10;
    const ScopedScale small(g, SMALL);
    // The pile is gone once the last medal is on its way. For a cost of 30 that medal appears at
    // frame 3, and the pile is no longer drawn from frame 4.
    if (frame < medals * 2 - 2) App().resCom_->DrawSeb(g, x - 12, y - 1, RESCOM_MEDAL, 0);
    for (int medal = 0; medal < medals; medal++) {
        // Each medal follows two frames after the one before. Medal 0 is at age 1 in frame 0,
        // medal 1 at age 0 in frame 1; a negative age has yet to leave.
        const int age = frame + 1 - 2 * medal;
        if (age < 0 || age >= FLIGHT_FRAMES) continue;
        // The fade takes up the end of the flight: age 13 is its step 0, and age 15, the last one
        // drawn, its step 2.
        const ScopedAlpha fade(g, Graph::Easing(255, 0, FADE_FRAMES, age - (FLIGHT_FRAMES - FADE_FRAMES), 0));
        App().resCom_->DrawSeb(g, x - 12, y - 1 - Util::Easing2(0, 50, FLIGHT_FRAMES, age, 80), RESCOM_MEDAL, 0);
    }
}

}  // namespace

// One point of durability weighs as much as 1000 of damage. With 50 of 200 points and a damage of
// 10000, (50000 - 10000) / 200 / 10 gives 20 percent. A maximum of 0 is caught before the
// division.
int GetDurabilityPercent(int durability, int max, float damage) {
    // More damage than is left would come out below 0, for which the digits have no sign.
    return max == 0 ? 0 : std::max((durability * 1000 - ToInt(damage)) / max / 10, 0);
}

// Six segments of 5 km/h come first, then six of 6, and from there on one for every 7. At 100 km/h
// the rest is 101: the first two bands take 30 and 36, and the 35 left over light 5 more, 17 in
// all.
int GetSpeedSegments(int kph) {
    constexpr int SEGMENTS_PER_BAND = 6;
    // A car that rolls backwards steers the meter below its first segment.
    int rest = kph + 1;
    int segments = std::min(rest / 5, SEGMENTS_PER_BAND);
    rest -= 5 * segments;
    if (rest > 0) {
        const int lit = std::min(rest / 6, SEGMENTS_PER_BAND);
        segments += lit;
        rest -= 6 * lit;
        if (rest > 0) segments += rest / 7;
    }
    return segments;
}

void RaceForm::DrawControlPanel(Graphics& g) {
    constexpr int RISE_PER_FRAME = 3;
    int top = GetViewHeight() - Race().seb[RESRACE_DASHBOARD]->GetBRect(0).Height;
    // While the signal runs, the panel rises from below the view by 3 pixels per count of
    // carInfoFrame_, which PrepareSignal sets to 0. The maximum stops it at its resting place; a
    // panel 90 high is there after 30 counts.
    if (state_ == STATE_SIGNAL) top = std::max(GetViewHeight() - RISE_PER_FRAME * carInfoFrame_, top);

    Human& car = *players_[focusIndex_];
    Race().DrawSeb(g, 0, top, RESRACE_DASHBOARD);
    DrawCondition(g, car, top);
    DrawSpeedMeter(g, *this, car.GetKPH(), top);
    DrawReadings(g, car, top);
    for (int kind = 0; kind < PANEL_BUTTONS; kind++) {
        DrawButton(g, *this, car, kind, top + 45);
    }
    DrawTabs(g, *this, top);
}

void RaceForm::DrawRetryButton(Graphics& g, int x, int y, int useFrame) {
    g.FillRect(0, y - 25, GetViewWidth(), 50, Graphics::GetColorOfRGB(0, 0, 0, 128));
    // A useFrame of -1 stands for the offer; other values are the frame of the payment, during
    // which the button takes no touches.
    const bool offered = useFrame == -1;
    const bool pressed = offered && IsTouched(GameView::ID_RETRY, GameView::VALUE_DUMMY);
    {
        // The block ends the tint, so that it colours the button, the drivers and the price but
        // not the balloon.
        std::optional<ScopedBlend> tint;
        if (pressed) tint.emplace(g, Graphics::BLEND_COLOR, app::COLOR_PRESSED);
        {
            const ScopedScale half(g, 0.5f);
            // Six pictures in turn, each for three counts of loopCounter_; a held button stands
            // still on the first.
            Race().DrawSeb(g, x, y - 1, RESRACE_CIRCLE_BUTTON, pressed ? 0 : loopCounter_ / 3 % 6);
        }
        DrawRetryDrivers(g, *this, x, y);
        if (offered) DrawRetryPrice(g, x, y, app::GetRetryCost());
    }
    if (offered) {
        // The last term is 0 or 1 and changes every four counts, which makes the balloon bob by a
        // pixel.
        Balloon("やり直す？", Balloon::COLOR_BLUE).Draw(g, x, y - 18 - loopCounter_ / 4 % 2);
        GameView::AddTouch(g, GameView::ID_RETRY, x - 20, y - 20, 40, 40, GameView::VALUE_DUMMY,
                           TouchOption::Create(TouchOption::FLAG_MAX_PRIORITY));
    } else {
        DrawRetryPayment(g, x, y, app::GetRetryCost(), useFrame);
    }
    app::DrawTopBar(g, Active(), -1, app::TOP_BAR_COMPACT);
}

void RaceForm::ProBottomBar() {
    constexpr int SLIDE_FRAMES = 5;
    constexpr int MIN_WIDTH = 240;
    const int room = std::max(GetViewWidth() - 2 * GameView::GetInstance().GetSideSoftWidth(), MIN_WIDTH);
    const int target = barMoveDir_ == BAR_DIR_RIGHT ? 0 : room - 2 * barMaxWidth;
    if (barState_ == BAR_STATE_START) {
        barState_ = BAR_STATE_MOVE;
        // The slide begins where the bar is now, so a change of direction halfway causes no jump.
        barStartPos_ = barMovePos_;
        barMoveFrame_ = 0;
        barMaxWidth = Race().seb[RESRACE_INFOBAR]->GetSprite(0, 0).W();
    }
    // A new slide falls through to here in the same call and is at frame 1 at once. Frames 1 to 5
    // are eased, and the sixth call ends the slide.
    if (barState_ == BAR_STATE_MOVE && ++barMoveFrame_ > SLIDE_FRAMES) barState_ = BAR_STATE_END;
    const bool sliding = barState_ == BAR_STATE_MOVE;
    // A bar at rest takes the target directly, so it follows a change of the view's width without
    // sliding.
    barMovePos_ = sliding ? Graph::Easing(barStartPos_, target, SLIDE_FRAMES, barMoveFrame_, 100) : target;
}

}  // namespace game
