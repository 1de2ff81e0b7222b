// The animations of each of the three podium ceremonies.
#pragma once

namespace game {

/// 240 x 270; layers 0 to 3 are the podium spots and the floor, 4 the screen.
inline constexpr int RESCEREMONY_BG = 0;
inline constexpr int RESCEREMONY_AUDIENCE1 = 1;  ///< One spectator a frame.
inline constexpr int RESCEREMONY_AUDIENCE2 = 2;  ///< One spectator a frame.

}  // namespace game
