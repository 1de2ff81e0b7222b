// Touch values: the numbers, such as a cursor or a scroll position, that touch areas read and set.
#pragma once

#include "runtime/runtime.h"

namespace quorvel {

/// A component's answer to a touch-value query. An inactive one means "ask the form instead".
struct TouchValue {
    static const TouchValue Empty;

    constexpr TouchValue() = default;
    constexpr TouchValue(int value) : Value(value), Active(true) {}
    constexpr TouchValue(bool active) : Active(active) {}

    constexpr explicit operator int() const { return Value; }
    constexpr explicit operator bool() const { return Active; }
    String ToString() const { return String::Of(Value); }

    int Value = 0;
    bool Active = false;
};

inline constexpr TouchValue TouchValue::Empty{};

}  // namespace quorvel
