// The diminishing returns that most formulas about people and crews share.
#pragma once

#include <type_traits>

namespace game {

/// What lies above `limit` counts half.
template <class Integer>
constexpr Integer Soften(Integer value, std::type_identity_t<Integer> limit) {
    return value > limit ? limit + (value - limit) / 2 : value;
}

}  // namespace game
