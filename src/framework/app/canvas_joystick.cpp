// The canvas's controller state: the screen cursor and the overlay of button glyphs.

#include "framework/app/application.h"
#include "framework/app/canvas.h"
#include "framework/app/steam_input_manager.h"
#include "framework/app/top_form.h"
#include "framework/base/config.h"
#include "framework/base/graph.h"
#include "framework/platform/quorvellib.h"
#include "framework/render/graphics.h"
#include "framework/text/language.h"
#include "host/input.h"
#include "host/screen.h"

namespace quorvel {
namespace {

// The glyphs swell in the last draws of every cycle.
constexpr int PULSE_CYCLE = 192;
// The swollen draws are those where the counter stands at 168 to 191, so 24 of every 192.
constexpr int PULSE_START = 168;
constexpr float PULSE_SCALE = 1.1f;

bool IsDesktopStoreBuild() {
    return Config::APPLI_TYPE == Config::APPLITYPE_STEAM;
}

/// Without a controller, only the glyphs that the keyboard has a use for are shown.
bool HasKeyboardGlyph(int button, const String& rightSoftLabel) {
    if (button == Canvas::JOYSTICK_INDEX_X || button == Canvas::JOYSTICK_INDEX_Y) return true;
    // R counts just while the right soft label is exactly one of these three texts. The match is
    // literal, which is why the full-width and the half-width spelling of the menu label both have
    // to be listed.
    return button == Canvas::JOYSTICK_INDEX_R &&
           (rightSoftLabel == "戻る" || rightSoftLabel == "メニュー" || rightSoftLabel == "ﾒﾆｭｰ");
}

float ClampToScreen(float position, int length) {
    // The lower edge is tested first. With a limit of 10 and a length of 240, 3 becomes 10, 238
    // becomes 230 and 100 stays as it is.
    if (position < Canvas::SIDE_LIMIT) return Canvas::SIDE_LIMIT;
    return std::min(position, static_cast<float>(length - Canvas::SIDE_LIMIT));
}

void DrawScaled(Graphics& g, float scale, const std::function<void()>& draw) {
    // At a scale of exactly 1 no matrix is pushed, so nothing has to be popped either.
    if (scale == 1) return draw();
    g.PushMatrix(Matrix::Scale(scale, scale));
    // The pop runs even when the drawing throws. Without it the caller would go on with a matrix
    // too many on the stack.
    const Finally pop([&] { g.PopMatrix(); });
    draw();
}

}  // namespace

void Canvas::InitJoystick() {
    // The optional list doubles as the switch for the overlay: while it is empty of a value, the
    // glyph methods below return at once. Emplacing it again discards the glyphs registered so
    // far.
    if (Config::IsConsole() || Language::IsJoystickEmulation()) joystickButtonDraw_.emplace();
    SetJoystickKeyCode(host::key::KEYPAD_0, host::key::KEYPAD_0 + 4);
}

void Canvas::InitScreenCursor() {
    screenPointer_ = {};
    screenCursor_ = {};
    screenCursorPrev_ = {};
    screenCurosorClick_ = -1;
    screenCursorFrame_ = 0;
    screenCursorStopFrame_ = 0;
    screenCursorResumptionFrame_ = 0;
    screenCursorDrawFrame_ = 0;
}

void Canvas::ChangeControllerType() {
    // The index wraps, so after the last entry of the table comes the first: with three entries, 2
    // is followed by 0.
    controllerIndex_ = (controllerIndex_ + 1) % static_cast<int>(CONTROLLER_TABLE.size());
    joystickPointer_ = {};
}

bool Canvas::QueryJoystick() {
    if (!CheckInputGuard() && !InvalidJoystick) CheckJoystickGuard();
    return false;
}

std::optional<std::array<float, 3>> Canvas::GetJoystickPointer(bool enableAsobi) const {
    const float magnitude = joystickPointer_.back();
    // The last of the three values is the magnitude. With enableAsobi set, anything under the
    // threshold gives no pointer at all; a magnitude equal to the threshold still counts.
    return enableAsobi && magnitude < joystickPointerAsobi_ ? std::nullopt : std::optional(joystickPointer_);
}

int Canvas::GetJoystick2Keycode(int index) const {
    if (index == JOYSTICK_INDEX_ZR) return assignedKeyCodeZR_;
    return index == JOYSTICK_INDEX_ZL ? assignedKeyCodeZL_ : host::key::NONE;
}

void Canvas::SetJoystickKeyCode(int ZL, int ZR) {
    assignedKeyCodeZL_ = ZL;
    assignedKeyCodeZR_ = ZR;
}

void Canvas::SetScreenPointer(float x, float y) {
    // The pointer keeps the position as given, while the cursor gets it clamped to the screen, so
    // the two can differ near an edge.
    screenPointer_ = {x, y};
    SetScreenCursor(x, y);
}

void Canvas::SetScreenCursor(float x, float y) {
    screenCursor_ = {ClampToScreen(x, GetWidth()), ClampToScreen(y, GetHeight())};
}

void Canvas::JumpScreenCursor(float x, float y) {
    SetScreenCursor(x, y);
    screenCursorResumptionFrame_ = SCREENCURSOR_RESUME_MAX;
}

std::optional<std::array<float, 2>> Canvas::GetScreenCursor() const {
    return IsJoystick() ? std::nullopt : std::optional(screenCursor_);
}

void Canvas::DrawScreenCursor(Graphics& /*g*/) {
    // Nothing is painted here, but the counter is the clock of the glyph pulse.
    // DrawJoystickButtons reads it, so the pulse stands still when this is not called.
    screenCursorDrawFrame_ = (screenCursorDrawFrame_ + 1) % PULSE_CYCLE;
}

void Canvas::SetJoystickButtonDraw(int button, int x, int y, int registerID, int scale) {
    if (!joystickButtonDraw_) return;
    if (IsDesktopStoreBuild()) {
        // With no controller connected, a glyph that the keyboard cannot use is dropped before it
        // is registered.
        if (!SteamInputManager::HasController() && !HasKeyboardGlyph(button, GetSoftLabelR())) return;
        if (steamOffsetEnable_) {
            // This centres the application's area on the host's screen: with a screen 1920 wide
            // and an application 1280 wide, x moves by 320.
            x += (host::GetScreenWidth() - IApplication::GetWidth()) / 2;
            y += (host::GetScreenHeight() - IApplication::GetHeight()) / 2;
        }
    }
    for (ButtonGlyph& glyph : *joystickButtonDraw_) {
        // A glyph is identified by button and register id together, so the same button can be
        // shown at several places under different ids. A repeated call shows and moves the glyph
        // but keeps its life and scale.
        if (glyph.button != button || glyph.registerId != registerID) continue;
        glyph.shown = true;
        glyph.x = x;
        glyph.y = y;
        return;
    }
    joystickButtonDraw_->push_back({button, registerID, true, x, y, JOYSTICK_BUTTON_DRAWLIFE_MAX, scale});
    // This is reached for a newly registered glyph only, because a known one has returned from the
    // loop above. With no form on the stack the step is left out.
    if (const Ref<FormBase> top = TopFormOrNull()) top->SetAutoCancelJoystick(button);
}

void Canvas::ResetJoystickButtonDraw() {
    if (!joystickButtonDraw_) return;
    for (ButtonGlyph& glyph : *joystickButtonDraw_) {
        // The records stay in the list, so a later SetJoystickButtonDraw finds them and only has
        // to show them again.
        glyph.shown = false;
    }
}

void Canvas::RaiseJoystickButtonDraw() {
    if (!joystickButtonDraw_) return;
    for (ButtonGlyph& glyph : *joystickButtonDraw_) {
        // Hidden glyphs are raised too, and have their full life when they are next shown.
        glyph.life = JOYSTICK_BUTTON_DRAWLIFE_MAX;
    }
}

void Canvas::DrawJoystickButtons(Graphics& g) {
    constexpr float GLYPH_SCREEN_HEIGHT = 1080;  // What the glyphs are drawn for.
    if (!joystickButtonDraw_) return;
    float scale = screenCursorDrawFrame_ >= PULSE_START ? PULSE_SCALE : 1;
    if (IsDesktopStoreBuild()) {
        scale *= IApplication::GetCurrentApp().GetScaleRatio() / 100 * IApplication::BASE_SIZE / GLYPH_SCREEN_HEIGHT;
    }
    const auto drawGlyph = [&](const ButtonGlyph& glyph) {
        // The remaining life sets the strength of the additive blend on a scale of 0 to 255.
        g.SetRenderMode(Graphics::OP_ADD, Graph::Easing(0, 255, JOYSTICK_BUTTON_DRAWLIFE_MAX, glyph.life, 0));
        const Finally resetMode([&] { g.SetRenderMode(); });
        Quorvellib::DrawButtons(g, glyph.x, glyph.y, glyph.button, 0, true);
    };
    try {
        DrawScaled(g, scale, [&] {
            for (const ButtonGlyph& glyph : *joystickButtonDraw_) {
                // Two scales are nested here: the outer one holds the pulse and the screen size
                // for all glyphs, the inner one is the glyph's own percentage, so that 150 gives
                // 1.5.
                if (glyph.shown && glyph.life > 0) DrawScaled(g, glyph.scale / 100.0f, [&] { drawGlyph(glyph); });
            }
        });
    } catch (const Exception&) {
        // A hint is not worth the frame.
    }
}

}  // namespace quorvel
