// Turning the host's touches into motion events, the touch ripple, and the questions about the input device.

#include "framework/app/action_replay.h"
#include "framework/app/application.h"
#include "framework/app/canvas.h"
#include "framework/app/kinput.h"
#include "framework/app/mouse_input.h"
#include "framework/app/surface_manager_base.h"
#include "framework/base/config.h"
#include "framework/platform/display_metrics.h"
#include "framework/platform/quorvel_plugin.h"
#include "framework/platform/quorvellib.h"
#include "host/input.h"
#include "host/screen.h"

namespace quorvel {
namespace {

using Pointers = std::vector<MotionEvent::Pointer>;
using host::TouchPhase;

// Turns the host's touches into motion events for the surfaces and answers which device the player
// is using. OnInputUpdate sorts the touches of a step by phase, with TrackFinger keeping a record
// for each finger, and SendTouches sends the groups in a fixed order through OnTouchEvent.
// ClearKeyBuffer uses SendCanceledTouches for a step in which ordinary touches are refused. A
// touch's down also starts a ripple, which DrawTouchEffect ages with each draw. NotePointer and
// the questions after it work on the input device, the keys and the mouse.
constexpr int FIRST_TOUCH_FRAME = 11;
/// In a debug build, this many fingers cancel the touch.
constexpr size_t CANCELLING_FINGERS = 3;

/// Older phones report their touches too high by the status bar.
float GetStatusBarError(const Canvas& canvas) {
    constexpr int FIRST_ENGINE = 540;
    constexpr int LAST_SDK = 25;
    constexpr float STATUS_BAR_POINTS = 25;
    // All the conditions must hold together; otherwise the correction is 0 and positions stay as
    // reported.
    const bool affected = Config::APPLI_TYPE == Config::APPLITYPE_ANDROID && QuorvelPlugin::GetSDK() <= LAST_SDK &&
                          QuorvelPlugin::GetTesselVarsion() >= FIRST_ENGINE && !canvas.IsFullscreen() &&
                          canvas.GetStatusBarPosition() == 0;
    // The height is given in density-independent points, so at a density of 3 the correction is 75
    // pixels.
    return affected ? STATUS_BAR_POINTS * DisplayMetrics::Density : 0;
}

/// A pointer-down or pointer-up event, whose action names its pointers.
MotionEvent NamePointers(int action, Pointers pointers) {
    for (const MotionEvent::Pointer& pointer : pointers) {
        // Each pointer adds its own bit to the action, so one event can name several fingers.
        action |= MotionEvent::PointerBit(pointer.id);
    }
    return {action, std::move(pointers)};
}

bool IsReplaying() {
    return ActionReplay::mode_ == ActionReplay::Modes::Play;
}

}  // namespace

struct Canvas::TouchPhases {
    void Add(TouchPhase phase, const MotionEvent::Pointer& pointer) {
        // A phase that is none of these four, such as a finger resting, goes into no list and so
        // sends nothing. Within a list the host's order is kept, which decides who is first in
        // SendTouches.
        if (phase == TouchPhase::Began) began.push_back(pointer);
        if (phase == TouchPhase::Moved) moved.push_back(pointer);
        if (phase == TouchPhase::Ended) ended.push_back(pointer);
        if (phase == TouchPhase::Canceled) canceled.push_back(pointer);
    }

    Pointers began;
    Pointers moved;
    Pointers ended;
    Pointers canceled;
};

bool Canvas::AcceptsTouches() const {
    // Touches in the application's first frames, up to number 10, are ignored.
    return !invalidTouch_ && !touchCancel_ && IApplication::TotalFrames() >= FIRST_TOUCH_FRAME;
}

void Canvas::OnInputUpdate() {
    const std::span<const host::Touch> touches = host::GetTouches();
    if (!AcceptsTouches()) return;
    // Outside a debug build this is always false, however many fingers are down.
    touchCancel_ = Config::DEBUG && touches.size() >= CANCELLING_FINGERS;

    TouchPhases phases;
    for (const host::Touch& touch : touches) {
        if (touchCancel_ && touch.phase == TouchPhase::Began) {
            TrackFinger(touch);  // Its record is made, but it sends nothing.
            continue;
        }
        // Once the touch is being cancelled, every finger that did not land in this step is sent
        // as cancelled, whatever its own phase.
        const TouchPhase phase = touchCancel_ ? TouchPhase::Canceled : touch.phase;
        phases.Add(phase, TrackFinger(touch));
        // The record is erased only after TrackFinger has used it for the last movement. The host
        // may give the same id to a later finger.
        if (phase == TouchPhase::Ended || phase == TouchPhase::Canceled) onTouchPointer_.erase(touch.fingerId);
    }
    SendTouches(phases);
}

host::Vector2 Canvas::GetTouchPosition(const host::Touch& touch) const {
    const int y = ToInt(touch.position.y - GetStatusBarError(*this));
    // The host counts y from the bottom and the events count it from the top. On a screen 1920
    // high, a touch at 1900 becomes 20, or 95 if the status bar error is 75.
    return {static_cast<float>(ToInt(touch.position.x)), static_cast<float>(host::GetScreenHeight() - y)};
}

MotionEvent::Pointer Canvas::TrackFinger(const host::Touch& touch) {
    if (touch.phase == TouchPhase::Began) onTouchPointer_[touch.fingerId] = {};
    host::Vector2 delta = touch.deltaPosition;
    const float y = touch.position.y - GetStatusBarError(*this);
    // A finger without a record, for instance one that landed while touches were refused, keeps
    // the host's own delta, and no record is made for it.
    if (const auto record = onTouchPointer_.find(touch.fingerId); record != onTouchPointer_.end()) {
        auto& [lastX, lastY, deltaX, deltaY] = record->second;
        // The squared length saves a root: a delta of (0.6, 0.8) just reaches 1 and is taken as it
        // is.
        if (delta.x * delta.x + delta.y * delta.y >= 1) {
            deltaX = delta.x;
            deltaY = delta.y;
        } else {
            deltaX = (touch.position.x - lastX) * touch.deltaTime;
            deltaY = (y - lastY) * touch.deltaTime;
        }
        lastX = touch.position.x;
        lastY = y;
        delta = {deltaX, deltaY};
    }
    const host::Vector2 position = GetTouchPosition(touch);
    return {touch.fingerId, position.x, position.y, delta.x, delta.y, touch.deltaTime};
}

/// While no finger moves, the first to land is the touch's down and the first to lift its up; all others only join or
/// leave it.
void Canvas::SendTouches(const TouchPhases& phases) {
    // This is the number of fingers left to the plain down and up events. With no movement,
    // landing fingers 3 and 5 give a down for 3 and a pointer-down for 5; if another finger moves
    // in that step, both go into the pointer-down.
    const int primary = phases.moved.empty() ? 1 : 0;
    const auto sendOthers = [&](int action, const Pointers& pointers) {
        // If the plain event has taken the only finger, or the list is empty, no event without
        // pointers goes out.
        if (std::ssize(pointers) <= primary) return;
        OnTouchEvent(NamePointers(action, {pointers.begin() + primary, pointers.end()}));
    };

    if (primary && !phases.began.empty()) {
        AddTouchEffect(phases.began.front().x, phases.began.front().y);
        OnTouchEvent({MotionEvent::ACTION_DOWN, {phases.began.front()}});
    }
    sendOthers(MotionEvent::ACTION_POINTER_DOWN, phases.began);
    if (!phases.moved.empty()) OnTouchEvent({MotionEvent::ACTION_MOVE, phases.moved});
    if (!phases.canceled.empty()) OnTouchEvent({MotionEvent::ACTION_CANCEL, phases.canceled});
    // Fingers that leave are reported before the final up, so the up closes the touch after all
    // others have gone.
    sendOthers(MotionEvent::ACTION_POINTER_UP, phases.ended);
    if (primary && !phases.ended.empty()) OnTouchEvent({MotionEvent::ACTION_UP, {phases.ended.front()}});
}

void Canvas::SendCanceledTouches() {
    TouchPhases phases;
    for (const host::Touch& touch : host::GetTouches()) {
        // Only touches that the host itself cancels in this step are sent on; the rest are left
        // out here.
        if (touch.phase != TouchPhase::Canceled) continue;
        onTouchPointer_.erase(touch.fingerId);
        const host::Vector2 position = GetTouchPosition(touch);
        phases.Add(touch.phase, {touch.fingerId, position.x, position.y});
    }
    SendTouches(phases);
}

bool Canvas::OnTouchEvent(const MotionEvent& evt) {
    // The surfaces are visited from the last in the list to the first. Without a manager the count
    // is 0 and the event goes nowhere.
    for (int i = surfaceManager_ ? surfaceManager_->surfaceList_.Size() : 0; i-- > 0;) {
        surfaceManager_->surfaceList_.Get(i)->OnReceiveTouchEvent(evt);
    }
    return true;
}

bool Canvas::OnTrackballEvent(const MotionEvent& evt) {
    for (int i = surfaceManager_ ? surfaceManager_->surfaceList_.Size() : 0; i-- > 0;) {
        surfaceManager_->surfaceList_.Get(i)->OnReceiveTrackballEvent(evt);
    }
    return true;
}

void Canvas::AddTouchEffect(float x, float y) {
    if (Config::TOUCH_EFFECT_FPS > 0) touchEffects_.push_back({ToInt(x), ToInt(y), 0});
}

void Canvas::DrawTouchEffect(Graphics& g) {
    if (Config::TOUCH_EFFECT_FPS < 1) return;
    // A ripple lasts half as many draws as the rate: at 30 the length is 15, so it is drawn with
    // frames 1 to 14 and removed when it reaches 15. A rate of 1 gives 0, and nothing is drawn.
    const int length = Config::TOUCH_EFFECT_FPS / 2;
    // The newest ripple is drawn first, so older ones come to lie over it.
    for (auto ripple = touchEffects_.rbegin(); ripple != touchEffects_.rend(); ++ripple) {
        if (++ripple->frame < length) Quorvellib::DrawTouchEffect(g, ripple->x, ripple->y, ripple->frame, length);
    }
    std::erase_if(touchEffects_, [&](const TouchEffect& ripple) { return ripple.frame >= length; });
}

bool Canvas::CheckInGameView(float x, float y) const {
    const Ref<SurfaceBase> view = GetFirstSurface();
    // The far edges are excluded: a view at 0 with a width of 240 takes in 239.5 but not 240.
    // Without a first surface, no point is inside.
    return view && x >= view->x_ && x < view->x_ + view->width_ && y >= view->y_ && y < view->y_ + view->height_;
}

void Canvas::NotePointer(InputDevices device, host::Vector2 position) {
    if (CheckInGameView(position.x, position.y)) {
        SetCurrentInputDevice(device);
    } else if (lastInputDeviceWork_ == InputDevices::Unknown) {
        // Below the game view lies the pad, whose buttons stand for keys.
        SetCurrentInputDevice(InputDevices::Keyboard);
    }
}

bool Canvas::IsFingerTouch() const {
    // During a replay the real fingers do not count, only the input that the mouse object replays.
    return (!host::GetTouches().empty() && !IsReplaying()) || mouse_->IsReplayInput();
}

bool Canvas::IsAnyInput() const {
    return ((KInput::anyKey || KInput::anyJoystick) && !IsReplaying()) || IsFingerTouch();
}

bool Canvas::IsPointingDevice() const {
    // This reads the device taken over at the start of the step, not the one being noted during
    // it.
    return lastInputDevice_ == InputDevices::Touch || lastInputDevice_ == InputDevices::Mouse || IsScreenCursor();
}

bool Canvas::IsGameSkip() const {
    if (!Config::TESSEL_EDITOR) return false;
    const bool control = host::GetKey(host::key::LEFT_CONTROL) || host::GetKey(host::key::RIGHT_CONTROL);
    // The right button skips the game or the time, never both, depending on the mouse's mode.
    // Control skips the game in either mode, as long as the meta keys are enabled.
    return (mouse_->IsRightHeld() && !mouse_->IsSkippingTime()) || (control && IApplication::IsMetaKeyEnable());
}

bool Canvas::IsTimeSkip() const {
    return Config::TESSEL_EDITOR && mouse_->IsRightHeld() && mouse_->IsSkippingTime();
}

int64_t Canvas::GetTimeSkipBeginTime() const {
    return mouse_->GetTimeSkipBeginTime();
}

void Canvas::CaptureStart() {
    mouse_->RequestCapture();
}

}  // namespace quorvel
