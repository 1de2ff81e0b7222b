// JMath: the classic math functions, with their own answers for NaN and crossed limits.
#pragma once

#include <cmath>
#include <type_traits>

namespace quorvel::JMath {

inline constexpr double E = 2.718281828459045;
inline constexpr double PI = 3.141592653589793;

/// The lowest integer stays itself, and so does -0.0.
template <class T>
constexpr T Abs(T a) {
    return a < 0 ? -a : a;
}

/// `Max` and `Min` answer `b` when either is NaN.
template <class A, class B>
constexpr std::common_type_t<A, B> Max(A a, B b) {
    return a >= b ? a : b;
}

template <class A, class B>
constexpr std::common_type_t<A, B> Min(A a, B b) {
    return a <= b ? a : b;
}

/// `min` wins over `max`, and NaN stays NaN.
template <class Value, class Low, class High>
constexpr auto Clamp(Value value, Low min, High max) {
    using T = std::common_type_t<Value, Low, High>;
    const T capped = value > max ? static_cast<T>(max) : static_cast<T>(value);
    return capped < min ? static_cast<T>(min) : capped;
}

inline double Ceil(double a) {
    return std::ceil(a);
}

inline double Floor(double a) {
    return std::floor(a);
}

inline double Sqrt(double a) {
    return std::sqrt(a);
}

inline double Sin(double radians) {
    return std::sin(radians);
}

inline double Cos(double radians) {
    return std::cos(radians);
}

inline double Tan(double radians) {
    return std::tan(radians);
}

constexpr double ToDegrees(double radians) {
    return radians * 180.0 / PI;
}

constexpr double ToRadians(double degrees) {
    return degrees * PI / 180.0;
}

}  // namespace quorvel::JMath
