// The animations of the prize-giving, by day and by night.
#pragma once

namespace game {

inline constexpr int RESPRIZE_CHAMPIONSHIP = 1;  ///< 4 emblems.
inline constexpr int RESPRIZE_SKY = 2;
inline constexpr int RESPRIZE_CHECK = 3;      ///< By the circuit's `check_`.
inline constexpr int RESPRIZE_RACEQUEEN = 4;  ///< 12 frames; the costume adds to the image index.
inline constexpr int RESPRIZE_CONFETTI = 5;   ///< 10 frames.
inline constexpr int RESPRIZE_HOSTESS = 6;    ///< 2 frames.
inline constexpr int RESPRIZE_SCREEN = 7;     ///< 2 frames.

}  // namespace game
