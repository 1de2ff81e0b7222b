// Conversion between UTF-8 and UTF-16.
#pragma once

#include <string>
#include <string_view>

namespace quorvel {

inline constexpr char16_t REPLACEMENT_CHARACTER = 0xFFFD;

constexpr bool IsHighSurrogate(char32_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}

constexpr bool IsLowSurrogate(char32_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

bool IsWellFormedUtf8(std::string_view bytes);

/// Every malformed sequence becomes one U+FFFD.
std::u16string DecodeUtf8(std::string_view bytes);

/// The same written to `units`, which must have room for one unit per byte; gives the count of units written.
size_t DecodeUtf8(std::string_view bytes, char16_t* units);

/// A lone surrogate becomes U+FFFD.
std::string EncodeUtf8(std::u16string_view units);

}  // namespace quorvel
