// The animations of the car development scenes.
#pragma once

namespace game {

inline constexpr int RESDEVCAR_DESIGN = 0;
inline constexpr int RESDEVCAR_WINDTUNNEL = 1;  ///< Animated.
inline constexpr int RESDEVCAR_ROAD = 2;        ///< A tile.
inline constexpr int RESDEVCAR_SPEED_LINES = 3;
inline constexpr int RESDEVCAR_FRAME = 4;       ///< Around the 82 x 64 scene.
inline constexpr int RESDEVCAR_TIRE_MARK = 5;   ///< 5 frames.
inline constexpr int RESDEVCAR_SPECK_ICON = 6;  ///< 3 frames.

}  // namespace game
