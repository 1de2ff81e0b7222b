// Clamps and small conversions that every screen uses.
#pragma once

#include <type_traits>

#include "runtime/runtime.h"

namespace game::app {

template <class T>
constexpr T ClampMin(T val, std::type_identity_t<T> min) {
    return val < min ? min : val;
}

template <class T>
constexpr T ClampMax(T val, std::type_identity_t<T> max) {
    return val > max ? max : val;
}

/// Unlike `std::clamp` it allows bounds that cross: `min` then wins. The value decides the type.
template <class T>
constexpr T Clamp(T val, std::type_identity_t<T> min, std::type_identity_t<T> max) {
    return ClampMin(ClampMax(val, max), min);
}

constexpr int Max(int a, int b) {
    return ClampMin(a, b);
}

constexpr int Min(int a, int b) {
    return ClampMax(a, b);
}

/// Whether `index` is a place in a list of `length` entries.
constexpr bool IsIndex(int index, int length) {
    return index >= 0 && index < length;
}

/// The nearest integer, halves away from zero; out of the int range it saturates and NaN gives 0.
constexpr int RoundFloat(float value) {
    if (!(value > -2147483648.0f && value < 2147483648.0f)) return ToInt(value);
    // Whole part and remainder are both exact in float, so a value just below a half is not carried up.
    const auto whole = static_cast<int64_t>(value);
    const float rest = value - static_cast<float>(whole);
    return static_cast<int>(whole + (rest >= 0.5f ? 1 : rest <= -0.5f ? -1 : 0));
}

/// `v` padded on the left to `len` characters.
String Format(int v, int len, char16_t pad);

}  // namespace game::app
