// Keypad, the key state of one receiver of keys; and KeyEvent, one press or release.
#pragma once

#include <array>

#include "runtime/runtime.h"

namespace quorvel {

class FormBase;
class UIComponent;

/// Keys are masks of `Canvas::KEY_` bits; a test holds when any bit of the mask does.
class Keypad : public Object {
public:
    static constexpr int KEYBUFFER_SIZE = 60;

    /// The canvas's own.
    Keypad() = default;
    /// The owner must outlive the keypad's use.
    explicit Keypad(FormBase& form) : form_(&form) {}
    explicit Keypad(UIComponent& component) : component_(&component) {}

    /// Fixes this step's state from what has happened since the last step.
    void DecideKeyState();

    int GetKeyState() const { return keyState_; }
    /// What is held right now, before it is decided.
    int GetKeypadState() const { return keyStateWork_; }
    bool CheckKeyState(int key) const { return (keyState_ & key) != 0; }

    /// Pressed in this step; true only once for a press.
    bool CheckKeyPulse(int key);
    /// The same without using the press up, but for `KEY_BACK`.
    bool GetKeyPulse(int key);
    /// True in the first step of a press, and in every step once the key alone has been held for `interval` steps.
    bool CheckKeyRepeat(int key, int interval) const;
    /// Pressed in this step, at most `interval` steps after it was last held, with no other key involved.
    bool CheckKeyDouble(int key, int interval) const;

    void ClearKeyBuffer();

    bool GetJoystickPress(int /*index*/) const { return false; }
    bool GetJoystickDown(int /*index*/) const { return false; }

    String ToString() const override;

    /// While set, a held key repeats in every step.
    static inline bool InvalidKeyRepeat = false;

    FormBase* form_ = nullptr;
    UIComponent* component_ = nullptr;

    // What the canvas writes between two decisions.
    int keyStateWork_ = 0;     ///< Held now.
    int keyEventState_ = 0;    ///< Pressed, even if released again.
    int keyPulseInvalid_ = 0;  ///< Pressed, but to make no pulse.
    bool keyBackWork_ = false;
    bool physicalInputWork_ = false;

    // The decided state.
    int keyState_ = 0;
    int keyPulse_ = 0;
    bool keyBack_ = false;
    bool physicalInput_ = false;

private:
    /// The state decided `age` steps ago; 0 is this step.
    int StateAt(int age) const;

    std::array<int, KEYBUFFER_SIZE> keyBuffer_{};
    int keyBufIndex_ = 0;
};

// A key event is a plain value here; the root object's identity, lock and hash add nothing to it.
class KeyEvent {
public:
    static constexpr int ACTION_DOWN = 0;
    static constexpr int ACTION_UP = 1;

    static constexpr int KEYCODE_BACK = 27;
    static constexpr int KEYCODE_HOME = 278;
    static constexpr int KEYCODE_FOCUS = 311;

    /// `keyCode` is a code of `host::key`.
    KeyEvent(int action, int keyCode) : action_(action), keyCode_(keyCode) {}

    int GetAction() const { return action_; }
    int GetKeyCode() const { return keyCode_; }
    int GetRepeatCount() const { return 0; }

private:
    int action_;
    int keyCode_;
};

}  // namespace quorvel
