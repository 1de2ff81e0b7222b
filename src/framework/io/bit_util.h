// Bit flags, and the joining and splitting of integers.
#pragma once

#include <array>
#include <concepts>
#include <cstdint>
#include <span>

/// `BitUtil` has only statics, so it is a namespace.
namespace quorvel::BitUtil {

/// True when any of the given bits is set.
constexpr bool Check(int64_t v, int64_t bit) {
    return (v & bit) != 0;
}

/// `v` with the given bits set, in the type of `v`.
template <std::integral T>
[[nodiscard]] constexpr T On(T v, std::integral auto bit) {
    return static_cast<T>(v | static_cast<T>(bit));
}

/// `v` with the given bits cleared, in the type of `v`.
template <std::integral T>
[[nodiscard]] constexpr T Off(T v, std::integral auto bit) {
    return static_cast<T>(v & ~static_cast<T>(bit));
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
