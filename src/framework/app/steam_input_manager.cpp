/*
 * Draws the on-screen buttons of the desktop platform and handles their touches. Each public draw
 * function first decides whether its button applies, then builds a touch option around a handler
 * and goes through DrawScreenButton, which paints the picture and registers its area through the
 * caller's delegate. The review button also depends on a state that its handler saves, so it
 * disappears once it has been followed. The rest resets a control's state and prepares glyph
 * images.
 */
#include "framework/app/steam_input_manager.h"

#include "framework/app/application.h"
#include "framework/app/canvas.h"
#include "framework/app/form_manager_base.h"
#include "framework/app/joystick.h"
#include "framework/app/surface_manager_base.h"
#include "framework/base/config.h"
#include "framework/base/jsystem.h"
#include "framework/io/player_prefs.h"
#include "framework/platform/quorvellib.h"
#include "framework/platform/trophy_management_form.h"
#include "framework/render/graphics.h"
#include "framework/render/image.h"
#include "framework/render/seb.h"
#include "framework/text/language.h"
#include "host/settings.h"

namespace quorvel::SteamInputManager {
namespace {

// The touch values of the three buttons.
constexpr int VALUE_SETTINGS = 20211130;
constexpr int VALUE_KEYBOARD = 20220329;
constexpr int VALUE_REVIEW = 20220418;

constexpr float SMALL_BUTTON_SCALE = 0.5f;
constexpr int SMALL_BUTTON_MARGIN = 15;

// Here x and y place the picture's origin, not its corner: the sprite's own offset is added when
// the touch area is worked out.
struct ScreenButton {
    Ref<Seb> picture;
    int x;
    int y;
    float scale;
    int id;
    int value;
    Ref<TouchOption> option;
};

bool IsDesktop() {
    return Config::Platform() == Platforms::x86;
}

/// The picture's offset and size at a scale.
Rect GetScaledRect(Seb& picture, float scale) {
    // The offset scales along with the size: a sprite at -40 that is 80 wide gives -20 and 40 at a
    // scale of 0.5.
    const Sprite sprite = picture.GetSprite(0, 0);
    const auto scaled = [&](int length) { return ToInt(static_cast<float>(length) * scale); };
    return {scaled(sprite.X()), scaled(sprite.Y()), scaled(sprite.W()), scaled(sprite.H())};
}

void DrawScreenButton(Graphics& g, const ScreenButton& button, const AddTouchDelegate& addTouch) {
    constexpr float PRESSED_SCALE = 1.1f;
    constexpr int PRESSED_TINT = Graphics::GetColorOfRGB(255, 255, 255, 128);

    g.PushOrigin(0, 0);
    const Finally popOrigin([&] { g.PopOrigin(); });
    {
        // The pressed look is found by id and value, so these must be the same pair that addTouch
        // receives below.
        const bool pressed = SurfaceManagerBase::CurrentSurface()->CheckTouch(button.id, button.value);
        const float scale = pressed ? button.scale * PRESSED_SCALE : button.scale;
        g.PushBlendMode();
        g.PushMatrix(Matrix::Scale(scale, scale));
        // Runs at the end of the inner block, undoing the pushes in reverse order before the touch
        // area is registered.
        const Finally restore([&] {
            g.PopMatrix();
            g.PopBlendMode();
        });
        if (pressed) g.SetBlendMode(Graphics::BLEND_COLOR, PRESSED_TINT);
        button.picture->Draw(g, button.x, button.y);
    }
    // Uses the resting scale, not the pressed one, so the area does not grow by a tenth under the
    // finger.
    const Rect area = GetScaledRect(*button.picture, button.scale);
    addTouch(g, button.id, button.x + area.X, button.y + area.Y, area.Width, area.Height, button.value, button.option);
}

Ref<TouchOption> MakeOption(int flag, int margin, TouchOption::OnTouchEventDelegate handler) {
    return TouchOption::Create(flag)->Margin(margin, margin, margin, margin)->OnTouchEvent(std::move(handler));
}

/// In a debug build, a long press opens the trophy form.
void OnHold(TouchEvent& e) {
    constexpr int64_t HOLD_MILLIS = 3000;
    if (!Config::DEBUG) return;
    const int64_t now = JSystem::CurrentTimeMillis();
    // Entering starts the clock, and the events that follow while the finger stays compare against
    // it.
    if (e.type == TouchEvent::TYPE_ENTER) downButtonTime_ = now;
    if (e.type == TouchEvent::TYPE_ON && now - downButtonTime_ > HOLD_MILLIS) {
        FormManagerBase::GetInstance()->Push(Make<TrophyManagementForm>());
        // Restarting the clock makes a finger that stays down wait another three seconds, instead
        // of pushing a form with each further event.
        downButtonTime_ = now;
    }
}

void OnKeyboardButton(TouchEvent& e) {
    // The hold check needs the enter and on events, so it comes before the test that drops
    // everything but clicks.
    OnHold(e);
    if (e.type != TouchEvent::TYPE_CLICK) return;
    const String portal = host::settings::GetString("endpoints.portal", "https://www.torvane.invalid");
    Canvas::OpenBrowser(Concat(portal, "/xbox/?_lh=", Language::GetLanguageCode(), "#controlmap"));
}

void OnReviewButton(TouchEvent& e) {
    if (e.type != TouchEvent::TYPE_CLICK) return;
    // The variable hides the button from the next draw on, and the saved preference hides it in
    // later runs.
    steamThanksState_ = THANKS_GIVEN;
    PlayerPrefs::SetInt(PREF_THANKS, THANKS_GIVEN);
    PlayerPrefs::Save();
    const String store = host::settings::GetString("endpoints.desktop_store", "https://store.torvane.invalid");
    Canvas::OpenBrowser(Concat(store, "/app/", Config::MAINPRODUCT_ID));
}

}  // namespace

// Puts the control at rest. A pulse that nobody took through Pulse before this call is lost.
void Button::Update() {
    pulse_ = false;
    X = 0;
    Y = 0;
    State = false;
}

void Button::CreateVisibility(Image& img) {
    constexpr float LIGHT = 0.9f;
    const Array<ColorF> pixels = img.GetPixels(0, 0, img.Width(), img.Height());
    for (ColorF& pixel : pixels) {
        if (pixel.a <= 0) continue;
        // One visible pixel with a channel under 0.9 ends the work before anything is written
        // back. Otherwise a grey of 0.95 turns into 0.05 with its alpha kept. A second call on a
        // glyph turned dark stops here too, so it does not turn light again.
        if (std::min({pixel.r, pixel.g, pixel.b}) < LIGHT) return;
        pixel = {1 - pixel.r, 1 - pixel.g, 1 - pixel.b, pixel.a};
    }
    img.SetPixels(0, 0, img.Width(), img.Height(), pixels);
    img.Apply();
}

Ref<Image> GetMouseButtonImage(int /*button*/) {
    const Ref<Seb> glyph = Quorvellib::RightClick();
    return glyph->GetImage(glyph->GetSprite(0, 0).TexId());
}

void DrawButton(Graphics& g, int x, int y, int id, const AddTouchDelegate& addTouch) {
    constexpr int GLYPH_OFFSET = 14;
    constexpr int GLYPH_REGISTER_ID = 24;
    if (!IsDesktop()) return;
    const Ref<TouchOption> option = MakeOption(0, SMALL_BUTTON_MARGIN, OnHold);
    DrawScreenButton(g, {Quorvellib::ButtonGamePad(), x, y, SMALL_BUTTON_SCALE, id, VALUE_SETTINGS, option}, addTouch);

    const float ratio = IApplication::GetCurrentApp().GetScaleRatio();
    const auto toScreen = [&](int position) {
        // Shifts the glyph up and left of the button, then converts to screen pixels: at a ratio
        // of 50, position 114 gives (114 - 14) * 50 / 100 = 50.
        return ToInt(static_cast<float>(position - GLYPH_OFFSET) * ratio / 100);
    };
    Canvas::GetInstance().SetJoystickButtonDraw(Canvas::JOYSTICK_INDEX_ZL, toScreen(x), toScreen(y), GLYPH_REGISTER_ID,
                                                100);
}

void DrawKeyboardButton(Graphics& g, int x, int y, int id, const AddTouchDelegate& addTouch) {
    if (!IsDesktop() || Config::IsXboxConsole()) return;
    const Ref<TouchOption> option = MakeOption(0, SMALL_BUTTON_MARGIN, OnKeyboardButton);
    DrawScreenButton(g, {Quorvellib::ButtonKeyboard(), x, y, SMALL_BUTTON_SCALE, id, VALUE_KEYBOARD, option}, addTouch);
}

void DrawReviewButton(Graphics& g, int x, int y, float scale, int anchor, int id, const AddTouchDelegate& addTouch,
                      int button) {
    constexpr float PICTURE_SCALE = 0.15f;
    constexpr int MARGIN = 5;
    constexpr int GLYPH_SCALE = 67;

    if (!IsDesktop() || Config::IsXbox()) return;
    // The preference is read only while the state is unread, so later draws do not go back to the
    // store of preferences. A missing entry counts as not given.
    if (steamThanksState_ == THANKS_UNREAD) steamThanksState_ = PlayerPrefs::GetInt(PREF_THANKS, THANKS_NOT_GIVEN);
    if (steamThanksState_ == THANKS_GIVEN) return;

    const Ref<Seb> picture = Quorvellib::ButtonReview();
    const Rect area = GetScaledRect(*picture, scale * PICTURE_SCALE);
    // Moves the position from the anchored edge by half the scaled size: with a picture 60 wide, a
    // left anchor at 100 gives 130 and a right one gives 70. Without a flag for an axis, that
    // coordinate stays as it is.
    if (anchor & Graphics::ANCHOR_LEFT) x += area.Width / 2;
    if (anchor & Graphics::ANCHOR_RIGHT) x -= area.Width / 2;
    if (anchor & Graphics::ANCHOR_TOP) y += area.Height / 2;
    if (anchor & Graphics::ANCHOR_BOTTOM) y -= area.Height / 2;

    const Ref<TouchOption> option =
        MakeOption(TouchOption::FLAG_MAX_PRIORITY, MARGIN, OnReviewButton)->Button(button, 0, 0, 0, GLYPH_SCALE);
    DrawScreenButton(g, {picture, x, y, scale * PICTURE_SCALE, id, VALUE_REVIEW, option}, addTouch);
    if (!Config::FRAMEWORK) {
        // The glyph goes to the top right corner of the touch area.
        Joystick::ShowButton(g, static_cast<Joystick::Buttons>(button), x + area.X + area.Width, y + area.Y,
                             GLYPH_SCALE);
    }
}

void DrawReviewButton(Graphics& g, int x, int y, int anchor, int id, const AddTouchDelegate& addTouch, int button) {
    DrawReviewButton(g, x, y, 1.0f, anchor, id, addTouch, button);
}

}  // namespace quorvel::SteamInputManager
