// The key table, and the pass that decides each step's keys from the keyboard and the wheel.

#include "framework/app/application.h"
#include "framework/app/canvas.h"
#include "framework/app/keypad.h"
#include "framework/app/kinput.h"
#include "framework/app/mouse_input.h"
#include "framework/app/surface_base.h"
#include "framework/app/top_form.h"
#include "framework/app/ui_component.h"
#include "framework/base/config.h"
#include "framework/render/offscreen.h"
#include "host/input.h"

namespace quorvel {
namespace {

namespace key = host::key;

// Runs one input step: it compares a table of key rows with the keyboard, the wheel and the
// editor's pad, and reports each change as a key down or a key up. The keys of a row act as one,
// and the first of them is the code reported. DecideKeyState starts a step; RunDecisionPass then
// settles the wheel and touch state, scans the rows, updates the mouse and has the keypad decide
// its state. InitKeyTable must have filled the table, or a scan finds nothing to report. The wheel
// takes part by pressing the arrow rows.
constexpr int FunctionKey(int number) {
    return key::F1 + number - 1;
}

bool IsFallbackDialogShown() {
    return IApplication::instance_ && IApplication::instance_->IsGUIOpen();
}

bool IsArrowOrReturn(int keyCode) {
    // The range test relies on the host numbering the four arrow keys in a row, with UP the lowest
    // and LEFT the highest.
    return (keyCode >= key::UP && keyCode <= key::LEFT) || keyCode == key::RETURN;
}

bool MovesScreenCursor(int keyCode) {
    return IsArrowOrReturn(keyCode) || keyCode == key::KEYPAD_ENTER || keyCode == 'a' || keyCode == 'd' ||
           keyCode == 's' || keyCode == 'w';
}

/// Shift with the Control key of its own side turns the wheel sideways, and is then no soft key.
bool IsWheelModifier(int keyCode) {
    // A key that is no Shift gets the right Control here, which does no harm, as the shift test
    // below rejects it.
    const int control = keyCode == key::LEFT_SHIFT ? key::LEFT_CONTROL : key::RIGHT_CONTROL;
    const bool shift = keyCode == key::LEFT_SHIFT || keyCode == key::RIGHT_SHIFT;
    return shift && host::GetKey(keyCode) && host::GetKey(control);
}

/// Whether the one form on the stack shows a world that can be zoomed.
bool IsZoomFormAlone() {
    const Ref<FormManagerBase> forms = FormManagerBase::GetInstance();
    // The count is checked before the top form is fetched, so the form used below is the only one
    // on the stack.
    if (!forms || forms->GetFormsNum() != 1) return false;
    const Ref<FormBase> form = forms->GetTopForm();
    const auto isOwned = [&](const Ref<Offscreen>& target) { return target->layoutOwner_ == form.Get(); };
    const auto isWorld = [](const Ref<UIComponent>& child) {
        const UIComponent& component = *child;
        return ShortTypeName(typeid(component)) == "WorldComponent";
    };
    // Either sign is enough: an offscreen target laid out for this form, or a child whose type is
    // named WorldComponent. Renaming that type would break the second test without a compile
    // error.
    return std::ranges::any_of(Offscreen::offscreenList_, isOwned) ||
           std::ranges::any_of(form->Components.List(), isWorld);
}

}  // namespace

void Canvas::InitKeyTable() {
    VALID_KEYS.clear();
    onValidKeys_.clear();
    const auto add = [&](std::vector<int> keys) {
        VALID_KEYS.push_back(std::move(keys));
        // The two lists run in parallel, one state for each row. A rebuild sets every row to
        // released, so a key held across it is reported down again by the next scan.
        onValidKeys_.push_back(false);
    };
    for (int digit = 0; digit <= 9; ++digit) {
        // Both keys of a digit report the keypad's code: the '7' above the letters arrives as
        // KEYPAD_0 + 7, the form that GetKeyID understands.
        add({key::KEYPAD_0 + digit, '0' + digit});
    }
    add({'*'});
    add({'#'});
    add({key::KEYPAD_MULTIPLY});
    add({key::KEYPAD_DIVIDE});
    add({key::UP, 'w'});
    add({key::RIGHT, 'd'});
    add({key::DOWN, 's'});
    add({key::LEFT, 'a'});
    add({key::ESCAPE});
    add({key::HOME});
    add({key::BACKSPACE});
    add({'m'});
    // The letter z also stands in a later row in either mode, so one press of it changes two rows
    // and reports two codes.
    add({FunctionKey(11), 'z'});
    add({FunctionKey(12), 'c'});

    // The modes are read while the table is built. A change of mode therefore reaches the rows
    // only with the next call of this method.
    if (!IApplication::IsMetaKeyEnable()) {
        add({'z'});
        add({'x'});
        add({key::KEYPAD_ENTER, key::SPACE, key::RETURN});
        return;
    }
    // The paint tool needs the Shift keys for itself.
    const bool paintMode = IApplication::IsPaintModeEnable();
    add({paintMode ? key::LEFT_CONTROL : key::LEFT_SHIFT});
    add({paintMode ? key::RIGHT_CONTROL : key::RIGHT_SHIFT});
    add({key::KEYPAD_ENTER, key::SPACE, 'z', key::RETURN});
}

void Canvas::DecideKeyState() {
    // The device is taken over before the pass, so what the pass notes becomes visible one step
    // later and the answer stays the same within a step.
    lastInputDevice_ = lastInputDeviceWork_;
    IApplication::RunOnUiThread([this] { RunDecisionPass(); }, true);
    // The count is cleared after the pass because the wheel reads it there. It holds the checks
    // for Up and Down made since the previous step.
    checkUpDownKeyCount_ = 0;
}

void Canvas::RunDecisionPass() {
    // The replay flag is the mouse's, cleared first by its step below, which always runs; nothing reads it before.
    Keypad::InvalidKeyRepeat = false;
    // The paging lock belongs to one form and one run of wheel turns. Another form on top, or
    // input from a key or controller, ends it.
    if (verticalWheelScrollDialog_ != TopFormOrNull() || KInput::anyJoystick || KInput::anyKey) {
        verticalWheelScrollLock_ = false;
        verticalWheelScrollDialog_ = nullptr;
    }
    const bool touched = !host::GetTouches().empty();
    // Touches refused since ClearKeyBuffer are let in again once every finger and the left button
    // are up, so a press begun before the clearing cannot go on after it.
    if (!touched && !host::GetMouseButton(0)) invalidTouch_ = false;

    const int wheelMode = GetMouseWheelMode();
    // The scan comes before the keypad's decision below, which is to work on the presses of this
    // same step. The wheel mode is either keys or zoom, so one turn never does both.
    ScanKeyboard(wheelMode == SurfaceBase::WHEELMODE_KEYS);
    if (Config::TESSEL_EDITOR && host::GetKeyUp(FunctionKey(6))) ChangeJoystickButtonType();
    mouse_->Update(wheelMode == SurfaceBase::WHEELMODE_ZOOM);

    CurrentKeypad()->DecideKeyState();
    // The scan has set anyKeyboard by now, so a key pressed in this step already takes the mouse
    // cursor away.
    if (KInput::anyKeyboard || KInput::anyJoystick || touched) IApplication::SetMouseCursor(Point::Null);
}

void Canvas::ScanKeyboard(bool wheelIsKeys) {
    // The focus is looked up once, so every row of this scan reports to the same keypad.
    const std::array keypads = {GetFocusKeypad()};
    if (IsFallbackDialogShown() && host::GetKey(key::ESCAPE)) {
        IApplication::instance_->CancelGUI_Dialog();
        SetInputGuardKey();
    }
    if (Config::TESSEL_EDITOR) editorPad_.Poll();

    for (int row = 0; row < std::ssize(VALID_KEYS); ++row) {
        const bool pressed = IsRowPressed(At(VALID_KEYS, row), wheelIsKeys);
        // Only changes pass. A key held for three steps gives one key down in the first, nothing
        // in the next two, and a key up in the fourth.
        if (At(onValidKeys_, row) == pressed) continue;
        At(onValidKeys_, row) = pressed;

        const int code = At(VALID_KEYS, row).front();
        // Only the calls it brackets read the physical-input flag, so it is set for a row that reports something.
        BeginPhysicalInput();
        const Finally endInput([&] { EndPhysicalInput(); });
        if (pressed) {
            // This must precede OnKeyDown, whose filter reads the flag. The keypad's Enter is the
            // code for its whole row, so Space or Return sets the flag as well.
            hasKeyboard_ = hasKeyboard_ || code == key::KEYPAD_ENTER;
            OnKeyDown(code, KeyEvent(KeyEvent::ACTION_DOWN, code), keypads);
        } else {
            OnKeyUp(code, KeyEvent(KeyEvent::ACTION_UP, code), keypads);
        }
    }
}

bool Canvas::IsRowPressed(const std::vector<int>& row, bool wheelIsKeys) {
    const auto isPressed = [&](int keyCode) {
        if (IsFallbackDialogShown() && !IsArrowOrReturn(keyCode)) return false;
        // The screen cursor takes its keys away one by one, not by the row: Return no longer
        // presses the select row, but Space still does.
        if (IsScreenCursor() && MovesScreenCursor(keyCode)) return false;
        return IsKeyPressed(keyCode) || (wheelIsKeys && IsPressedByWheel(keyCode));
    };
    const bool byKey = std::ranges::any_of(row, isPressed);
    // The count rises once for the keys and once for the pad, so a row held on both adds two in a
    // step.
    if (byKey) ++pressKeyboardCount_;
    const bool byPad = Config::TESSEL_EDITOR && editorPad_.GetKey(editorPad_.GetButtonOfRow(row.front()));
    if (byPad) ++pressKeyboardCount_;
    return byKey || byPad;
}

bool Canvas::IsKeyPressed(int keyCode) {
    if (!host::GetKey(keyCode)) return false;
    KInput::anyKeyboard = true;
    SetCurrentInputDevice(InputDevices::Keyboard);
    // The keyboard has been noted as the input device by now, even for a Shift that is held back
    // as a wheel modifier.
    return !IsWheelModifier(keyCode);
}

/// The wheel scrolls a screen that reads Up and Down and pages any other; once it has paged, it goes on paging.
bool Canvas::IsPressedByWheel(int keyCode) {
    const float wheel = KInput::GetMouseWheel();
    if (wheel == 0) return false;

    const bool modifier = IsWheelModifier(key::LEFT_SHIFT) || IsWheelModifier(key::RIGHT_SHIFT);
    const Ref<SurfaceBase> surface = GetFirstSurface();
    const int orientation = surface ? surface->GetMouseWheelOrientation() : SurfaceBase::WHEELORIENTATION_UNSET;
    // Without an orientation from the surface, the wheel scrolls only if Up or Down was asked for,
    // no modifier is held and no paging has locked it. An orientation that is set overrules all
    // three.
    const bool vertical = orientation == SurfaceBase::WHEELORIENTATION_UNSET
                              ? checkUpDownKeyCount_ > 0 && !modifier && !verticalWheelScrollLock_
                              : orientation == SurfaceBase::WHEELORIENTATION_VERTICAL;
    const int forward = vertical ? key::DOWN : key::RIGHT;
    const int backward = vertical ? key::UP : key::LEFT;
    // Exactly one arrow answers to a turn. With a wheel of -1 that is Down when scrolling and
    // Right when paging; with +1 it is Up or Left.
    if (keyCode != (wheel < 0 ? forward : backward)) return false;

    Keypad::InvalidKeyRepeat = true;
    // Paging with the modifier leaves the lock alone, so letting go of the modifier brings the
    // scrolling back.
    if (!vertical && !modifier) {
        verticalWheelScrollLock_ = true;
        verticalWheelScrollDialog_ = TopFormOrNull();
    }
    return true;
}

int Canvas::GetMouseWheelMode() const {
    const Ref<SurfaceBase> surface = GetFirstSurface();
    const int mode = surface ? surface->GetMouseWheelMode() : SurfaceBase::WHEELMODE_UNSET;
    // An explicit mode of the surface wins. Any other value leaves the choice to the form, so
    // callers only ever get keys or zoom.
    if (mode == SurfaceBase::WHEELMODE_KEYS || mode == SurfaceBase::WHEELMODE_ZOOM) return mode;
    return IsZoomFormAlone() ? SurfaceBase::WHEELMODE_ZOOM : SurfaceBase::WHEELMODE_KEYS;
}

}  // namespace quorvel
