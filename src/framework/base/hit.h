// The result of a hit test that tells where the hit happened.
#pragma once

#include <limits>

#include "framework/base/point.h"

namespace quorvel {

struct Hit {
    /// NaN in every coordinate when there is none.
    PointF CrossPoint;
    /// How far along the moving segment the hit lies (0 to 1); 1 when the test does not tell, NaN without a hit.
    float DeltaTime = 0.0f;

    constexpr Hit() = default;
    constexpr Hit(bool hit) : Hit(UNKNOWN, UNKNOWN, UNKNOWN, hit ? 1.0f : UNKNOWN) {}
    constexpr Hit(const PointF& crossPoint, float deltaTime)
        : CrossPoint(crossPoint), DeltaTime(deltaTime), assign_(true) {}
    constexpr Hit(float x, float y, float h, float deltaTime) : Hit(PointF(x, y, h), deltaTime) {}

    bool IsHit() const;
    /// One conversion stands for the true and the false operators: a hit tests true, anything else false.
    explicit operator bool() const { return IsHit(); }

private:
    static constexpr float UNKNOWN = std::numeric_limits<float>::quiet_NaN();

    bool assign_ = false;
};

}  // namespace quorvel
