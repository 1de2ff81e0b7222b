// Conversions, divisions and look-ups that are defined for every input, and a scope guard.
#pragma once

#include <concepts>
#include <cstdint>
#include <iterator>
#include <limits>
#include <utility>
#include <variant>

#include "runtime/misuse.h"

namespace quorvel {

/// Truncates toward zero and saturates; NaN gives 0.
template <std::signed_integral Integer, std::floating_point Real>
constexpr Integer Truncate(Real value) {
    using Limits = std::numeric_limits<Integer>;
    if (value != value) return 0;
    if (value >= static_cast<Real>(Limits::max())) return Limits::max();
    if (value <= static_cast<Real>(Limits::min())) return Limits::min();
    return static_cast<Integer>(value);
}

constexpr int ToInt(std::floating_point auto value) {
    return Truncate<int>(value);
}

constexpr int64_t ToLong(std::floating_point auto value) {
    return Truncate<int64_t>(value);
}

/// Integer division that throws DivideByZeroException on 0; the lowest value divided by -1 wraps.
template <std::integral A, std::integral B>
constexpr auto Div(A dividend, B divisor) -> decltype(dividend / divisor) {
    if (divisor == 0) ThrowDivideByZero();
    if constexpr (std::is_signed_v<decltype(dividend / divisor)> && std::is_signed_v<B>) {
        if (divisor == -1) return dividend * divisor;
    }
    return dividend / divisor;
}

/// The remainder of `Div`, with the sign of the dividend.
template <std::integral A, std::integral B>
constexpr auto Mod(A dividend, B divisor) -> decltype(dividend % divisor) {
    return dividend - Div(dividend, divisor) * divisor;
}

/// An element of a standard container or constant table; a bad index throws IndexOutOfRangeException.
template <class Table>
constexpr decltype(auto) At(Table&& table, int64_t index) {
    CheckIndex(index, static_cast<int64_t>(std::size(table)));
    return table[static_cast<size_t>(index)];
}

/// The `T` in a variant; anything else throws InvalidCastException.
template <class T, class Variant>
constexpr auto& Get(Variant&& variant) {
    auto* value = std::get_if<T>(&variant);
    if (value == nullptr) ThrowInvalidCast();
    return *value;
}

/// Runs an action when the scope ends, however it ends: `Finally restore([&] { g.PopClip(); });`.
template <class Action>
class [[nodiscard]] Finally {
public:
    explicit Finally(Action action) : action_(std::move(action)) {}
    Finally(const Finally&) = delete;
    Finally& operator=(const Finally&) = delete;
    ~Finally() { action_(); }

private:
    Action action_;
};

}  // namespace quorvel
