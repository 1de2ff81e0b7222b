// MouseInput: the canvas's mouse in the editor and in desktop builds. A phone build sees only fingers.
#pragma once

#include <array>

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

    void RequestCapture() { cpatureStart_ = true; }
    /// This pass's mouse was a recorded one with a button down.
    bool IsReplayInput() const { return isReplayInput_; }
    bool IsRightHeld() const { return onMouseRight_; }
    bool IsSkippingTime() const { return onMouseRightTimeSkip_; }
    int64_t GetTimeSkipBeginTime() const { return timeSkipBeginTime_; }

private:
    static constexpr int BUTTON_UP = -1;
    static constexpr int BUTTON_DOWN = 0;

    bool TakeCaptureRequest();
    void Capture();
    void DropPinch();
    void ConvertButton(bool pressed, bool rightClick, const host::Vector3& position);
    void AdvanceTimeSkip();
    void OnRightPress();
    void OnRightRelease();
    void ForgetRightClicks();
    void TurnPinch(float wheel);
    void SendPinch(int action);

    Canvas& canvas_;
    // The canvas's own mouse state, kept here with the conversion that alone uses it. Positions are the host's, with
    // y upwards; a time of 0 is none noted.
    int onMouseButton_ = BUTTON_UP;  ///< BUTTON_DOWN while the mouse counts as pressed.
    host::Vector3 onMousePosition_;
    host::Vector3 onMouseBeginPosition_;
    bool onMouseRight_ = false;      ///< The right button was held at the last pass.
    int64_t onMouseRightTime1_ = 0;  ///< The last right press.
    int64_t onMouseRightTime2_ = 0;  ///< The last right release.
    bool onMouseRightTimeSkip_ = false;
    int onMouseRightTimeSkipCount_ = 0;
    Weak<FormBase> onMouseRightTimeSkipForm_;
    int64_t timeSkipBeginTime_ = 0;  ///< By the game clock.
    bool onMousePinch_ = false;
    /// x0, y0, x1, y1 in screen pixels, y downwards.
    std::array<float, 4> onMousePinchPointer_{};
    int64_t onMousePinchTime_ = 0;  ///< The last wheel step.
    bool isReplayInput_ = false;
    bool cpatureStart_ = false;  ///< A capture was asked for.
};

}  // namespace quorvel
