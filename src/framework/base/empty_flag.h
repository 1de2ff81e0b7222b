// The flag that lets a small value type stand for "no value", and what those types have in common.
#pragma once

#include <concepts>
#include <cstddef>

#include "runtime/runtime.h"

namespace quorvel {

class InputStream;
class OutputStream;

/// Base of the geometric value types. An empty value equals `nullptr` and every other empty value of its type, prints
/// as "null" and cannot be serialized. Arithmetic ignores the flag; `Set` and `Deserialize` leave it as it is.
struct EmptyFlag {
    bool empty_ = false;

    constexpr bool IsEmpty() const { return empty_; }
    constexpr explicit operator bool() const { return !empty_; }
    friend constexpr bool operator==(const EmptyFlag& value, std::nullptr_t) { return value.empty_; }

protected:
    constexpr EmptyFlag() = default;
    constexpr explicit EmptyFlag(bool empty) : empty_(empty) {}

    /// Equality of two values of one type, given whether their coordinates match.
    constexpr bool Matches(const EmptyFlag& other, bool sameCoordinates) const {
        return empty_ == other.empty_ && (empty_ || sameCoordinates);
    }
};

/// Values of different types are never equal, not even an int type and its float twin.
template <std::derived_from<EmptyFlag> A, std::derived_from<EmptyFlag> B>
requires(!std::same_as<A, B>) constexpr bool operator==(const A&, const B&) {
    return false;
}

/// The integer division of the value types: it truncates, wraps on overflow and gives 0 for a zero divisor.
template <std::signed_integral T>
constexpr T DivOrZero(T dividend, T divisor) {
    if (divisor == 0) return 0;
    return divisor == -1 ? -dividend : dividend / divisor;
}

}  // namespace quorvel
