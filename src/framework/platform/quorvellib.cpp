/*
 * Draws spinners, link buttons, controller glyphs and small effects with pictures taken from the
 * shared resource package, which must be loaded before anything here is drawn. The two spinners
 * keep their step in variables of this file, so all callers share one animation: the connecting
 * one follows the clock, the autosave one moves on with each call. Link buttons register their
 * touch area while they draw. Changes to the matrix, font or render mode are held by scope
 * objects, which undo them when the block ends.
 */
#include "framework/platform/quorvellib.h"

#include "framework/app/application.h"
#include "framework/app/canvas.h"
#include "framework/app/form_manager_base.h"
#include "framework/app/steam_input_manager.h"
#include "framework/app/surface_manager_base.h"
#include "framework/base/config.h"
#include "framework/base/graph.h"
#include "framework/base/jsystem.h"
#include "framework/platform/library_window.h"
#include "framework/render/resource_manager.h"
#include "framework/text/language.h"
#include "host/settings.h"

namespace quorvel::Quorvellib {
namespace {

using LibraryWindow::FontScope;
using LibraryWindow::MatrixScope;

constexpr int SPINNER_STEPS = 12;
// 360 / 12 gives 30 degrees a step; at 100 ms a step, a full turn takes 1.2 seconds.
constexpr int SPINNER_STEP_DEGREES = 360 / SPINNER_STEPS;
constexpr int64_t SPINNER_STEP_MILLIS = 100;
constexpr int64_t SPINNER_RESTART_MILLIS = 10'000;

constexpr int LINK_TOUCH_ID = 3;
constexpr int LINK_TOUCH_MARGIN = 10;
// Both links use LINK_TOUCH_ID unless told otherwise, so it is this value that tells which of them
// is pressed.
constexpr int VALUE_PRIVACY_POLICY = 310;
constexpr int VALUE_CURRENCY_POLICY = 561;

constexpr int AUTOSAVE_BACKDROP_SIDE = 61;
constexpr int AUTOSAVE_SPINNER_TOP = 37;

/// The one glyph that a desktop build shows without a controller.
constexpr int GLYPH_ALWAYS_SHOWN = 7;
constexpr int GLYPH_OK = 0;
constexpr int GLYPH_CANCEL = 1;
/// The left stick's four directions, and where their second pictures begin.
constexpr int GLYPH_STICK_FIRST = 16;
constexpr int GLYPH_STICK_LAST = 19;
constexpr int GLYPH_STICK_VARIANTS = 32;

constexpr int NEW_TEXT_FRAMES = 16;
constexpr int RIPPLE_SIDE = 80;
constexpr float RIPPLE_GROWTH = 1.5f;
constexpr int OPAQUE = 255;

// Starting from 0, the first draw takes the restart branch of AdvanceSpinner as soon as the clock
// reads more than 10,000 ms.
int64_t lastConnectingTime_ = 0;
int connectingFrame_ = 0;
int autosaveFrame_ = 0;
int autosaveX_ = 0;
int autosaveY_ = 0;

// Turns a percentage into a factor: 200 gives 2.
float GetScreenScale() {
    return IApplication::GetCurrentApp().GetScaleRatio(false) / 100;
}

void AdvanceSpinner() {
    const int64_t elapsed = JSystem::CurrentTimeMillis() - lastConnectingTime_;
    // After a long time without a draw the spinner starts again from step 0, rather than jumping
    // to wherever the elapsed time would put it.
    if (elapsed > SPINNER_RESTART_MILLIS) {
        lastConnectingTime_ += elapsed;
        connectingFrame_ = 0;
        return;
    }
    const int64_t steps = elapsed / SPINNER_STEP_MILLIS;
    // Kept within one turn, which draws the same step as the count it stands for.
    connectingFrame_ = static_cast<int>((connectingFrame_ + steps) % SPINNER_STEPS);
    // Only whole steps are booked, and the rest waits for the next draw: 250 ms give 2 steps and
    // leave 50 ms. Setting the time to now would lose that rest, and a spinner drawn every 16 ms
    // would never move.
    lastConnectingTime_ += steps * SPINNER_STEP_MILLIS;
}

void DrawSpinner(Graphics& g, float x, float y, int step) {
    const MatrixScope turned(g, Matrix::Rotate(step * SPINNER_STEP_DEGREES));
    ConnectingAnim()->Draw(g, x, y, 0, Seb::ALL_LAYERS);
}

/// A button that opens a web page when it is released. The frame after `frame` shows it pressed.
struct LinkButton {
    // Returns the button's place in drawing coordinates, without the origin or the touch margin,
    // so that a caller can put a label on it.
    Rect Draw(Graphics& g, int x, int y, int anchor) const {
        const auto [left, top] = Graphics::GetAnchorPosition(x, y, bounds.Width, bounds.Height, anchor);
        const Ref<SurfaceBase> surface = SurfaceManagerBase::CurrentSurface();
        picture->Draw(g, left, top, surface->CheckTouch(touchId, touchValue) ? frame + 1 : frame, Seb::ALL_LAYERS);

        // The handler runs after this button, a local of the drawing function, is gone, so it
        // carries its own copy of the url.
        const auto open = [url = url](TouchEvent& e) {
            if (e.type == TouchEvent::TYPE_UP) Canvas::OpenBrowser(url);
        };
        // Touch areas are given in surface coordinates, hence the added origin. The margin widens
        // the area on all four sides: a picture of 100 x 20 takes touches on 120 x 40.
        surface->AddTouchComponent(touchId, left + g.GetOriginX() - LINK_TOUCH_MARGIN,
                                   top + g.GetOriginY() - LINK_TOUCH_MARGIN, bounds.Width + 2 * LINK_TOUCH_MARGIN,
                                   bounds.Height + 2 * LINK_TOUCH_MARGIN, touchValue,
                                   TouchOption::Create(TouchOption::FLAG_SAME_ID)->OnTouchEvent(open));
        return {left, top, bounds.Width, bounds.Height};
    }

    Ref<Seb> picture;
    int frame;
    Rect bounds;
    int touchId;
    int touchValue;
    String url;
};

void DrawCurrencyLabel(Graphics& g, const Rect& button, int style) {
    const int middle = button.Y + button.Height / 2;
    if (style == 0) {
        const FontScope font(g, 8);
        g.DrawString("資金決済法に基づく表示", button.X + button.Width / 2, middle + 1, LibraryWindow::CENTERED,
                     Graphics::BLACK);
    } else {
        const FontScope font(g, 5);
        g.DrawString("資金決済法に", button.X + 4, middle - 3, Graphics::ANCHOR_MIDDLE, Graphics::BLACK);
        g.DrawString("基づく表示", button.X + 4, middle + 5, Graphics::ANCHOR_MIDDLE, Graphics::BLACK);
    }
}

// OK and cancel come from the canvas's key settings when autoKeyReverse is set. On layer 1 the
// stick's frames 16 to 19 move to 32 to 35, so 17 gives 17 - 16 + 32 = 33. Other frames pass
// unchanged.
int ChooseGlyph(int buttonFrame, int layer, bool autoKeyReverse) {
    if (autoKeyReverse && buttonFrame == GLYPH_OK) return Canvas::GetInstance().GetJoystickKeyOK();
    if (autoKeyReverse && buttonFrame == GLYPH_CANCEL) return Canvas::GetInstance().GetJoystickKeyCancel();
    if (layer == 1 && buttonFrame >= GLYPH_STICK_FIRST && buttonFrame <= GLYPH_STICK_LAST) {
        return buttonFrame - GLYPH_STICK_FIRST + GLYPH_STICK_VARIANTS;
    }
    return buttonFrame;
}

// Null for other controller types; DrawButtons then draws no picture but still tells the form.
Ref<Seb> GetGlyphSet() {
    switch (Canvas::GetInstance().joystickButtonType_) {
        case Canvas::JOYSTICK_BUTTON_SWITCH:
            return ButtonsSwitch();
        case Canvas::JOYSTICK_BUTTON_PS4:
            return ButtonsPs4();
        case Canvas::JOYSTICK_BUTTON_XBOX:
            return ButtonsXbox();
        default:
            return nullptr;
    }
}

}  // namespace

Array<Ref<Seb>> seb() {
    return resource->seb;
}

Array<Ref<Image>> img() {
    return resource->img;
}

Array<Ref<SoundBase>> sound() {
    return resource->sound;
}

void DrawConnectingAnim(Graphics& g, bool bg) {
    const Ref<SurfaceBase> surface = SurfaceManagerBase::CurrentSurface();
    DrawConnectingAnim(g, surface->GetGameWidth() / 2, surface->GetGameHeight() / 2, bg);
}

void DrawConnectingAnim(Graphics& g, int x, int y, bool bg) {
    // Since this goes by the clock, several spinners drawn in one frame do not turn any faster.
    AdvanceSpinner();
    if (bg) ConnectingBg()->Draw(g, x, y);
    DrawSpinner(g, x, y, connectingFrame_);
}

void DrawPrivacyPolicy(Graphics& g, int x, int y, int anchor) {
    DrawPrivacyPolicy(g, x, y, LINK_TOUCH_ID, anchor);
}

// touchId stands before anchor here and in DrawCurrencyPolicy. Both are plain ints, so a call that
// swaps them still compiles.
void DrawPrivacyPolicy(Graphics& g, int x, int y, int touchId, int anchor) {
    const String site = host::settings::GetString("endpoints.policy", "https://policy.torvane.invalid");
    const LinkButton button{.picture = PrivacyPolicy(),
                            .frame = 0,
                            .bounds = PrivacyPolicy()->GetBRect(),
                            .touchId = touchId,
                            .touchValue = VALUE_PRIVACY_POLICY,
                            .url = Concat(site, "/priv.html?pid=", Config::PID)};
    button.Draw(g, x, y, anchor);
}

void DrawCurrencyPolicy(Graphics& g, int x, int y, int style, int anchor) {
    DrawCurrencyPolicy(g, x, y, style, LINK_TOUCH_ID, anchor);
}

void DrawCurrencyPolicy(Graphics& g, int x, int y, int style, int touchId, int anchor) {
    const bool required = Config::APPLI_TYPE == Config::APPLITYPE_IPHONE && Language::Japanese();
    // Outside the Japanese iPhone build the button appears in the editor and in debug builds only;
    // elsewhere neither picture nor touch area is made.
    if (!required && !Config::TESSEL_EDITOR && !Config::DEBUG) return;
    const String site = host::settings::GetString("endpoints.portal", "https://www.torvane.invalid");
    // Each style owns two frames, normal and pressed: style 1 uses frame 2, and LinkButton adds 1
    // for the pressed picture, 3.
    const LinkButton button{.picture = CurrencyPolicy(),
                            .frame = 2 * style,
                            .bounds = CurrencyPolicy()->GetBRect(2 * style),
                            .touchId = touchId,
                            .touchValue = VALUE_CURRENCY_POLICY,
                            .url = Concat(site, "/iphone/settlement/app_gm", Config::PID, "_settlement.html")};
    // The button is drawn while the arguments are worked out, so the label lands on top of it.
    DrawCurrencyLabel(g, button.Draw(g, x, y, anchor), style);
}

// The place holds until it is set again, and is given unscaled: DrawAutoSaveAnim multiplies it by
// its own scale.
void SetAutoSavePosition(int x, int y) {
    autosaveX_ = x;
    autosaveY_ = y;
}

void DrawAutoSaveAnim(Graphics& g, bool bg, bool scaling) {
    const float scale = scaling ? GetScreenScale() : 1;
    // The matrix takes care of sizes, while positions are multiplied by scale by hand below. A new
    // element here needs both.
    const MatrixScope scaled(g, scale);
    autosaveFrame_ = (autosaveFrame_ + 1) % SPINNER_STEPS;
    if (bg) {
        // 61 / 2 is 30 in whole numbers, so the backdrop runs 30 pixels to either side of the
        // middle one.
        g.FillRect(scale * (autosaveX_ - AUTOSAVE_BACKDROP_SIDE / 2), scale * autosaveY_, AUTOSAVE_BACKDROP_SIDE,
                   AUTOSAVE_BACKDROP_SIDE, Graphics::GetColorOfRGB(0, 0, 0, LibraryWindow::SHADE_HALF));
    }
    {
        // The inner block ends the half size before the AutoSave picture is drawn.
        const MatrixScope halved(g, 0.5f);
        DrawSpinner(g, scale * autosaveX_, scale * (autosaveY_ + AUTOSAVE_SPINNER_TOP), autosaveFrame_);
    }
    AutoSave()->Draw(g, scale * autosaveX_, scale * autosaveY_, 0, Seb::ALL_LAYERS);
}

void DrawButtons(Graphics& g, int x, int y, int buttonFrame, int layer, bool autoKeyReverse, bool force) {
    const bool noController = Config::APPLI_TYPE == Config::APPLITYPE_STEAM && !SteamInputManager::HasController();
    // The test looks at the frame asked for, before ChooseGlyph changes it. Leaving here also
    // keeps the form from being told of a button that is not on show.
    if (noController && buttonFrame != GLYPH_ALWAYS_SHOWN && !force) return;

    const int glyph = ChooseGlyph(buttonFrame, layer, autoKeyReverse);
    if (const Ref<Seb> glyphs = GetGlyphSet()) glyphs->Draw(g, x, y, glyph, 0);

    const Ref<FormManagerBase> forms = FormManagerBase::GetInstance();
    if (!AutoCancelJoystick || !forms) return;
    // The form gets the glyph as chosen, not buttonFrame, so a reversed OK or cancel is reported
    // as the button the player sees.
    if (const Ref<FormBase> form = forms->GetCurrentForm()) form->SetAutoCancelJoystick(glyph);
}

void DrawNewText(Graphics& g, float x, float y, int frame, float scale) {
    // The optional keeps the scaling alive to the end of the function, and sets no matrix at all
    // when scale is 1.
    std::optional<MatrixScope> scaled;
    if (scale != 1) scaled.emplace(g, scale);
    NewText()->Draw(g, x, y, frame % NEW_TEXT_FRAMES, Seb::ALL_LAYERS);
}

void DrawTouchEffect(Graphics& g, float x, float y, int frame, int maxFrame) {
    // Keeps the easing's length at 1 or more, even for a maxFrame of 0.
    const int length = std::max(maxFrame, 1);
    const int alpha = Graph::Easing(OPAQUE, 0, length, frame, 0);
    if (alpha <= 0) return;
    const float growth =
        Graph::Easing(1.0f, RIPPLE_GROWTH, static_cast<float>(length), static_cast<float>(frame), 0.0f);
    // With a screen scale of 2 and full growth the side is 2 * 1.5 * 80 = 240, and the image
    // starts 120 left of and above the point, so the ripple grows from its middle.
    const float side = GetScreenScale() * growth * RIPPLE_SIDE;

    g.SetRenderMode(Graphics::OP_ADD, alpha, OPAQUE - alpha);
    // Puts the render mode back on leaving; otherwise whatever is drawn next would be added to the
    // picture too.
    const Finally restore([&] { g.SetRenderMode(); });
    g.DrawScaledImage(img()[IMG_TOUCH_EFFECT], x - side / 2, y - side / 2, side, side, 0, 0, RIPPLE_SIDE, RIPPLE_SIDE);
}

}  // namespace quorvel::Quorvellib
