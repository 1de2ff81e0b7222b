// Whole percentages of the amounts that facilities deal in.
#pragma once

#include <cstdint>

namespace game {

/// Truncates toward zero; the product cannot overflow on the way.
constexpr int PercentOf(int value, int percent) {
    return static_cast<int>(int64_t{value} * percent / 100);
}

}  // namespace game
