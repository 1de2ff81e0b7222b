// The animations of the title screen. "Bottom" ones are drawn at the bottom left corner of the view.
#pragma once

namespace game {

inline constexpr int RESTITLE_BG = 0;                ///< Bottom.
inline constexpr int RESTITLE_FOREGROUND = 1;        ///< Bottom; covers the cars.
inline constexpr int RESTITLE_LOGO = 2;              ///< At double size; frame 1 is the mask of its shine.
inline constexpr int RESTITLE_FRAME = 3;             ///< Top edge, bottom edge.
inline constexpr int RESTITLE_START_PROMPT = 4;      ///< Centred.
inline constexpr int RESTITLE_PROGRESS_BAR = 5;      ///< Box, fill.
inline constexpr int RESTITLE_MIGRATION_BUTTON = 6;  ///< 40 x 40.
inline constexpr int RESTITLE_FRIEND_BUTTON = 7;     ///< 40 x 40.
inline constexpr int RESTITLE_CAR = 8;               ///< Cut from image 50 (cars) and image 100 (drivers).
inline constexpr int RESTITLE_TEAM_HEADER = 10;      ///< Frame 1 heads the career window.
inline constexpr int RESTITLE_BACKUP_BUTTON = 16;    ///< 40 x 40.
inline constexpr int RESTITLE_CHARA = 17;            ///< Bottom; 3 frames, by progress.

}  // namespace game
