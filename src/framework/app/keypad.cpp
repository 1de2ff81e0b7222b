/*
 * Turns the key bits gathered between two steps into the state that one step sees, and answers
 * questions about presses, repeats and double presses from it. DecideKeyState has to run before
 * the checks of a step: it moves the work fields into the decided ones and appends the state to a
 * ring buffer, whose history the repeat and double checks read through StateAt.
 */
#include "framework/app/keypad.h"

#include "framework/app/canvas.h"
#include "framework/app/form_base.h"
#include "framework/app/ui_component.h"

namespace quorvel {

void Keypad::DecideKeyState() {
    keyBack_ = std::exchange(keyBackWork_, false);
    physicalInput_ = std::exchange(physicalInputWork_, false);

    // The event bits keep a key that was pressed and released between two steps visible for one
    // step.
    const int state = keyEventState_ | keyStateWork_;
    keyPulse_ = state & ~keyState_ & ~keyPulseInvalid_;
    keyState_ = state;
    keyPulseInvalid_ = 0;
    keyEventState_ = 0;
    // The release of these two may never arrive.
    keyStateWork_ &= ~(Canvas::KEY_SOFT1 | Canvas::KEY_SOFT2);

    At(keyBuffer_, keyBufIndex_) = state;
    keyBufIndex_ = (keyBufIndex_ + 1) % KEYBUFFER_SIZE;
}

bool Keypad::CheckKeyPulse(int key) {
    const bool pulse = GetKeyPulse(key);
    if (key != Canvas::KEY_BACK) keyPulse_ &= ~key;
    return pulse;
}

bool Keypad::GetKeyPulse(int key) {
    if (key == Canvas::KEY_BACK) return std::exchange(keyBack_, false);
    return (keyPulse_ & key) != 0;
}

int Keypad::StateAt(int age) const {
    // keyBufIndex_ is the next slot to write, so with index 0 the state of age 0 lies in slot 59.
    return At(keyBuffer_, (keyBufIndex_ + KEYBUFFER_SIZE - 1 - age % KEYBUFFER_SIZE) % KEYBUFFER_SIZE);
}

bool Keypad::CheckKeyRepeat(int key, int interval) const {
    if (InvalidKeyRepeat) return CheckKeyState(key);
    if ((StateAt(0) & key) == 0) return false;
    if ((StateAt(1) & key) == 0) return true;
    for (int age = 2; age <= interval; age++) {
        const int state = StateAt(age);
        if ((state & ~key) != 0 || (state & key) == 0) return false;
    }
    return true;
}

bool Keypad::CheckKeyDouble(int key, int interval) const {
    if ((StateAt(0) & key) == 0 || (StateAt(1) & key) != 0) return false;
    // The nearest non-empty state decides; one that holds another key ends the search.
    for (int gap = 1; gap <= interval; gap++) {
        const int state = StateAt(gap + 1);
        if (state != 0) return (state & ~key) == 0;
    }
    return false;
}

void Keypad::ClearKeyBuffer() {
    keyBuffer_ = {};
    keyBufIndex_ = 0;
    keyPulse_ = 0;
    keyEventState_ = 0;
    keyStateWork_ = 0;
    keyState_ = 0;
}

String Keypad::ToString() const {
    String owner = "default";
    if (form_ != nullptr) {
        owner = form_->ToString();
    } else if (component_ != nullptr) {
        owner = component_->ToString();
    }
    return Concat("[", owner, "] ", keyPulse_);
}

}  // namespace quorvel
