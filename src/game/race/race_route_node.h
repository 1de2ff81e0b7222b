// RaceRouteNode: one point of the racing line that a car has planned.
#pragma once

#include <optional>

#include "game/core/coordinates.h"

namespace game {

class RaceRouteNode {
public:
    static constexpr int FLAG_MOVE = 1;     ///< The car steers at it.
    static constexpr int FLAG_SPEED = 2;    ///< The car holds `speed_`.
    static constexpr int FLAG_SECTION = 4;  ///< Passing it advances the target section.
    static constexpr int FLAG_CIRCLE = 8;   ///< The car follows the circle.
    static constexpr int FLAG_ROTATE = 16;  ///< The car turns to `targetRot_`.
    static constexpr int FLAG_CURVE = 32;
    static constexpr int FLAG_LINEMOVE = 64;  ///< Reaching it starts a change to `line_`.
    static constexpr int FLAG_BRAKE = 128;    ///< The car brakes so as to have `speed_` here.
    static constexpr int FLAG_DRIFT = 256;    ///< Passing it starts the drift.

    bool Check(int bit) const { return (flag_ & bit) != 0; }

    Float2 pos_{};
    Float2 vec_{};  ///< The node is passed once the car is on this side of it.
    float speed_ = 0.0f;
    int flag_ = 0;
    int cornerSection_ = -1;  ///< The corner whose speed limit applies.
    float cornerRadius_ = 0.0f;
    float cornerSteering_ = 0.0f;  ///< What `speed_` was computed with.
    float circleRadius_ = 0.0f;
    std::optional<Float2> circleCenter_;
    int circleDirect_ = 0;  ///< +1 or -1.
    float targetRot_ = 0.0f;
    int remakeRouteWait_ = 0;
    std::optional<Float2> posture_;  ///< A braking node's earlier passing point.
    float line_ = 0.0f;
};

}  // namespace game
