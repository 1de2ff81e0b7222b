// The frames of the fence around the building site. A frame tells where in the fence a piece stands.
#pragma once

namespace game {

inline constexpr int FENCE_RIGHT = 1;
inline constexpr int FENCE_TOP = 2;
inline constexpr int FENCE_LEFT = 3;
inline constexpr int FENCE_TOP_LEFT = 5;
inline constexpr int FENCE_TOP_RIGHT = 7;
inline constexpr int FENCE_BOTTOM_RIGHT = 8;

}  // namespace game
