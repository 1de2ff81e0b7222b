// Single-precision functions whose angles are in degrees.
#pragma once

namespace quorvel::FastMath {

float Sin(float a);
float Cos(float a);
/// 0 for an angle that is not finite.
float Tan(float a);

/// Throws outside [-1, 1] and for NaN.
float Asin(float a);
/// NaN outside [-1, 1].
float Acos(float a);
float Atan(float a);
/// The direction of the *line* through the origin and (a, b), from the first axis toward the second: 0 to 180.
float Atan2(float a, float b);

float Sqrt(float x);
constexpr float Abs(float a) {
    return a < 0.0f ? -a : a;
}
constexpr float Add(float x, float y) {
    return x + y;
}
constexpr float Sub(float x, float y) {
    return x - y;
}
constexpr float Mul(float x, float y) {
    return x * y;
}
constexpr float Div(float x, float y) {
    return x / y;
}

/// To and from 20.12 fixed point. A value that does not fit is an argument error; NaN gives 0.
int FloatToInnerInt(float v);
float InnerIntToFloat(int v);

}  // namespace quorvel::FastMath
