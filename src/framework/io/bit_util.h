// Bit flags, and the joining and splitting of integers.
#pragma once

#include <array>
#include <concepts>
#include <cstdint>
#include <span>
#include <type_traits>

/// `BitUtil` has only statics, so it is a namespace.
namespace quorvel::BitUtil {

/// True when any of the given bits is set. One form serves the int and the long ones: an int widened keeps its bits.
constexpr bool Check(int64_t v, int64_t bit) {
    return (v & bit) != 0;
}

namespace detail {

template <class T>
concept Bits = std::integral<T> && !std::same_as<T, bool>;

/// Whether every value of `From` is one of `To`.
template <class From, class To>
constexpr bool Holds() {
    if constexpr (std::is_signed_v<From>) return std::is_signed_v<To> && sizeof(From) <= sizeof(To);
    return std::is_unsigned_v<To> ? sizeof(From) <= sizeof(To) : sizeof(From) < sizeof(To);
}

template <class T>
using Exact = std::conditional_t<std::is_signed_v<T>, std::make_signed_t<T>, std::make_unsigned_t<T>>;

/// The type of the form of `On` and `Off` that a pair takes: a pair of one byte type that type's own, any other pair
/// the narrowest of the short, int and long forms that holds both.
template <class A, class B>
using Form =
    std::conditional_t<std::same_as<Exact<A>, Exact<B>> && sizeof(A) == 1, Exact<A>,
                       std::conditional_t<Holds<A, int16_t>() && Holds<B, int16_t>(), int16_t,
                                          std::conditional_t<Holds<A, int>() && Holds<B, int>(), int, int64_t>>>;

template <class A, class B>
concept HaveForm = Bits<A> && Bits<B> && Holds<A, int64_t>() && Holds<B, int64_t>();

}  // namespace detail

/// `v` with the given bits set, in the type of the form that the pair takes; the two byte forms answer an int.
template <class A, class B>
requires detail::HaveForm<A, B>
[[nodiscard]] constexpr auto On(A v, B bit) {
    using T = detail::Form<A, B>;
    const auto set = static_cast<T>(static_cast<T>(v) | static_cast<T>(bit));
    if constexpr (sizeof(T) == 1) {
        return int{set};
    } else {
        return set;
    }
}

/// `v` with the given bits cleared, in the type of the form that the pair takes.
template <class A, class B>
requires detail::HaveForm<A, B>
[[nodiscard]] constexpr auto Off(A v, B bit) {
    using T = detail::Form<A, B>;
    return static_cast<T>(static_cast<T>(v) & ~static_cast<T>(bit));
}

constexpr int16_t Join(uint8_t high, uint8_t low) {
    return static_cast<int16_t>(high << 8 | low);
}

constexpr int16_t Join(int8_t high, int8_t low) {
    return Join(static_cast<uint8_t>(high), static_cast<uint8_t>(low));
}

constexpr int Join(int16_t high, int16_t low) {
    return high << 16 | static_cast<uint16_t>(low);
}

constexpr int64_t Join(int high, int low) {
    return int64_t{high} << 32 | static_cast<uint32_t>(low);
}

/// The high half, then the low half. Each call returns a new pair rather than overwriting one array per overload,
/// so callers on several threads need no arrays of their own.
constexpr std::array<int8_t, 2> Split(int16_t value) {
    return {static_cast<int8_t>(value >> 8), static_cast<int8_t>(value)};
}

constexpr std::array<int16_t, 2> Split(int value) {
    return {static_cast<int16_t>(value >> 16), static_cast<int16_t>(value)};
}

constexpr std::array<int, 2> Split(int64_t value) {
    return {static_cast<int>(value >> 32), static_cast<int>(value)};
}

/// Kept for portable callers; there is no encoding on this platform, and the answer is always 0.
constexpr int EncodeInt(std::span<const int> /*values*/) {
    return 0;
}

}  // namespace quorvel::BitUtil
