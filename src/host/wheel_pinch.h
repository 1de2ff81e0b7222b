// The mouse wheel as two fingers that spread or close around the middle of the screen.
#pragma once

#include <vector>

#include "host/input.h"

namespace host {

/// The fingers begin together, both move in every frame and end cancelled, so that they press nothing.
class WheelPinch {
public:
    bool IsActive() const { return phase_ != Phase::Idle; }

    /// Notches away from the player spread the fingers.
    void Turn(float notches);
    void Cancel();

    /// Appends this frame's two touches, if the pinch is active.
    void Advance(float deltaSeconds, std::vector<Touch>& touches);

private:
    enum class Phase { Idle, Starting, Moving };

    TouchPhase Step();

    Phase phase_ = Phase::Idle;
    /// Each finger's distance from the middle, in pixels.
    float reach_ = 0.0f;
    float goal_ = 0.0f;
};

}  // namespace host
