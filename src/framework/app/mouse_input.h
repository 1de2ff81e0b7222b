// MouseInput: the canvas's mouse in the editor and in desktop builds. A phone build sees only fingers.
#pragma once

#include <array>
#include <optional>

#include "framework/app/action_replay.h"
#include "framework/app/motion_event.h"

namespace quorvel {

class Canvas;
class FormBase;

/// Turns the live or the replayed mouse into motion events, and the wheel into a pinch. In the editor the right button
/// is a key, and a held double click skips time.
class MouseInput {
public:
    explicit MouseInput(Canvas& canvas) : canvas_(canvas) {}

    /// Run in every key decision.
    void Update(bool wheelZooms);
    /// Converts one frame of the mouse.
    void Convert(const ActionReplay::Record& mouse);

    void RequestCapture() { captureRequested_ = true; }
    /// This pass's mouse was a recorded one with a button down.
    bool IsReplayInput() const { return isReplayInput_; }
    bool IsRightHeld() const { return onMouseRight_; }
    bool IsSkippingTime() const { return timeSkip_.has_value(); }
    int64_t GetTimeSkipBeginTime() const { return timeSkip_ ? timeSkip_->beginTime : 0; }

private:
    struct Pinch {
        std::array<MotionEvent::Pointer, 2> pointers;
        int64_t lastStepTime = 0;
    };
    struct TimeSkip {
        Weak<FormBase> form;
        int64_t beginTime = 0;  ///< By the game clock.
        int passes = 0;
    };

    bool TakeCaptureRequest();
    void Capture();
    void DropPinch();
    void ConvertButton(bool pressed, bool rightClick, host::Vector2 point);
    void AdvanceTimeSkip();
    void OnRightPress();
    void OnRightRelease();
    void ForgetRightClicks();
    void TurnPinch(float wheel);
    void SendPinch(int action);

    Canvas& canvas_;
    bool captureRequested_ = false;
    bool isReplayInput_ = false;
    std::optional<host::Vector2> pressedAt_;  ///< The last position reported, while the mouse counts as pressed.
    std::optional<Pinch> pinch_;
    bool onMouseRight_ = false;
    std::optional<int64_t> rightPressTime_;
    std::optional<int64_t> rightReleaseTime_;
    std::optional<TimeSkip> timeSkip_;
};

}  // namespace quorvel
