/*
 * Turns the mouse of each pass, live or taken from a replay record, into the touch and key events
 * that the canvas takes. Update chooses the source and hands one record to Convert, which runs its
 * steps in a fixed order: the button as a single touch, then the right button as a key or a time
 * skip, and last the wheel as a two-pointer pinch. The steps share the onMouse fields, and a
 * pressed button drops a running pinch before its own touch begins. Mouse positions have y upwards
 * and are flipped for the canvas.
 */
#include "framework/app/mouse_input.h"

#include "framework/app/application.h"
#include "framework/app/canvas.h"
#include "framework/app/keypad.h"
#include "framework/app/kinput.h"
#include "framework/app/surface_manager_base.h"
#include "framework/app/top_form.h"
#include "framework/base/config.h"
#include "framework/base/jsystem.h"
#include "framework/base/log.h"
#include "framework/base/time_util.h"
#include "host/input.h"
#include "host/screen.h"

namespace quorvel {
namespace {

using ActionReplay::Modes;

constexpr int LEFT = 0;
constexpr int RIGHT = 1;
constexpr int RIGHT_BUTTON_KEY = host::key::KEYPAD_0 + 4;
constexpr int64_t DOUBLE_CLICK_MILLIS = 150;

constexpr float PINCH_START_SPAN = 500;
constexpr float PINCH_PIXELS_PER_TURN = 200;
constexpr int64_t PINCH_IDLE_MILLIS = 500;

bool HasMouse() {
    return Config::TESSEL_EDITOR ||
           (Config::APPLI_TYPE != Config::APPLITYPE_ANDROID && Config::APPLI_TYPE != Config::APPLITYPE_IPHONE);
}

/// The longer the button is held, the faster time runs.
int64_t GetSkippedMinutes(int passes) {
    struct Pace {
        int belowPass;
        int minutes;
    };
    // The bounds are exclusive and must ascend, as the first match wins: pass 19 skips 1 minute,
    // pass 20 skips 5, and from pass 160 on it is 180.
    constexpr Pace PACES[] = {{20, 1}, {40, 5}, {60, 10}, {80, 30}, {160, 60}};
    constexpr int FASTEST_MINUTES = 180;
    for (const Pace& pace : PACES) {
        if (passes < pace.belowPass) return pace.minutes;
    }
    return FASTEST_MINUTES;
}

Array<String> GetCaptureTables(int width, int height) {
    if (width == 1280 && height == 720) return {"1280:720,_1280_720_switch"};
    if (width == 1920 && height == 1080) return {"1920:1080,_1920_1080_androidLand"};
    return nullptr;
}

/// Records this frame, and gives the one that is to replace the live mouse.
std::optional<ActionReplay::Record> StepReplay(bool capture) {
    if (!Config::TESSEL_EDITOR || ActionReplay::mode_ == Modes::None) return std::nullopt;
    const Ref<FormManagerBase> forms = FormManagerBase::GetInstance();
    if (forms->IsCapturing()) return std::nullopt;
    if (ActionReplay::mode_ == Modes::Record && !forms->IsPause()) ActionReplay::Push(capture);
    if (ActionReplay::mode_ == Modes::Play && ActionReplay::IsPlayedOut()) IApplication::GetCurrentApp().Terminate();
    return ActionReplay::Pop();
}

}  // namespace

void MouseInput::Update(bool wheelZooms) {
    isReplayInput_ = false;
    // Returning here leaves the button state as it was, so a press under way is continued or
    // released in a later pass.
    if (!HasMouse() || (IApplication::IsPaintModeEnable() && KInput::IsShiftHeld())) return;

    const bool captureRequested = TakeCaptureRequest();
    const std::optional<ActionReplay::Record> recorded = StepReplay(captureRequested);
    // With captureEnable_ set, a record's own flag takes the place of the live request.
    if (recorded && ActionReplay::captureEnable_ ? recorded->capture_ : captureRequested) Capture();

    if (recorded) {
        isReplayInput_ = recorded->button_[LEFT] || recorded->button_[RIGHT];
        return Convert(*recorded);
    }
    const host::Vector2 position = host::GetMousePosition();
    Convert({.position_ = {position.x, position.y, 0},
             .button_ = {host::GetMouseButton(LEFT), host::GetMouseButton(RIGHT)},
             .wheel_ = wheelZooms ? KInput::GetMouseWheel() : 0});
}

bool MouseInput::TakeCaptureRequest() {
    // The request is used up even when a capture is already running; it is then dropped.
    if (!std::exchange(cpatureStart_, false)) return false;
    const Ref<FormManagerBase> forms = FormManagerBase::GetInstance();
    forms->SetPause(false);
    return !forms->IsCapturing();
}

void MouseInput::Capture() {
    const int width = host::GetScreenWidth();
    const int height = host::GetScreenHeight();
    Log::Info(Concat("Screen(", width, ",", height, ")"));
    FormManagerBase::GetInstance()->Capture(canvas_.GetFirstSurface(), GetCaptureTables(width, height), nullptr, false,
                                            true);
}

void MouseInput::Convert(const ActionReplay::Record& mouse) {
    const auto [left, right] = mouse.button_;
    const host::Vector2 point = {mouse.position_.x, host::GetScreenHeight() - mouse.position_.y};
    if (left || right) {
        canvas_.NotePointer(Canvas::InputDevices::Mouse, point);
        DropPinch();
    }
    const Ref<SurfaceManagerBase> surfaces = canvas_.GetSurfaceManager();
    const bool rightClick =
        right && surfaces &&
        surfaces->CheckTouchRightComponent(ToInt(point.x), host::GetScreenHeight() - ToInt(mouse.position_.y));
    ConvertButton(left || rightClick, rightClick, mouse.position_);

    // The state is stored even while time skip is off, so switching it on during a hold does not
    // look like a new press.
    const bool rightChanged = std::exchange(onMouseRight_, right) != right;
    if (IApplication::IsTimeSkipEnable()) {
        // Runs before the press is handled, so the first skip comes one pass after the double
        // click.
        AdvanceTimeSkip();
        if (rightChanged && right) OnRightPress();
        if (rightChanged && !right) OnRightRelease();
    }
    if (!right && onMouseButton_ == BUTTON_UP) TurnPinch(mouse.wheel_);
}

void MouseInput::ConvertButton(bool pressed, bool rightClick, const host::Vector3& position) {
    int action = MotionEvent::ACTION_UP;
    if (pressed && onMouseButton_ == BUTTON_UP) {
        onMouseButton_ = BUTTON_DOWN;
        onMousePosition_ = position;
        onMouseBeginPosition_ = position;
        canvas_.AddTouchEffect(position.x, host::GetScreenHeight() - position.y);
        action = MotionEvent::ACTION_DOWN;
    } else if (pressed) {
        const int dx = ToInt(position.x - onMousePosition_.x);
        const int dy = ToInt(position.y - onMousePosition_.y);
        // onMousePosition_ changes only when an event is sent, so slow movement adds up until it
        // makes a whole pixel.
        if (dx * dx + dy * dy < 1) return;
        onMousePosition_ = position;
        action = MotionEvent::ACTION_MOVE;
    } else if (onMouseButton_ == BUTTON_DOWN) {
        onMousePosition_ = position;
        onMouseButton_ = BUTTON_UP;
    } else {
        return;
    }

    MotionEvent event(action, {{.x = position.x, .y = host::GetScreenHeight() - position.y}}, true);
    event.isRightClick = rightClick;
    canvas_.OnTouchEvent(event);
}

void MouseInput::AdvanceTimeSkip() {
    constexpr int64_t MILLIS_PER_MINUTE = 60000;
    if (!onMouseRightTimeSkip_) return;
    // The skip ends once another form is on top, even if the button stays down.
    if (onMouseRightTimeSkipForm_ != TopFormOrNull()) return ForgetRightClicks();
    TimeUtil::SetTimeOffset(TimeUtil::TimeOffset() +
                            GetSkippedMinutes(++onMouseRightTimeSkipCount_) * MILLIS_PER_MINUTE);
}

void MouseInput::OnRightPress() {
    const int64_t now = JSystem::CurrentTimeMillis();
    // Press, release and press again starts the skip: down at 1000, up at 1100 and down at 1200
    // fit, as each gap is within 150. A second press at 1300 comes too late; it clears the clicks
    // and does not count as a new first one.
    if (onMouseRightTime1_ == 0) {
        onMouseRightTime1_ = now;
    } else if (onMouseRightTime2_ != 0 && now - onMouseRightTime2_ <= DOUBLE_CLICK_MILLIS) {
        onMouseRightTimeSkip_ = true;
        onMouseRightTimeSkipCount_ = 0;
        onMouseRightTimeSkipForm_ = TopFormOrNull();
        timeSkipBeginTime_ = TimeUtil::GetTimeMillis();
    } else if (onMouseRightTime2_ != 0) {
        ForgetRightClicks();
    }
    if (!onMouseRightTimeSkip_) canvas_.OnKeyDown(RIGHT_BUTTON_KEY, KeyEvent(KeyEvent::ACTION_DOWN, RIGHT_BUTTON_KEY));
}

void MouseInput::OnRightRelease() {
    // Must be tested before the clicks are cleared below, or the release that ends a skip would
    // send a key up although its press sent no key down.
    if (!onMouseRightTimeSkip_) canvas_.OnKeyUp(RIGHT_BUTTON_KEY, KeyEvent(KeyEvent::ACTION_UP, RIGHT_BUTTON_KEY));
    const int64_t now = JSystem::CurrentTimeMillis();
    // A hold longer than 150 ms is no click. The release after a skip also lands in the else
    // branch, which ends the skip.
    if (onMouseRightTime2_ == 0 && onMouseRightTime1_ != 0 && now - onMouseRightTime1_ <= DOUBLE_CLICK_MILLIS) {
        onMouseRightTime2_ = now;
    } else {
        ForgetRightClicks();
    }
}

void MouseInput::ForgetRightClicks() {
    onMouseRightTime1_ = 0;
    onMouseRightTime2_ = 0;
    onMouseRightTimeSkip_ = false;
}

/// Ends a pinch without an event.
void MouseInput::DropPinch() {
    if (!std::exchange(onMousePinch_, false) || !canvas_.GetSurfaceManager()) return;
    // No event tells the surfaces that the two pointers are gone, so their touch lists are emptied
    // directly.
    for (const Ref<SurfaceBase>& surface : canvas_.GetSurfaceManager()->surfaceList_) {
        surface->startTouchList_.clear();
        surface->lastTouchList_.clear();
    }
}

/// One pointer rests at the left edge of the application, and the wheel moves the other.
void MouseInput::TurnPinch(float wheel) {
    const int64_t now = JSystem::CurrentTimeMillis();
    if (wheel == 0) {
        if (!onMousePinch_ || now - onMousePinchTime_ < PINCH_IDLE_MILLIS) return;
        SendPinch(MotionEvent::ACTION_POINTER_UP | MotionEvent::PointerBit(0));
        onMousePinch_ = false;
        return;
    }
    // The names are references into onMousePinchPointer_, so the assignments below last into the
    // next pass.
    auto& [x0, y0, x1, y1] = onMousePinchPointer_;
    if (!onMousePinch_) {
        onMousePinch_ = true;
        x0 = static_cast<float>((host::GetScreenWidth() - IApplication::GetWidth()) / 2);
        y0 = static_cast<float>(host::GetScreenHeight() / 2);
        y1 = y0;
        x1 = x0 + PINCH_START_SPAN;
        // Leaves room for one turn outwards: on a screen 640 wide with x0 at 0, 500 is not below
        // 440 and becomes 439.
        if (x1 >= host::GetScreenWidth() - PINCH_PIXELS_PER_TURN)
            x1 = host::GetScreenWidth() - PINCH_PIXELS_PER_TURN - 1;
        // The first pointer goes down alone and the second then joins it, so the canvas gets two
        // touches in sequence.
        canvas_.OnTouchEvent({MotionEvent::ACTION_DOWN, {{0, x0, y0}}, true});
        SendPinch(MotionEvent::ACTION_POINTER_DOWN | MotionEvent::PointerBit(0));
    }
    // The moving pointer cannot pass the resting one: with x0 at 320 and x1 at 820, a wheel of -3
    // would give 220 but stops at 320.
    x1 = std::max(x1 + wheel * PINCH_PIXELS_PER_TURN, x0);
    onMousePinchTime_ = now;
    SendPinch(MotionEvent::ACTION_MOVE);
}

void MouseInput::SendPinch(int action) {
    const auto [x0, y0, x1, y1] = onMousePinchPointer_;
    canvas_.OnTouchEvent({action, {{0, x0, y0}, {1, x1, y1}}, true});
}

}  // namespace quorvel
