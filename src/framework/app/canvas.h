// Canvas: the one display-and-input object: soft labels, keys, pointers, joystick hints and links.
#pragma once

#include <array>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <span>
#include <vector>

#include "framework/app/editor_pad.h"
#include "framework/app/keys.h"
#include "framework/app/motion_event.h"
#include "framework/render/canvas_paint.h"
#include "host/draw_types.h"
#include "runtime/runtime.h"

namespace host {
struct Touch;
}

namespace quorvel {

class AdMobView;
class FormBase;
class IApplication;
class KeyEvent;
class Keypad;
class MouseInput;
class SurfaceBase;
class SurfaceManagerBase;

/// Used on the UI thread, unless an operation says otherwise.
class Canvas : public Object, public CanvasPaint, public KeyConstants {
public:
    static constexpr int SOFT_KEY_1 = 0;
    static constexpr int SOFT_KEY_2 = 1;
    static constexpr int SOFT_KEY_3 = 2;
    static constexpr int SOFT_KEY_4 = 3;

    static constexpr int TIMER_EXPIRED_EVENT = 0;
    static constexpr int RESUME_VM_EVENT = 1;
    static constexpr int KEY_RELEASED_EVENT = 2;
    static constexpr int KEY_PRESSED_EVENT = 3;

    // The sets of button glyphs.
    static constexpr int JOYSTICK_BUTTON_OFF = 0;
    static constexpr int JOYSTICK_BUTTON_SWITCH = 1;
    static constexpr int JOYSTICK_BUTTON_PS4 = 2;
    static constexpr int JOYSTICK_BUTTON_XBOX = 3;
    static constexpr int JOYSTICK_BUTTON_MAX = 4;
    static constexpr int JOYSTICK_BUTTON_DRAWLIFE_MAX = 4;

    static constexpr int CONTROLLER_TYPE_JOYSTICK = 0;
    static constexpr int CONTROLLER_TYPE_REMOTECONTROLLER = 1;
    static constexpr int CONTROLLER_TYPE_SCREENCURSOR = 2;
    static constexpr int CONTROLLER_TYPE_MAX = 3;
    static constexpr std::array CONTROLLER_TABLE = {CONTROLLER_TYPE_JOYSTICK, CONTROLLER_TYPE_SCREENCURSOR};
    static constexpr std::array CONTROLLER_TYPE_NAMES = {"JoyStick", "RemoteController", "ScreenCusror"};

    static constexpr int SCREENCURSOR_SPEED = 16;
    static constexpr int SCREENCURSOR_HIDE_COUNT = 100;
    static constexpr int SCREENCURSOR_RESUME_MAX = 12;
    static constexpr int SIDE_LIMIT = 8;

    enum class InputDevices { Unknown = 0, Touch = 1, Keyboard = 2, Mouse = 3, Joystick = 4 };

    /// Use `GetInstance`, which also sets the canvas up.
    Canvas();
    static Canvas& GetInstance() { return instance_ ? *instance_ : *GetInstance(true); }
    static Ref<Canvas> GetInstance(bool make);

    const Ref<SurfaceManagerBase>& GetSurfaceManager() const { return surfaceManager_; }
    /// Until there is one, motion and key events go nowhere.
    void SetSurfaceManager(Ref<SurfaceManagerBase> manager) { surfaceManager_ = std::move(manager); }
    /// The bottom surface, which is the game view; null without surfaces.
    Ref<SurfaceBase> GetFirstSurface() const;

    // Soft labels.

    /// Requests all four; they show after the next `UpdateSoftLabel`.
    void SetSoftLabel(const String& sk1, const String& sk2, const String& sk3, const String& sk4);
    /// Requests one, and shows all at once.
    void SetSoftLabel(int type, const String& label);
    void UpdateSoftLabel() { showSoftLabel_ = softLabel_; }
    String GetSoftLabel(int id) const { return At(showSoftLabel_, id); }
    String GetSoftLabelL() const { return GetSoftLabel(SOFT_KEY_1); }
    String GetSoftLabelR() const { return GetSoftLabel(SOFT_KEY_2); }

    // The back and menu keys press the soft key that shows a registered label, in any letter case.
    void RegistBackSoftLabel(const String& label);
    void RegistMenuSoftLabel(const String& label);
    void UnregistBackSoftLabel(const String& label);
    void UnregistMenuSoftLabel(const String& label);
    /// `KEY_SOFT1`, `KEY_SOFT2` or `KEY_NONE`.
    int GetShowBackSoftKey() const;
    int GetShowMenuSoftKey() const;

    // The display, in screen pixels.

    int GetWidth() const;
    int GetHeight() const;
    int GetWidth2() const { return GetWidth(); }
    int GetHeight2() const { return GetHeight(); }
    /// Forces the height that `GetHeight` reports into this proportion to the width.
    void SetAspectRatio(int width, int height);
    void SetAspectRatio() { aspectRatio_ = NATIVE_ASPECT; }
    bool IsFullscreen() const;
    /// Ignored during a screen capture.
    void Fullscreen(bool enable);
    int GetStatusBarPosition() const;
    int GetStatusBarHeight() const;
    bool IsGetStatusBarHeight() const { return true; }
    bool IsGetStatusBarPosition() const { return statusBarPosition_ != -1; }
    int GetBackColor() const { return background_; }
    void SetBackColor(int c) { background_ = c; }
    void SetBackground(int c) { background_ = c; }
    /// Whether the screen is anti-aliased, which the host's never is.
    bool IsLinearFilterEnable() const { return false; }
    /// The device's blocking text input.
    String ImeOnBlock(const String& text, int displayMode, int inputMode);

    // What older devices needed, and this one does not.
    void SetLinearFilterEnable(bool /*enable*/) {}
    void Update() {}
    void RemoveView() {}
    void LockAndUnlock() {}
    void Paint(Graphics& /*g*/) {}
    void SetDisplayCurrent(IApplication& /*app*/) {}
    int GetSyncMillSecound(int /*framerate*/) const { return 0; }
    static void BackLight(bool /*on*/) {}

    // The banner.

    /// Brings the banner in line with the configuration; true when it queued a creation or removal. Any thread.
    bool UpdateAdMobView();
    const Ref<AdMobView>& GetAdMobView() const { return admobView_; }
    void RemoveAdMobView();

    // Overlays of a debug build.

    void DrawDebugInfo(Graphics& g);
    void DrawDebugForm(Graphics& g);
    static void DrawStringBG(Graphics& g, const String& text, int x, int y, int fontSize, int textColor, int bgColor,
                             int anchor);

    // Key checks. They read the current keypad, and are false while an input guard is active.

    /// Fixes the key state of this step from keyboard, wheel and injected keys. Any thread.
    void DecideKeyState();
    bool CheckKeyState(int key);
    /// Newly pressed. It takes the pulse, so a second check in the same step is false.
    bool CheckKeyPulse(int key);
    /// The same without taking it.
    bool GetKeyPulse(int key);
    bool CheckKeyRepeat(int key) { return CheckKeyRepeat(key, defaultKeyRepeatInterval_); }
    bool CheckKeyRepeat(int key, int interval);
    bool CheckKeyDouble(int key) { return CheckKeyDouble(key, defaultKeyDoubleInterval_); }
    bool CheckKeyDouble(int key, int interval);
    int GetKeyState() const;
    /// The keys held now, before the next decision.
    int GetKeypadState() const;
    bool CheckPhysicalKey() const;

    int GetKeyRepeatInterval() const { return defaultKeyRepeatInterval_; }
    void SetKeyRepeatInterval(int frame) { defaultKeyRepeatInterval_ = frame; }
    int GetKeyDoubleInterval() const { return defaultKeyDoubleInterval_; }
    void SetKeyDoubleInterval(int frame) { defaultKeyDoubleInterval_ = frame; }
    /// The keyboard no longer presses these keys.
    void SetDisableKeyBits(int keyBits) { disableKeyBits_ = keyBits; }
    bool HasKeyboard() const { return pressKeyboardCount_ > 0; }
    bool IsMessageSkip() const { return false; }
    static bool IsJoystickEnable() { return false; }
    /// The key id of a host key code, or -1.
    static int GetKeyID(int keyCode);
    /// The control behind a gamepad code, or -1.
    static int GetJoystickIndex(int key);

    // Key injection, into the focus keypad. `KEY_NONE` is ignored.

    /// Holds the key; without `pulse` it does not count as newly pressed.
    void KeyDown(int key, bool pulse);
    void KeyUp(int key);
    /// A press for the next step alone.
    void KeyClick(int key);
    /// A pulse that the checks of this very step see.
    void KeyClickImmediate(int key);
    void BeginPhysicalInput() { beginPhysicalInput_ = true; }
    void EndPhysicalInput() { beginPhysicalInput_ = false; }

    /// A row of the key table went down or up. Without `keypads` it goes to the canvas's own. True when handled.
    bool OnKeyDown(int keyCode, const KeyEvent& evt, std::span<const Ref<Keypad>> keypads = {});
    bool OnKeyUp(int keyCode, const KeyEvent& evt, std::span<const Ref<Keypad>> keypads = {});

    /// Where presses go: the keypad of the foremost modal component, else the canvas's own.
    Ref<Keypad> GetFocusKeypad() const;
    /// What checks read: a modal component's keypad while it updates, else the canvas's own.
    Ref<Keypad> CurrentKeypad() const { return currentKeypad_ ? currentKeypad_ : keypad_; }
    void SetCurrentKeypad(Ref<Keypad> keypad) { currentKeypad_ = std::move(keypad); }
    /// Forgets all keys, and ignores touches until every finger is up. Any thread.
    void ClearKeyBuffer();

    // Input guards.

    /// For at most 10 seconds; a longer guard is dropped.
    void SetInputGuard(int64_t ms);
    /// While the form is on top.
    void SetInputGuard(const Ref<FormBase>& form, bool guard);
    /// Until no key is held.
    void SetInputGuardKey() { inputGuardAnyKey_ = true; }
    void SetInputGuardJoystick() { inputGuardJoystick_ = true; }
    bool CheckInputGuard();
    bool CheckJoystickGuard();

    // Pointers.

    /// Turns the host's touches into motion events.
    void OnInputUpdate();
    /// False in the first frames, and after `ClearKeyBuffer` until every finger is up.
    bool AcceptsTouches() const;
    /// Offers the event to every surface, the last first.
    bool OnTouchEvent(const MotionEvent& evt);
    bool OnTrackballEvent(const MotionEvent& evt);
    void AddTouchEffect(float x, float y);
    void DrawTouchEffect(Graphics& g);
    /// Whether the first surface holds the screen point.
    bool CheckInGameView(float x, float y) const;
    /// A finger's place in screen pixels, y downwards.
    host::Vector2 GetTouchPosition(const host::Touch& touch) const;
    /// Notes a press of `device` at a screen point, for `GetCurrentInputDevice` of the next step.
    void NotePointer(InputDevices device, host::Vector2 position);

    bool IsFingerTouch() const;
    bool IsAnyInput() const;
    bool IsPointingDevice() const;
    InputDevices GetCurrentInputDevice() const { return lastInputDevice_; }
    void SetCurrentInputDevice(InputDevices device) { lastInputDeviceWork_ = device; }

    /// `SurfaceBase::WHEELMODE_KEYS` or `WHEELMODE_ZOOM`. Over a form that `IsPinchable` the wheel arrives as fingers.
    int GetMouseWheelMode() const;

    // The editor's aids on the right mouse button.

    bool IsGameSkip() const;
    bool IsTimeSkip() const;
    /// The game clock when the time skip started.
    int64_t GetTimeSkipBeginTime() const;
    /// The next key decision captures the screen.
    void CaptureStart();

    // The controller. No joystick is read on this device: the queries only keep the guards up to date.

    void ChangeControllerType();
    bool IsJoystick() const { return GetControllerType() == CONTROLLER_TYPE_JOYSTICK; }
    bool IsRemocon() const { return GetControllerType() == CONTROLLER_TYPE_REMOTECONTROLLER; }
    bool IsScreenCursor() const { return GetControllerType() == CONTROLLER_TYPE_SCREENCURSOR; }
    bool IsPointingMode() const { return !IsJoystick(); }

    bool GetJoystickPress(int /*index*/) { return QueryJoystick(); }
    bool GetJoystickDown(int /*index*/) { return QueryJoystick(); }
    bool GetJoystickUp(int /*index*/) { return QueryJoystick(); }
    bool GetJoystickHoldDown(int /*index*/, int /*frame*/) { return QueryJoystick(); }
    bool GetJoystickAnalogPress(int /*index*/, bool /*asobi*/) { return QueryJoystick(); }
    int GetJoystickPressCount(int /*index*/) const { return 0; }
    float GetJoystickAnalog(int /*index*/, bool /*asobi*/) const { return 0; }
    /// x, y and magnitude; with `enableAsobi`, nothing inside the dead zone.
    std::optional<std::array<float, 3>> GetJoystickPointer(bool enableAsobi) const;
    void SetJoystickAsobi(float asobi) { joystickPointerAsobi_ = asobi; }
    /// Puts OK on B and cancel on A.
    void SetJoystickKeyReverse(bool r) { joystickKeyReverse_ = r; }
    int GetJoystickKeyOK() const { return joystickKeyReverse_ ? JOYSTICK_INDEX_B : JOYSTICK_INDEX_A; }
    int GetJoystickKeyCancel() const { return joystickKeyReverse_ ? JOYSTICK_INDEX_A : JOYSTICK_INDEX_B; }
    /// The host key that ZL or ZR stands for; 0 for any other control.
    int GetJoystick2Keycode(int index) const;
    void SetJoystickKeyCode(int ZL, int ZR);

    void SetScreenPointer(float x, float y);
    /// Keeps the cursor `SIDE_LIMIT` pixels inside the screen.
    void SetScreenCursor(float x, float y);
    void JumpScreenCursor(float x, float y);
    /// Nothing in joystick mode.
    std::optional<std::array<float, 2>> GetScreenCursor() const;
    /// Only counts the draws, by which the button glyphs pulse.
    void DrawScreenCursor(Graphics& g);

    /// Registers a glyph, in screen pixels, for the overlay of this draw.
    void SetJoystickButtonDraw(int button, int x, int y, int registerID, int scale);
    void ResetJoystickButtonDraw();
    void RaiseJoystickButtonDraw();
    void DrawJoystickButtons(Graphics& g);
    int GetJoystickButtonType() const { return joystickButtonType_; }
    void ChangeJoystickButtonType() { joystickButtonType_ = (joystickButtonType_ + 1) % JOYSTICK_BUTTON_MAX; }
    /// Whether a desktop build moves glyphs into the centred application area.
    bool IsSteamOffsetEnable() const { return steamOffsetEnable_; }
    void SetSteamOffsetEnable(bool enable) { steamOffsetEnable_ = enable; }

    // Links and vibration. Any thread.

    /// Tags the link with the language and turns a store link into a web page; false when it could not be opened.
    static bool OpenBrowser(const String& url);
    static bool JumpReview();
    // There is no store to jump to, nor an updater.
    static bool JumpStore(int64_t /*ID*/) { return false; }
    static bool JumpStore(const String& /*ID*/) { return false; }
    static bool JumpStoreBrannock() { return false; }
    static void VersionUp(const String& /*url*/) {}

    static void Vibrator(bool flag);
    /// So that `Vibrator(100)` is the long form: an int converts to a bool as readily as to a long.
    static void Vibrator(int ms) { Vibrator(int64_t{ms}); }
    static void Vibrator(int64_t ms);
    /// Milliseconds off and on, in turn.
    static void Vibrator(const Array<int64_t>& pattern);

    static inline Ref<Canvas> instance_;
    // `DisplayMetrics` has only statics, a namespace of the platform layer, so no `displayMetrics_` is made.
    /// The application's frame count when a link was last opened.
    static inline int lastOpenBrowserFrame_ = -1;

    Ref<SurfaceManagerBase> surfaceManager_;
    Ref<AdMobView> admobView_;
    Ref<Keypad> keypad_;
    Ref<Keypad> currentKeypad_;
    bool invalidTouch_ = false;  ///< Touches are ignored until every finger and the mouse button are up.
    bool touchCancel_ = false;   ///< A third finger has cancelled the touch; the application clears it.
    InputDevices lastInputDevice_ = InputDevices::Unknown;
    int joystickButtonType_ = JOYSTICK_BUTTON_SWITCH;
    bool joystickKeyReverse_ = false;
    bool InvalidJoystick = false;  ///< The joystick queries skip the joystick guard.

private:
    static constexpr float NATIVE_ASPECT = std::numeric_limits<float>::quiet_NaN();

    /// A ripple, whose fields stand for the slots `TOUCHEFFECT_WORK_X`, `TOUCHEFFECT_WORK_Y` and
    /// `TOUCHEFFECT_WORK_FRAME` of an array of `TOUCHEFFECT_WORK_MAX` numbers.
    struct TouchEffect {
        int x;
        int y;
        int frame;  ///< Frames shown.
    };
    /// A button hint, whose fields stand for the slots of an array of `JOYSTICK_BUTTONDRAW_MAX` (7) numbers:
    /// `BUTTON`, `REGISTER`, `DISP` (drawn this frame), `X`, `Y`, `LIFE` and `SCALE`.
    struct ButtonGlyph {
        int button;
        int registerId;
        bool shown;
        int x;
        int y;
        int life;
        int scale;  ///< In percent.
    };
    struct TouchPhases;

    void Init();
    void InitKeyTable();
    void InitJoystick();
    void InitScreenCursor();
    void CreateAdMobView();
    int FindSoftKey(const std::vector<String>& registry, int softKeyCount) const;

    void CountUpDownCheck(int key);
    bool RouteCheck(int key, const std::function<bool(int)>& ask);
    std::optional<bool> FilterKey(int keyCode) const;
    int GetEnabledKeyID(int keyCode) const;
    void ReportClick(int key);
    void ProcessSystemKey(int keyCode);
    void RunDecisionPass();
    void ScanKeyboard(bool wheelIsKeys);
    bool IsRowPressed(const std::vector<int>& row, bool wheelIsKeys);
    bool IsKeyPressed(int keyCode);
    bool IsPressedByWheel(int keyCode);

    MotionEvent::Pointer TrackFinger(const host::Touch& touch);
    void SendTouches(const TouchPhases& phases);
    void SendCanceledTouches();

    int GetControllerType() const { return At(CONTROLLER_TABLE, controllerIndex_); }
    bool QueryJoystick();

    std::array<String, 4> softLabel_ = {"", ""};
    std::array<String, 4> showSoftLabel_ = {"", ""};
    std::vector<String> backSoftLabels_;
    std::vector<String> menuSoftLabels_;
    float aspectRatio_ = NATIVE_ASPECT;  ///< The height in percent of the width.
    bool updateAdMobViewRun_ = false;
    int statusBar_ = -1;          ///< No value is ever received, so this stays -1.
    int statusBarPosition_ = -1;  ///< No value is ever received, so this stays -1.

    /// The key table, built by `Init`: per row the host key codes that stand for one input; the row reports the first.
    static inline std::vector<std::vector<int>> VALID_KEYS;
    /// Per row of `VALID_KEYS`: whether it was held at the previous scan.
    static inline std::vector<bool> onValidKeys_;
    int disableKeyBits_ = 0;
    int pressKeyboardCount_ = 0;
    bool keyStateSelectToAButton_ = false;
    bool hasKeyboard_ = false;  ///< The Enter row has been pressed, so the keys do not come from a phone's buttons.
    bool beginPhysicalInput_ = false;
    int defaultKeyRepeatInterval_ = 10;
    int defaultKeyDoubleInterval_ = 4;
    int checkUpDownKeyCount_ = 0;  ///< Since the last decision: a screen that asks for Up or Down scrolls by wheel.
    bool verticalWheelScrollLock_ = false;  ///< The wheel goes on paging the form below.
    Weak<FormBase> verticalWheelScrollDialog_;
    EditorPad editorPad_;

    int64_t inputGuardTime_ = 0;
    bool inputGuardAnyKey_ = false;
    bool inputGuardJoystick_ = false;
    int inputGuardJoystickAppFrame_ = 0;
    std::vector<Weak<FormBase>> inputGuardForms_;

    /// Each finger's last position and delta (x, y, dx, dy), y upwards.
    std::map<int, std::array<float, 4>> onTouchPointer_;
    /// The mouse's conversion, with the canvas's mouse fields (`onMouseButton_` and those after it).
    Ref<MouseInput> mouse_;
    InputDevices lastInputDeviceWork_ = InputDevices::Unknown;
    std::vector<TouchEffect> touchEffects_;

    int controllerIndex_ = 0;
    float joystickPointerAsobi_ = 0.1f;
    std::array<float, 3> joystickPointer_{};
    std::optional<std::vector<ButtonGlyph>> joystickButtonDraw_;  ///< Only where there can be a controller.
    bool steamOffsetEnable_ = true;
    int assignedKeyCodeZL_ = 0;
    int assignedKeyCodeZR_ = 0;
    // The screen cursor. Its movement is not built: a real joystick is not read, so of these only the pointer, the
    // cursor and the last two frame counts change.
    std::array<float, 2> screenPointer_{};
    std::array<float, 2> screenCursor_{};
    std::array<float, 2> screenCursorPrev_{};
    std::array<int, 2> screenCursorSpeedC_ = {4, 8};
    // The right-click button counts ({4, 4}) are left out: nothing reads them.
    int screenCurosorClick_ = -1;
    int screenCursorFrame_ = 0;
    int screenCursorStopFrame_ = 0;
    int screenCursorResumptionFrame_ = 0;
    int screenCursorDrawFrame_ = 0;
};

}  // namespace quorvel
