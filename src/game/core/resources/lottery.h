// The animations of the lottery.
#pragma once

namespace game {

inline constexpr int RESLOTTERY_BG = 0;     ///< Upper picture, floor (240 wide), overlay.
inline constexpr int RESLOTTERY_FLASH = 3;  ///< 2 frames.
inline constexpr int RESLOTTERY_GLINT = 6;
inline constexpr int RESLOTTERY_SCISSORS = 9;  ///< Frame 2 closed, 3 open.
inline constexpr int RESLOTTERY_SHADOW = 11;
inline constexpr int RESLOTTERY_ROPE = 13;  ///< Intact, cut, hanging; then the same for premium.
/// Body and lid: normal, premium, limited; origin at the foot.
inline constexpr int RESLOTTERY_CAPSULE = 14;
inline constexpr int RESLOTTERY_ROPE_TOP = 15;
inline constexpr int RESLOTTERY_CAR_BOX = 16;      ///< Laid out like the capsule.
inline constexpr int RESLOTTERY_PULL_BUTTON = 18;  ///< Plain, pressed; 80 x 40, origin at the bottom edge.
inline constexpr int RESLOTTERY_PULL_HINT = 19;
inline constexpr int RESLOTTERY_TITLE_PLATE = 21;
inline constexpr int RESLOTTERY_COUNT_CELL = 22;      ///< 79 x 71.
inline constexpr int RESLOTTERY_CARD = 23;            ///< Face, frame; at most 80 wide, about 100 high.
inline constexpr int RESLOTTERY_CATEGORY_TITLE = 24;  ///< By category, at double size.
inline constexpr int RESLOTTERY_COUNT_LABEL = 25;     ///< One draw, five, any other number; at double size.
inline constexpr int RESLOTTERY_HALO = 26;
inline constexpr int RESLOTTERY_FREE_BADGE = 27;       ///< 2 frames, at double size.
inline constexpr int RESLOTTERY_PARTNER_PICTURE = 28;  ///< Drawn at 0.45.

}  // namespace game
