#include "framework/app/kinput.h"

#include "framework/app/canvas.h"
#include "host/input.h"

namespace quorvel::KInput {

void Update() {
    anyKey = host::AnyKey();
    anyKeyboard = false;
    anyJoystick = false;
    // Every build reads the wheel, not only the editor's: a phone has none, but on this desktop one mouse pointer
    // stands for the fingers, and the wheel does the zooming of two fingers and the paging that it cannot. The host has
    // no named input axes, so it is asked for the wheel itself in place of the axis `MOUSE_SCROLLWHEEL`
    // ("Mouse ScrollWheel").
    wheel_ = host::GetMouseWheel();

    Canvas& canvas = Canvas::GetInstance();
    const std::span<const host::Touch> touches = host::GetTouches();
    if (!touches.empty() && canvas.IsFingerTouch()) {
        canvas.NotePointer(Canvas::InputDevices::Touch, canvas.GetTouchPosition(touches.front()));
    }
}

bool GetKey(int key) {
    return host::GetKey(key);
}

bool GetKeyDown(int key) {
    return host::GetKeyDown(key);
}

bool GetKeyUp(int key) {
    return host::GetKeyUp(key);
}

bool IsShiftHeld() {
    return GetKey(host::key::LEFT_SHIFT) || GetKey(host::key::RIGHT_SHIFT);
}

}  // namespace quorvel::KInput
