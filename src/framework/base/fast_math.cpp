#include "framework/base/fast_math.h"

#include <cmath>
#include <numbers>

#include "runtime/runtime.h"

namespace quorvel::FastMath {
namespace {

constexpr double HALF_TURN = 180.0;
constexpr float FIXED_ONE = 4096.0f;
constexpr float FIXED_LIMIT = 0x1p31f;

double ToRadians(float degrees) {
    return static_cast<double>(degrees) * std::numbers::pi / HALF_TURN;
}

float ToDegrees(double radians) {
    return static_cast<float>(radians * HALF_TURN / std::numbers::pi);
}

}  // namespace

float Sin(float a) {
    return static_cast<float>(std::sin(ToRadians(a)));
}

float Cos(float a) {
    return static_cast<float>(std::cos(ToRadians(a)));
}

float Tan(float a) {
    return std::isfinite(a) ? static_cast<float>(std::tan(ToRadians(a))) : 0.0f;
}

float Asin(float a) {
    if (a < -1.0f || a > 1.0f) throw ArithmeticException(Concat("asin OutOfRange:", a, " / [-1, 1]"));
    if (std::isnan(a)) throw ArgumentException();
    return ToDegrees(std::asin(static_cast<double>(a)));
}

float Acos(float a) {
    return ToDegrees(std::acos(static_cast<double>(a)));
}

float Atan(float a) {
    return ToDegrees(std::atan(static_cast<double>(a)));
}

float Atan2(float a, float b) {
    // A negative zero is not below 0, so it must not select the lower half plane either.
    const double second = b == 0.0f ? 0.0 : static_cast<double>(b);
    const float angle = ToDegrees(std::atan2(second, static_cast<double>(a)));
    return b < 0.0f ? angle + static_cast<float>(HALF_TURN) : angle;
}

float Sqrt(float x) {
    return std::sqrt(x);
}

int FloatToInnerInt(float v) {
    const float scaled = v * FIXED_ONE;
    if (Abs(scaled) > FIXED_LIMIT) throw ArgumentException();
    return ToInt(scaled);
}

float InnerIntToFloat(int v) {
    return static_cast<float>(v) / FIXED_ONE;
}

}  // namespace quorvel::FastMath
