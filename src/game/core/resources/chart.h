// The animations of the race programme chart.
#pragma once

namespace game {

/// Layer 1 of a frame is its marker's position; frames 150 to 153 are the home points.
inline constexpr int RESCHART_CHART = 0;
inline constexpr int RESCHART_LAYOUT = 1;
inline constexpr int RESCHART_FLAG = 2;  ///< Animated; marks the next round.
inline constexpr int RESCHART_POINT = 3;
inline constexpr int RESCHART_SELECT = 4;     ///< Behind the selected round.
inline constexpr int RESCHART_TRANSPORT = 5;  ///< 2 frames for each kind of transport.
inline constexpr int RESCHART_BANNER_BG = 6;  ///< National, world.

}  // namespace game
