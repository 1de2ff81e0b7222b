// The animations of the title screen. "Bottom" ones are drawn at the bottom left corner of the view, which is 240 wide
// and from 280 to about 400 high.
#pragma once

namespace game {

/// Bottom. The road runs down to the left, 2 across for 1 down: its edges pass (252, -193) and (310, -164).
inline constexpr int RESTITLE_BG = 0;
inline constexpr int RESTITLE_FOREGROUND = 1;  ///< Bottom; covers the cars.
/// At double size, from the middle of its top edge, and at most 220 high there; frame 1 is the mask of its shine.
inline constexpr int RESTITLE_LOGO = 2;
inline constexpr int RESTITLE_FRAME = 3;             ///< Top edge, bottom edge.
inline constexpr int RESTITLE_START_PROMPT = 4;      ///< Centred.
inline constexpr int RESTITLE_PROGRESS_BAR = 5;      ///< Box, fill (one sprite); from the top left, at most 16 high.
inline constexpr int RESTITLE_MIGRATION_BUTTON = 6;  ///< 40 x 40, from the top left.
inline constexpr int RESTITLE_FRIEND_BUTTON = 7;     ///< Likewise.
/// One frame: the first cell of each of the two images below, heading down to the left. The origin is on the ground.
inline constexpr int RESTITLE_CAR = 8;
/// Frame 0 heads the team's registration: 184 x 56, from the top left. Frame 1 heads the career window.
inline constexpr int RESTITLE_TEAM_HEADER = 10;
inline constexpr int RESTITLE_BACKUP_BUTTON = 16;  ///< 40 x 40, from the top left; a caption goes over it from y = 28.
inline constexpr int RESTITLE_CHARA = 17;          ///< Bottom; 3 frames, by progress.

// Images, not animations.
inline constexpr int RESTITLE_IMG_CARS = 50;      ///< 8 cars in 2 rows.
inline constexpr int RESTITLE_IMG_DRIVERS = 100;  ///< 8 drivers in a row.

}  // namespace game
