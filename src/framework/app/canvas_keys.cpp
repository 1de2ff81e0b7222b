// Key checks, key injection, the path of a keyboard press, and the input guards.

#include "framework/app/application.h"
#include "framework/app/canvas.h"
#include "framework/app/keypad.h"
#include "framework/app/kinput.h"
#include "framework/app/surface_manager_base.h"
#include "framework/app/top_form.h"
#include "framework/app/ui_component.h"
#include "framework/base/config.h"
#include "framework/base/jsystem.h"
#include "host/input.h"

namespace quorvel {
namespace {

namespace key = host::key;
using K = KeyConstants;

// Answers questions about keys and feeds key presses to the keypads. Host key codes come in
// through OnKeyDown and OnKeyUp, which turn them into a key id and use bit 1 << id; the Key
// methods take ready-made key bits. Most of these writes go to a keypad's work fields, while
// KeyClickImmediate changes the current pulse. Questions about a single key pass the input guard
// before they reach the current keypad. GetFocusKeypad chooses the keypad for injected keys, and
// ProcessSystemKey gives the menu and back keys their meaning.
constexpr int NO_KEY_ID = -1;
constexpr int NO_JOYSTICK_INDEX = -1;
constexpr int F11 = key::F1 + 10;
constexpr int F12 = key::F1 + 11;
constexpr int MENU_KEY = 'm';

struct JoystickBinding {
    int key;
    int index;
};

// GetJoystickIndex takes the first entry that fits, so the order matters for a key that carries
// the bits of more than one.
constexpr JoystickBinding KEY_TO_JOYSTICK[] = {
    {K::KEY_A, K::JOYSTICK_INDEX_A},
    {K::KEY_B, K::JOYSTICK_INDEX_B},
    {K::KEY_X, K::JOYSTICK_INDEX_X},
    {K::KEY_Y, K::JOYSTICK_INDEX_Y},
    {K::KEY_L, K::JOYSTICK_INDEX_L},
    {K::KEY_R, K::JOYSTICK_INDEX_R},
    {K::KEY_ZL, K::JOYSTICK_INDEX_ZL},
    {K::KEY_ZR, K::JOYSTICK_INDEX_ZR},
    {K::KEY_PLUS, K::JOYSTICK_INDEX_Plus},
    {K::KEY_MINUS, K::JOYSTICK_INDEX_Minus},
    {K::KEY_LEFT, K::JOYSTICK_INDEX_Left},
    {K::KEY_UP, K::JOYSTICK_INDEX_Up},
    {K::KEY_RIGHT, K::JOYSTICK_INDEX_Right},
    {K::KEY_DOWN, K::JOYSTICK_INDEX_Down},
    {K::KEY_LSTICK_LEFT, K::JOYSTICK_INDEX_StickLLeft},
    {K::KEY_LSTICK_UP, K::JOYSTICK_INDEX_StickLUp},
    {K::KEY_LSTICK_RIGHT, K::JOYSTICK_INDEX_StickLRight},
    {K::KEY_LSTICK_DOWN, K::JOYSTICK_INDEX_StickLDown},
    {K::KEY_RSTICK_LEFT, K::JOYSTICK_INDEX_StickRLeft},
    {K::KEY_RSTICK_UP, K::JOYSTICK_INDEX_StickRUp},
    {K::KEY_RSTICK_RIGHT, K::JOYSTICK_INDEX_StickRRight},
    {K::KEY_RSTICK_DOWN, K::JOYSTICK_INDEX_StickRDown},
};

bool IsKeypadDigit(int keyCode) {
    return keyCode >= key::KEYPAD_0 && keyCode <= key::KEYPAD_0 + 9;
}

/// The keys of a phone's dial.
bool IsDialKey(int keyCode) {
    return (keyCode >= '0' && keyCode <= '9') || keyCode == '#' || keyCode == '*' || IsKeypadDigit(keyCode) ||
           keyCode == key::KEYPAD_DIVIDE || keyCode == key::KEYPAD_MULTIPLY;
}

bool IsFormEditorOnTop() {
    // Both flags come first, so without the form editor the stack is not looked at.
    if (!Config::USE_FORMEDITOR || Config::TESSEL_EDITOR) return false;
    const Ref<FormBase> top = TopFormOrNull();
    return top && top->IsSubFormEx();
}

/// The priority with which a component claims the key presses, if it does.
std::optional<int> GetFocusPriority(const UIComponent& component, bool onTopForm) {
    constexpr int FLOAT_BONUS = 1000;
    if (!component.Visible() || !component.Enable || !component.Keypad()) return std::nullopt;
    // A floating component competes from any form, the others only from the top one. With the
    // bonus, a float on layer 2 counts 1002 and beats an ordinary component on layer 900, but not
    // one on layer 1500.
    if (component.DisplayMode == DisplayModes::Float) return component.Layer + FLOAT_BONUS;
    return onTopForm ? std::optional(component.Layer) : std::nullopt;
}

}  // namespace

int Canvas::GetKeyID(int keyCode) {
    // The ids of the digits follow each other as the keypad's codes do: KEYPAD_0 + 7 gives KEYID_0
    // + 7. The digits above the letters have no case here, since the key table reports them under
    // the keypad's codes.
    if (IsKeypadDigit(keyCode)) return KEYID_0 + keyCode - key::KEYPAD_0;
    switch (keyCode) {
        case key::BACKSPACE:
            // With the form editor in use, Backspace gives no key id, though ProcessSystemKey
            // still treats it as a back key.
            return Config::USE_FORMEDITOR ? NO_KEY_ID : KEYID_B_BACK;
        case key::RETURN:
        case key::SPACE:
        case key::KEYPAD_ENTER:
            return KEYID_SELECT;
        case '#':
        case key::KEYPAD_DIVIDE:
            return KEYID_POUND;
        case '*':
        case key::KEYPAD_MULTIPLY:
            return KEYID_ASTERISK;
        case 'z':
        case F11:
            return KEYID_SOFT3;
        case 'c':
        case F12:
            return KEYID_SOFT4;
        case key::UP:
            return KEYID_UP;
        case key::DOWN:
            return KEYID_DOWN;
        case key::RIGHT:
            return KEYID_RIGHT;
        case key::LEFT:
            return KEYID_LEFT;
        case key::LEFT_SHIFT:
        case key::RIGHT_SHIFT:
            // The Shift keys are soft keys only while the meta keys are enabled.
            if (!IApplication::IsMetaKeyEnable()) return NO_KEY_ID;
            return keyCode == key::LEFT_SHIFT ? KEYID_SOFT1 : KEYID_SOFT2;
        case key::LEFT_CONTROL:
        case key::RIGHT_CONTROL:
            // Control stands in for Shift in paint mode alone, matching the rows that InitKeyTable
            // adds for that mode.
            if (!IApplication::IsMetaKeyEnable() || !IApplication::IsPaintModeEnable()) return NO_KEY_ID;
            return keyCode == key::LEFT_CONTROL ? KEYID_SOFT1 : KEYID_SOFT2;
        default:
            return NO_KEY_ID;
    }
}

int Canvas::GetJoystickIndex(int key) {
    if ((key & KEY_GAMEPAD) == 0) return NO_JOYSTICK_INDEX;
    for (const JoystickBinding& binding : KEY_TO_JOYSTICK) {
        // An entry fits when all of its bits are in the key; extra bits do no harm. Entry bits
        // 0101 fit a key of 0111 but not one of 0110.
        if ((binding.key & ~key) == 0) return binding.index;
    }
    return NO_JOYSTICK_INDEX;
}

void Canvas::CountUpDownCheck(int key) {
    // The wheel uses this count to tell whether the screen reads Up and Down. The comparison is
    // exact, so a mask that joins the two is not counted.
    if (key == KEY_UP || key == KEY_DOWN) ++checkUpDownKeyCount_;
}

/// Applies the guards and the gamepad codes; `ask` puts the question to the keypad.
bool Canvas::RouteCheck(int key, const std::function<bool(int)>& ask) {
    // The guard is asked before any key is looked at, so while it holds, every question routed
    // here gets false.
    if (CheckInputGuard()) return false;
    // ZR doubles as the fourth soft key and ZL as the third. The soft key is asked first, and the
    // trigger's own code only if that gives false.
    if (key == KEY_ZR) return ask(KEY_SOFT4) || ask(key);
    if (key == KEY_ZL) return ask(KEY_SOFT3) || ask(key);
    return GetJoystickIndex(key) == NO_JOYSTICK_INDEX ? ask(key) : QueryJoystick();
}

bool Canvas::CheckKeyState(int key) {
    // Select can also be answered by a controller button: B if the buttons are reversed, otherwise
    // A. If that gives false, the keypad is asked for select itself.
    if (key == KEY_SELECT && keyStateSelectToAButton_ && CheckKeyState(joystickKeyReverse_ ? KEY_B : KEY_A))
        return true;
    return RouteCheck(key, [this](int asked) { return CurrentKeypad()->CheckKeyState(asked); });
}

bool Canvas::CheckKeyPulse(int key) {
    // The check is counted even if the guard then refuses it, so a guard does not change how the
    // wheel behaves.
    CountUpDownCheck(key);
    return RouteCheck(key, [this](int asked) { return CurrentKeypad()->CheckKeyPulse(asked); });
}

bool Canvas::CheckKeyRepeat(int key, int interval) {
    CountUpDownCheck(key);
    return RouteCheck(key, [this, interval](int asked) { return CurrentKeypad()->CheckKeyRepeat(asked, interval); });
}

bool Canvas::GetKeyPulse(int key) {
    CountUpDownCheck(key);
    return !CheckInputGuard() && CurrentKeypad()->GetKeyPulse(key);
}

bool Canvas::CheckKeyDouble(int key, int interval) {
    CountUpDownCheck(key);
    return !CheckInputGuard() && CurrentKeypad()->CheckKeyDouble(key, interval);
}

int Canvas::GetKeyState() const {
    return CurrentKeypad()->GetKeyState();
}

int Canvas::GetKeypadState() const {
    return CurrentKeypad()->GetKeypadState();
}

bool Canvas::CheckPhysicalKey() const {
    return CurrentKeypad()->physicalInput_;
}

void Canvas::KeyDown(int key, bool pulse) {
    if (key == KEY_NONE) return;
    const Ref<Keypad> keypad = GetFocusKeypad();
    keypad->keyEventState_ |= key;
    keypad->keyStateWork_ |= key;
    // With pulse set, the key's bit is cleared from the invalid mask; without it, the bit is set.
    // The bits of other keys stay as they were.
    keypad->keyPulseInvalid_ = pulse ? keypad->keyPulseInvalid_ & ~key : keypad->keyPulseInvalid_ | key;
    keypad->physicalInputWork_ = beginPhysicalInput_;
    if (surfaceManager_) surfaceManager_->OnKeyDown(key);
}

void Canvas::KeyUp(int key) {
    if (key == KEY_NONE) return;
    const Ref<Keypad> keypad = GetFocusKeypad();
    // Only the held state is cleared. The event bit set by KeyDown stays, so a press and release
    // between two decisions leaves a trace.
    keypad->keyStateWork_ &= ~key;
    keypad->physicalInputWork_ = beginPhysicalInput_;
    if (surfaceManager_) surfaceManager_->OnKeyUp(key);
}

void Canvas::KeyClick(int key) {
    if (key == KEY_NONE) return;
    const Ref<Keypad> keypad = GetFocusKeypad();
    // The held state is left alone, so a click needs no KeyUp after it.
    keypad->keyEventState_ |= key;
    keypad->physicalInputWork_ = beginPhysicalInput_;
    ReportClick(key);
}

void Canvas::KeyClickImmediate(int key) {
    if (key == KEY_NONE) return;
    const Ref<Keypad> keypad = GetFocusKeypad();
    // This writes the current pulse and the current input source, not the work fields, so the
    // click can be seen without waiting for the next decision.
    keypad->keyPulse_ |= key;
    keypad->physicalInput_ = beginPhysicalInput_;
    ReportClick(key);
}

void Canvas::ReportClick(int key) {
    if (!surfaceManager_) return;
    surfaceManager_->OnKeyDown(key);
    surfaceManager_->OnKeyUp(key);
}

/// For a key that is to go no further, whether it counts as handled.
std::optional<bool> Canvas::FilterKey(int keyCode) const {
    // An empty result lets the key go on, and a value ends it. Dial keys under the form editor
    // count as handled, the phone's own buttons below as not handled.
    if (IsDialKey(keyCode) && IsFormEditorOnTop()) return true;
    // Some phones send these for their own buttons.
    const bool deviceButton = keyCode == F11 || keyCode == F12 || keyCode == 'q' || keyCode == 'e';
    const bool phone = Config::APPLI_TYPE == Config::APPLITYPE_ANDROID && !Config::TESSEL_EDITOR;
    // The scan sets hasKeyboard_ once the row of the keypad's Enter has been pressed, and from
    // then on these keys are let through.
    if (deviceButton && phone && !hasKeyboard_) return false;
    return std::nullopt;
}

/// The key id that the keyboard may press with this key, or -1.
int Canvas::GetEnabledKeyID(int keyCode) const {
    const int id = GetKeyID(keyCode);
    // The test for -1 has to come first, as shifting by a negative count is undefined. The shift
    // binds tighter than the &, so id 3 tests the bit of value 8.
    return id == NO_KEY_ID || (disableKeyBits_ & 1 << id) != 0 ? NO_KEY_ID : id;
}

bool Canvas::OnKeyDown(int keyCode, const KeyEvent& evt, std::span<const Ref<Keypad>> keypads) {
    if (const std::optional<bool> handled = FilterKey(keyCode)) return *handled;
    if (surfaceManager_) surfaceManager_->OnKeyDown(keyCode, evt);
    // Surfaces see automatic repeats of the raw event, but the keypads and the system keys act on
    // the first press alone.
    if (evt.GetRepeatCount() != 0) return true;

    if (const int id = GetEnabledKeyID(keyCode); id != NO_KEY_ID) {
        // An empty list stands for the canvas's own keypad, not for none.
        for (const Ref<Keypad>& keypad : keypads.empty() ? std::span(&keypad_, 1) : keypads) {
            keypad->keyStateWork_ |= 1 << id;
            keypad->physicalInputWork_ = beginPhysicalInput_;
        }
        if (surfaceManager_) surfaceManager_->OnKeyDown(id);
    }
    // Once the application is terminating, the menu and back keys no longer act, while the press
    // above is still recorded.
    const bool terminating = IApplication::instance_ && IApplication::instance_->termination_;
    if (!terminating) ProcessSystemKey(keyCode);
    return true;
}

/// The menu and back keys press the soft key that is labelled so; without one, back goes to the form stack.
void Canvas::ProcessSystemKey(int keyCode) {
    const bool back = keyCode == key::BACKSPACE || keyCode == key::ESCAPE;
    if (!back && keyCode != MENU_KEY) return;
    // The back mark is set before anything else is tried, so it is there whether a soft key, the
    // form stack or nothing takes the press.
    if (back) GetFocusKeypad()->keyBackWork_ = true;

    const int softKey = FindSoftKey(back ? backSoftLabels_ : menuSoftLabels_, SOFT_KEY_4 + 1);
    if (softKey != KEY_NONE) return KeyDown(softKey, true);
    const Ref<FormManagerBase> forms = FormManagerBase::GetInstance();
    // Only this last way asks the guard here. The form stack is told whether the key was Escape or
    // Backspace.
    if (back && forms && !CheckInputGuard()) forms->ProcessBackKey(keyCode == key::ESCAPE);
}

bool Canvas::OnKeyUp(int keyCode, const KeyEvent& evt, std::span<const Ref<Keypad>> keypads) {
    if (const std::optional<bool> handled = FilterKey(keyCode)) return *handled;
    const int id = GetEnabledKeyID(keyCode);
    if (evt.GetRepeatCount() != 0 || id == NO_KEY_ID) return true;
    // A release of an engine key, like the back key's mark, leaves the input source as the press noted it.
    for (const Ref<Keypad>& keypad : keypads.empty() ? std::span(&keypad_, 1) : keypads) {
        keypad->keyStateWork_ &= ~(1 << id);
    }
    if (surfaceManager_) surfaceManager_->OnKeyUp(id);
    return true;
}

Ref<Keypad> Canvas::GetFocusKeypad() const {
    Ref<Keypad> focus = keypad_;
    int best = std::numeric_limits<int>::min();
    const Ref<FormManagerBase> forms = FormManagerBase::GetInstance();
    const int formCount = forms ? forms->GetFormsNum() : 0;
    try {
        for (int i = 0; i < formCount; ++i) {
            for (const Ref<UIComponent>& component : forms->GetForm(i)->Components) {
                // Forms are walked from the bottom up, so the last index is the top form.
                const std::optional<int> priority = GetFocusPriority(*component, i == formCount - 1);
                // Only a lower priority is passed over, so on a tie the later component wins: of
                // two on layer 5, the one visited second gets the keys.
                if (!priority || *priority < best) continue;
                best = *priority;
                focus = component->Keypad();
            }
        }
    } catch (const Exception&) {
        // A form or component that fails ends the walk; the keys go to the focus found before it.
    }
    return focus;
}

void Canvas::ClearKeyBuffer() {
    ui::Run([&] {
        CurrentKeypad()->ClearKeyBuffer();
        if (surfaceManager_) {
            for (const Ref<SurfaceBase>& surface : surfaceManager_->surfaceList_) {
                surface->touchEvents_.clear();
                surface->touch_ = false;
            }
        }
        // This refuses touches until RunDecisionPass finds all fingers and the left button up.
        invalidTouch_ = true;
        // The cancels go out after the surfaces have been emptied, so the clearing cannot take
        // away what they bring. OnInputUpdate would no longer pass them on, as touches are refused
        // from here.
        SendCanceledTouches();
    });
}

void Canvas::SetInputGuard(int64_t ms) {
    // A new guard replaces the old one, even if it is shorter. CheckInputGuard discards anything
    // more than 10000 ms ahead, so a longer guard would not hold at all.
    inputGuardTime_ = JSystem::CurrentTimeMillis() + ms;
}

void Canvas::SetInputGuard(const Ref<FormBase>& form, bool guard) {
    // Erasing first keeps a form in the list once at most, so a single call with false lifts its
    // guard however often it was set.
    std::erase(inputGuardForms_, form);
    if (guard) inputGuardForms_.push_back(form);
}

bool Canvas::CheckInputGuard() {
    // A guard that lies further ahead means that the clock has been set back.
    constexpr int64_t LONGEST_GUARD_MILLIS = 10000;

    // This guard lasts until a check finds no key down, and the next line then removes it for
    // good.
    if (inputGuardAnyKey_ && KInput::anyKey) return true;
    inputGuardAnyKey_ = false;

    if (inputGuardTime_ != 0) {
        const int64_t left = inputGuardTime_ - JSystem::CurrentTimeMillis();
        // Set for 500 ms at time 1000, the guard holds at 1400 with 100 left and ends at 1500. If
        // the clock jumps back an hour, the time left exceeds the limit and the guard is dropped
        // instead of holding for an hour.
        if (left > 0 && left <= LONGEST_GUARD_MILLIS) return true;
        inputGuardTime_ = 0;
    }
    // The list holds its forms weakly, so forms that are gone or finished are removed first. An
    // emptied reference could otherwise equal the null of an empty stack.
    std::erase_if(inputGuardForms_,
                  [](const Weak<FormBase>& form) { return !form || form->GetProcessMode() == FormBase::MODE_FINISH; });
    // A form's guard counts only while that form is on top; under another form it stays listed
    // without effect.
    return std::ranges::any_of(inputGuardForms_, [](const Weak<FormBase>& form) { return form == TopFormOrNull(); });
}

bool Canvas::CheckJoystickGuard() {
    constexpr int SETTLE_FRAMES = 2;
    if (inputGuardJoystick_) {
        if (KInput::anyJoystick) return true;
        inputGuardJoystick_ = false;
        inputGuardJoystickAppFrame_ = IApplication::TotalFrames();
    }
    // If the release is seen in frame 100, frames 100 and 101 are still guarded and 102 is free.
    return IApplication::TotalFrames() - inputGuardJoystickAppFrame_ < SETTLE_FRAMES;
}

}  // namespace quorvel
