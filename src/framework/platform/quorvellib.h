// The framework's own resource package, and the small animated widgets that are drawn from it.
#pragma once

#include "runtime/runtime.h"

namespace quorvel {

class Graphics;
class Image;
class ResourceManager;
class Seb;
class SoundBase;

namespace Quorvellib {

/// Null when the package could not be loaded.
inline Ref<ResourceManager> resource;

Array<Ref<Seb>> seb();
Array<Ref<Image>> img();
Array<Ref<SoundBase>> sound();

// ---- Images ----

inline constexpr int IMG_LANGUAGE_NAMES = 16;
inline constexpr int IMG_TOUCH_EFFECT = 25;
inline constexpr int IMG_REVIEW_WINDOW = 34;

// ---- Animations ----

inline constexpr int BUTTON_LANGUAGE = 0;
inline constexpr int CONNECTING_BG = 1;
inline constexpr int CONNECTING_ANIM = 2;
inline constexpr int BALLOON = 3;
inline constexpr int BUTTON_CANCEL = 4;
inline constexpr int RANKING = 5;
inline constexpr int LINKED = 6;
inline constexpr int UNLINKED = 7;
inline constexpr int SAFEAREA_BG = 8;
inline constexpr int IPHONEX = 9;
inline constexpr int SCREEN_CURSOR = 10;
inline constexpr int BUTTON_MIGRATION = 11;
inline constexpr int DATA_TRANSFER = 12;
inline constexpr int BUTTONS_SWITCH = 13;
inline constexpr int WINDOW = 14;
inline constexpr int PRIVACY_POLICY = 15;
inline constexpr int CURRENCY_POLICY = 16;
inline constexpr int AUTO_SAVE = 17;
inline constexpr int MOPSEL = 18;
inline constexpr int BUTTONS_PS4 = 19;
inline constexpr int EMOJI = 20;
inline constexpr int NEW = 21;
inline constexpr int STEAM_BG = 22;
inline constexpr int BUTTON_GAMEPAD = 23;
inline constexpr int SPLASH = 24;
inline constexpr int BUTTON_KEYBOARD = 25;
inline constexpr int BUTTON_REVIEW = 26;
inline constexpr int RIGHT_CLICK = 27;
inline constexpr int BUTTON_STORAGE_DELETE = 28;
inline constexpr int BUTTONS_XBOX = 29;
inline constexpr int REVIEW = 30;

// The layers of `SCREEN_CURSOR`.
inline constexpr int SCREEN_CURSOR_WINDOW = 0;
inline constexpr int SCREEN_CURSOR_FINGER = 1;
inline constexpr int SCREEN_CURSOR_MOPSEL = 2;
inline constexpr int SCREEN_CURSOR_MOPSEL_PS4 = 3;

// clang-format off
inline Ref<Seb> ButtonLanguage() { return seb()[BUTTON_LANGUAGE]; }
inline Ref<Seb> ConnectingBg() { return seb()[CONNECTING_BG]; }
inline Ref<Seb> ConnectingAnim() { return seb()[CONNECTING_ANIM]; }
inline Ref<Seb> Balloon() { return seb()[BALLOON]; }
inline Ref<Seb> ButtonCancel() { return seb()[BUTTON_CANCEL]; }
inline Ref<Seb> Ranking() { return seb()[RANKING]; }
inline Ref<Seb> Linked() { return seb()[LINKED]; }
inline Ref<Seb> Unlinked() { return seb()[UNLINKED]; }
inline Ref<Seb> SafeareaBg() { return seb()[SAFEAREA_BG]; }
inline Ref<Seb> IPhoneX() { return seb()[IPHONEX]; }
inline Ref<Seb> ScreenCursor() { return seb()[SCREEN_CURSOR]; }
inline Ref<Seb> ButtonMigration() { return seb()[BUTTON_MIGRATION]; }
inline Ref<Seb> DataTransfer() { return seb()[DATA_TRANSFER]; }
inline Ref<Seb> ButtonsSwitch() { return seb()[BUTTONS_SWITCH]; }
inline Ref<Seb> Window() { return seb()[WINDOW]; }
inline Ref<Seb> PrivacyPolicy() { return seb()[PRIVACY_POLICY]; }
inline Ref<Seb> CurrencyPolicy() { return seb()[CURRENCY_POLICY]; }
inline Ref<Seb> AutoSave() { return seb()[AUTO_SAVE]; }
inline Ref<Seb> Mopsel() { return seb()[MOPSEL]; }
inline Ref<Seb> ButtonsPs4() { return seb()[BUTTONS_PS4]; }
inline Ref<Seb> Emoji() { return seb()[EMOJI]; }
inline Ref<Seb> NewText() { return seb()[NEW]; }
inline Ref<Seb> SteamBg() { return seb()[STEAM_BG]; }
inline Ref<Seb> ButtonGamePad() { return seb()[BUTTON_GAMEPAD]; }
inline Ref<Seb> Splash() { return seb()[SPLASH]; }
inline Ref<Seb> ButtonKeyboard() { return seb()[BUTTON_KEYBOARD]; }
inline Ref<Seb> ButtonReview() { return seb()[BUTTON_REVIEW]; }
inline Ref<Seb> RightClick() { return seb()[RIGHT_CLICK]; }
inline Ref<Seb> ButtonStorageDelete() { return seb()[BUTTON_STORAGE_DELETE]; }
inline Ref<Seb> ButtonsXbox() { return seb()[BUTTONS_XBOX]; }
inline Ref<Seb> Review() { return seb()[REVIEW]; }
// clang-format on

// ---- Widgets. An `anchor` is made of the flags of `Graphics`. ----

/// The spinner, which turns by the clock: in the middle of the surface being drawn, or at a point.
void DrawConnectingAnim(Graphics& g, bool bg);
void DrawConnectingAnim(Graphics& g, int x, int y, bool bg);

/// A button that opens the privacy policy by itself.
void DrawPrivacyPolicy(Graphics& g, int x, int y, int anchor);
void DrawPrivacyPolicy(Graphics& g, int x, int y, int touchId, int anchor);

/// The same for the payment-law notice, which only some builds show. Style 0 has one line, the others two.
void DrawCurrencyPolicy(Graphics& g, int x, int y, int style, int anchor);
void DrawCurrencyPolicy(Graphics& g, int x, int y, int style, int touchId, int anchor);

void SetAutoSavePosition(int x, int y);
/// Turns a step with every call. `scaling` is for a context that draws in screen pixels.
void DrawAutoSaveAnim(Graphics& g, bool bg, bool scaling);

/// Drawing a button glyph tells the current form that the button is on show.
inline bool AutoCancelJoystick = true;

/// The glyph of a controller button. With `autoKeyReverse`, frames 0 and 1 stand for its OK and cancel buttons; with
/// `force`, a desktop build draws it even without a controller.
void DrawButtons(Graphics& g, int x, int y, int buttonFrame, int layer, bool autoKeyReverse, bool force = false);

void DrawNewText(Graphics& g, float x, float y, int frame, float scale);

/// A ripple that grows and fades over `maxFrame` frames, in screen pixels.
void DrawTouchEffect(Graphics& g, float x, float y, int frame, int maxFrame);

}  // namespace Quorvellib

}  // namespace quorvel
