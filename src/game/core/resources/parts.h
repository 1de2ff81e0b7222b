// The animation of the car parts.
#pragma once

namespace game {

inline constexpr int RESPARTS_PARTS = 0;  ///< One frame for each part's `image_`, within 32 x 32.

}  // namespace game
