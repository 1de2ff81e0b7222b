// Charset: the system's text encodings, by name.
#pragma once

#include <span>
#include <string_view>

#include "runtime/runtime.h"

/// Names are compared without case; "Shift_JIS" is code page 932. An unknown name throws ArgumentException.
namespace quorvel::Charset {

inline constexpr const char* UTF_8 = "UTF-8";
inline constexpr const char* SHIFT_JIS = "Shift_JIS";

/// Malformed bytes become U+FFFD.
String Decode(std::span<const uint8_t> bytes, const String& name);

/// A lone surrogate counts as U+FFFD, and a character that the encoding lacks becomes "?".
Bytes Encode(const String& text, const String& name);

bool IsShiftJis(const String& name);

inline std::string_view AsChars(std::span<const uint8_t> bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

}  // namespace quorvel::Charset
