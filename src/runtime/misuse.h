// Out-of-line throwers for the checks in inline code, which keep those checks small.
#pragma once

#include <cstdint>

namespace quorvel {

[[noreturn, gnu::cold]] void ThrowNullReference();
[[noreturn, gnu::cold]] void ThrowIndexOutOfRange(int64_t index, int64_t length);
[[noreturn, gnu::cold]] void ThrowNegativeLength(int64_t length);
[[noreturn, gnu::cold]] void ThrowDivideByZero();
[[noreturn, gnu::cold]] void ThrowInvalidCast();

/// Throws unless 0 <= index < length.
[[gnu::always_inline]] constexpr void CheckIndex(int64_t index, int64_t length) {
    if (static_cast<uint64_t>(index) >= static_cast<uint64_t>(length)) ThrowIndexOutOfRange(index, length);
}

/// Throws ArgumentOutOfRangeException unless `count` elements from `start` lie within `length`.
void CheckRange(int64_t start, int64_t count, int64_t length);

}  // namespace quorvel
