// The animations of the card that is shared.
#pragma once

namespace game {

inline constexpr int RESSHARE_CARD = 0;       ///< 11 pictures.
inline constexpr int RESSHARE_NUM_COUNT = 1;  ///< Digits.
inline constexpr int RESSHARE_NUM_RANK = 2;   ///< Digits.

}  // namespace game
