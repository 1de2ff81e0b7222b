// The animations of the card that is shared.
#pragma once

namespace game {

inline constexpr int RESSHARE_CARD = 0;       ///< 11 pictures.
inline constexpr int RESSHARE_NUM_LARGE = 1;  ///< Digits.
inline constexpr int RESSHARE_NUM_SMALL = 2;  ///< Digits.

}  // namespace game
