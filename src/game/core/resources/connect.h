// The animations shown while the game talks to the server.
#pragma once

namespace game {

inline constexpr int RESCONNECT_BG = 0;     ///< 2 frames.
inline constexpr int RESCONNECT_PLANE = 1;  ///< 3 frames.
inline constexpr int RESCONNECT_FONT = 2;   ///< The caption.

}  // namespace game
