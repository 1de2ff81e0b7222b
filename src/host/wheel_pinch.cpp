/*
 * Turns wheel notches into two simulated touches that mirror each other about the screen's middle.
 * `Turn` only moves the goal; `Advance`, called once a frame, has `Step` bring the reach closer to
 * it and then reports both fingers. The pinch ends by itself once the reach has come within a
 * pixel of the goal.
 */
#include "host/wheel_pinch.h"

#include <algorithm>
#include <cmath>

#include "host/screen.h"

namespace host {
namespace {

constexpr float ZOOM_PER_NOTCH = 1.15f;

/// As shares of the screen's width.
constexpr float START_REACH = 0.18f;
constexpr float MIN_REACH = 0.05f;
constexpr float MAX_REACH = 0.48f;

/// The share of the remaining way that a frame covers, and the least step that still changes a whole-pixel position.
constexpr float EASING = 0.6f;
constexpr float MIN_STEP = 1.0f;

}  // namespace

void WheelPinch::Turn(float notches) {
    const float width = static_cast<float>(GetScreenWidth());
    if (!IsActive()) {
        phase_ = Phase::Starting;
        reach_ = std::round(START_REACH * width);
        goal_ = reach_;
    }
    // Each notch multiplies the goal, so turns between frames add up: on a width of 1000, one
    // notch takes 180 to 207.
    goal_ = std::clamp(goal_ * std::pow(ZOOM_PER_NOTCH, notches), MIN_REACH * width, MAX_REACH * width);
}

// A moving pinch still owes its touches an end, which the next `Step` sends because nothing
// remains; a starting one has reported no touch yet and can simply stop.
void WheelPinch::Cancel() {
    goal_ = reach_;
    if (phase_ == Phase::Starting) phase_ = Phase::Idle;
}

void WheelPinch::Advance(float deltaSeconds, std::vector<Touch>& touches) {
    if (!IsActive()) return;
    const float before = reach_;
    const TouchPhase phase = Step();
    const float moved = reach_ - before;
    const Vector2 middle{static_cast<float>(GetScreenWidth() / 2), static_cast<float>(GetScreenHeight() / 2)};
    touches.push_back({0, {middle.x - reach_, middle.y}, {-moved, 0.0f}, deltaSeconds, phase});
    touches.push_back({1, {middle.x + reach_, middle.y}, {moved, 0.0f}, deltaSeconds, phase});
}

TouchPhase WheelPinch::Step() {
    if (phase_ == Phase::Starting) {
        phase_ = Phase::Moving;
        return TouchPhase::Began;
    }
    const float remaining = goal_ - reach_;
    if (std::abs(remaining) < MIN_STEP) {
        phase_ = Phase::Idle;
        return TouchPhase::Canceled;
    }
    // With 27 pixels left it moves 16.2; with 1.2 left it moves 1, not 0.72, and the next frame
    // ends the pinch.
    reach_ += std::copysign(std::max(std::abs(remaining) * EASING, MIN_STEP), remaining);
    return TouchPhase::Moved;
}

}  // namespace host
