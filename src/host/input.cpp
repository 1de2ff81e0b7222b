/*
 * Turns a queue of events into the input state of one frame at a time, held in a single Input
 * object. PushInput appends to the queue; AdvanceInput offers it to a modal overlay first, then
 * opens the frame, takes events from the front until one does not fit, and lists the touches. The
 * refused event and those behind it wait, which keeps their order. The getters read the state so
 * reached, which ReleaseAllInput can change between frames.
 */
#include "host/input.h"

#include <bitset>
#include <deque>

#include "host/input_feed.h"
#include "host/overlay_stack.h"
#include "host/screen.h"
#include "host/wheel_pinch.h"

namespace host {
namespace {

using Keys = std::bitset<key::COUNT>;
using Type = InputEvent::Type;

constexpr float WHEEL_PER_NOTCH = 0.1f;

bool IsKeyCode(int code) {
    return code > key::NONE && code < key::COUNT;
}

// Events count y downwards from the top, the state counts it upwards: at height 800, y 100 becomes
// 700.
Vector2 FromTop(Vector2 position) {
    return {position.x, static_cast<float>(GetScreenHeight()) - position.y};
}

struct Input {
    void BeginFrame();
    /// Each of these returns false for an event that has to wait for the next frame.
    bool Take(const InputEvent& event);
    bool TakeKey(int code, bool down);
    bool TakePress(Vector2 position);
    bool TakeMove(Vector2 position);
    bool TakeRelease(Vector2 position);
    bool TakeWheel(float notches);
    void ListTouches(float deltaSeconds);

    std::deque<InputEvent> queue;

    Keys held;
    Keys heldBefore;

    Vector2 mouse;
    Vector2 mouseBefore;
    /// The phase of the mouse's finger in this frame; none while it is off the screen.
    std::optional<TouchPhase> finger;
    bool fingerCancelDue = false;

    float wheel = 0.0f;
    bool wheelPinches = false;
    WheelPinch pinch;
    bool wheelTouches = false;

    std::vector<Touch> touches;
};

Input& TheInput() {
    static Input input;
    return input;
}

bool IsDown(std::optional<TouchPhase> finger) {
    return finger && finger != TouchPhase::Ended && finger != TouchPhase::Canceled;
}

void Input::BeginFrame() {
    heldBefore = held;
    mouseBefore = mouse;
    wheel = 0.0f;
    // An Ended or Canceled finger has been listed for its one frame and goes now; one still down
    // rests as Stationary until an event moves or lifts it.
    if (IsDown(finger)) {
        finger = fingerCancelDue ? TouchPhase::Canceled : TouchPhase::Stationary;
    } else {
        finger.reset();
    }
    fingerCancelDue = false;
}

bool Input::Take(const InputEvent& event) {
    switch (event.type) {
        case Type::PointerDown:
            return TakePress(FromTop(event.position));
        case Type::PointerMove:
            return TakeMove(FromTop(event.position));
        case Type::PointerUp:
            return TakeRelease(FromTop(event.position));
        case Type::Wheel:
            return TakeWheel(event.notches);
        case Type::KeyDown:
            return event.repeat || TakeKey(event.key, true);
        case Type::KeyUp:
            return TakeKey(event.key, false);
        case Type::Text:
        case Type::Composition:
            break;
    }
    return true;
}

bool Input::TakeKey(int code, bool down) {
    if (!IsKeyCode(code)) return true;
    // A second change waits. When down and up are queued together, the down leaves held 1 and
    // heldBefore 0, so the up is refused; the next frame copies held to heldBefore and takes it.
    if (held[code] != heldBefore[code]) return false;
    held[code] = down;
    return true;
}

bool Input::TakePress(Vector2 position) {
    if (IsDown(finger)) return TakeMove(position);
    pinch.Cancel();
    // A finger still set here ended or was cancelled in this frame, and that phase must be listed
    // before a new Began. A pinch that is still active has to finish first too.
    if (finger || pinch.IsActive()) return false;
    mouse = position;
    // Without this the new touch would report the jump from the last mouse position as its delta.
    mouseBefore = position;
    finger = TouchPhase::Began;
    return true;
}

bool Input::TakeMove(Vector2 position) {
    if (position == mouse) return true;
    // Several moves in one frame merge: the first makes the finger Moved, later ones pass the next
    // test, and the delta spans them all. In the frame of Began a move waits.
    if (finger == TouchPhase::Stationary) finger = TouchPhase::Moved;
    if (finger && finger != TouchPhase::Moved) return false;
    mouse = position;
    return true;
}

bool Input::TakeRelease(Vector2 position) {
    if (!IsDown(finger)) return true;
    // Ended would overwrite a Began or Moved of this frame, so the release waits until the finger
    // is Stationary.
    if (finger != TouchPhase::Stationary) return false;
    mouse = position;
    finger = TouchPhase::Ended;
    return true;
}

bool Input::TakeWheel(float notches) {
    if (!wheelPinches) {
        wheel += notches * WHEEL_PER_NOTCH;
    } else if (!finger) {
        pinch.Turn(notches);
    }
    return true;
}

void Input::ListTouches(float deltaSeconds) {
    touches.clear();
    if (finger) {
        touches.push_back({0, mouse, {mouse.x - mouseBefore.x, mouse.y - mouseBefore.y}, deltaSeconds, *finger});
    }
    const size_t fingers = touches.size();
    pinch.Advance(deltaSeconds, touches);
    wheelTouches = touches.size() > fingers;
}

std::optional<GuiEvent> GuiEventOf(TouchPhase phase) {
    switch (phase) {
        case TouchPhase::Began:
            return GuiEvent::PointerDown;
        case TouchPhase::Moved:
            return GuiEvent::PointerDrag;
        case TouchPhase::Ended:
        case TouchPhase::Canceled:
            return GuiEvent::PointerUp;
        case TouchPhase::Stationary:
            break;
    }
    return std::nullopt;
}

}  // namespace

std::span<const Touch> GetTouches() {
    return TheInput().touches;
}

bool GetKey(int code) {
    return IsKeyCode(code) && TheInput().held[code];
}

bool GetKeyDown(int code) {
    return GetKey(code) && !TheInput().heldBefore[code];
}

bool GetKeyUp(int code) {
    return IsKeyCode(code) && !GetKey(code) && TheInput().heldBefore[code];
}

bool AnyKey() {
    return TheInput().held.any() || GetMouseButton(0);
}

bool GetMouseButton(int button) {
    // After ReleaseAllInput the button reads as up at once, while the touch turns Canceled only in
    // the next frame.
    return button == 0 && IsDown(TheInput().finger) && !TheInput().fingerCancelDue;
}

Vector2 GetMousePosition() {
    return TheInput().mouse;
}

float GetMouseWheel() {
    return TheInput().wheel;
}

bool IsWheelPinching() {
    return TheInput().wheelTouches;
}

void SetWheelPinches(bool pinches) {
    TheInput().wheelPinches = pinches;
    if (!pinches) TheInput().pinch.Cancel();
}

void PushInput(InputEvent event) {
    TheInput().queue.push_back(std::move(event));
}

std::optional<GuiEvent> AdvanceInput(float deltaSeconds) {
    FeedModalOverlay([] { return false; });

    Input& input = TheInput();
    input.BeginFrame();
    while (!input.queue.empty() && input.Take(input.queue.front())) {
        input.queue.pop_front();
    }
    input.ListTouches(deltaSeconds);
    return input.touches.empty() ? std::nullopt : GuiEventOf(input.touches.front().phase);
}

void FeedModalOverlay(const std::function<bool()>& done) {
    std::deque<InputEvent>& queue = TheInput().queue;
    while (!queue.empty() && !done()) {
        // Looked up anew for each event, since the one before may have closed the overlay or
        // opened another.
        const quorvel::Ref<Overlay> overlay = GetModalOverlay();
        if (!overlay) return;
        const InputEvent event = std::move(queue.front());
        // Removed before the call, so that a nested FeedModalOverlay from OnInput would not hand
        // it out again.
        queue.pop_front();
        overlay->OnInput(event);
    }
}

void ReleaseAllInput() {
    Input& input = TheInput();
    input.held.reset();
    input.fingerCancelDue = true;
    input.pinch.Cancel();
}

bool IsInputIdle() {
    return TheInput().queue.empty() && !TheInput().pinch.IsActive();
}

void ResetInput() {
    TheInput() = {};
}

}  // namespace host
