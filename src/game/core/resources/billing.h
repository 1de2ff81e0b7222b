// The animations of the delivery scene.
#pragma once

namespace game {

inline constexpr int RESBILLING_BG = 5;
inline constexpr int RESBILLING_FIGURE = 6;  ///< Loops.
inline constexpr int RESBILLING_GET = 8;
inline constexpr int RESBILLING_SPARKLE = 9;  ///< 4 frames.

}  // namespace game
