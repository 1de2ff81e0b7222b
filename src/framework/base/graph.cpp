/*
 * Computes the value of a move or curve at one moment, from the arguments alone and with no state
 * between calls. The `Easing` overloads share one template, which bends the share of time with a
 * sine and then blends the two ends. `Bezier` and `Lerp` work in 64-bit integers and divide late,
 * so that little is lost to truncation.
 */
#include "framework/base/graph.h"

#include <algorithm>
#include <numbers>

#include "framework/base/empty_flag.h"
#include "framework/base/fast_math.h"

namespace quorvel::Graph {
namespace {

constexpr float PI = std::numbers::pi_v<float>;
constexpr float HUNDRED_PI = 314.15927f;
constexpr float HALF_TURN = 180.0f;
constexpr int BEZIER_WEIGHT = BEZIER_END * BEZIER_END;
constexpr int64_t LERP_ONE = 100'000'000;

/// The share of the way that is covered at the share `t` of the time.
float EasedShare(float t, float edging) {
    // The detour through radians rounds, and the curves depend on it.
    const float angle = t * PI * HALF_TURN / PI;
    // The sine term vanishes at both ends, so only the way between them bends: with an edging of
    // 100, half the time covers about 0.82 of the way.
    return t + edging / HUNDRED_PI * FastMath::Sin(angle);
}

template <class T>
T Ease(T v0, T v1, T length, T frame, float edging) {
    if (frame < 0) return v0;
    // Together with the test above this keeps a zero or negative length from reaching the division
    // below.
    if (frame >= length) return v1;

    const float share = EasedShare(static_cast<float>(frame) / static_cast<float>(length), edging);
    const float exact = share * static_cast<float>(v1 - v0) + static_cast<float>(v0);
    T value;
    if constexpr (std::is_integral_v<T>) {
        value = Truncate<T>(exact);
    } else {
        value = exact;
    }
    // An edging beyond 100 percent can overshoot, and rounding to single precision can too. The
    // bounds swap when the move goes downward.
    return v0 < v1 ? std::min(std::max(value, v0), v1) : std::max(std::min(value, v0), v1);
}

}  // namespace

int Easing(int v0, int v1, int length, int frame, int edging) {
    return Ease(v0, v1, length, frame, static_cast<float>(edging));
}

int64_t Easing(int64_t v0, int64_t v1, int64_t length, int64_t frame, int edging) {
    return Ease(v0, v1, length, frame, static_cast<float>(edging));
}

float Easing(float v0, float v1, float length, float frame, float edging) {
    return Ease(v0, v1, length, frame, edging);
}

std::array<int, 2> Bezier(int x1, int y1, int x2, int y2, int x3, int y3, int t) {
    const int64_t done = t;
    const int64_t left = BEZIER_END - t;
    const auto blend = [&](int first, int control, int last) {
        // The three weights add up to `BEZIER_WEIGHT`. For 0, 100, 0 at t = 2048 the result is 50.
        return static_cast<int>(((left * first + 2 * done * control) * left + done * done * last) / BEZIER_WEIGHT);
    };
    return {blend(x1, x2, x3), blend(y1, y2, y3)};
}

std::array<float, 2> BezierF(float x1, float y1, float x2, float y2, float x3, float y3, int t) {
    const auto done = static_cast<float>(t);
    const auto left = static_cast<float>(BEZIER_END - t);
    const auto blend = [&](float first, float control, float last) {
        return (done * last * done + ((control + control) * done * left + left * first * left)) / BEZIER_WEIGHT;
    };
    return {blend(x1, x2, x3), blend(y1, y2, y3)};
}

int Lerp(int v1, int v2, int length, int frame) {
    const int64_t frames = frame < length ? frame : length - 1;
    // Also catches every length of 1 or less, which leaves no step to take.
    if (frames <= 0) return v1;

    const int totalUnits = (length + 1) * length / 2;
    const int64_t unit = DivOrZero<int64_t>((int64_t{v2} - v1) * LERP_ONE, totalUnits);
    // Frame k covers length + 1 - k units. From 0 to 100 in 4 frames there are 10 units, so frames
    // 1 to 3 give 40, 70 and 90, and later frames stay at 90.
    const int64_t coveredUnits = frames * length - frames * (frames - 1) / 2;
    return static_cast<int>((v1 * LERP_ONE + unit * coveredUnits) / LERP_ONE);
}

}  // namespace quorvel::Graph
