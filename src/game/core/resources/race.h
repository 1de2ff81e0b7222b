// The animations of the race's package. An effect lives for as long as it has frames.
#pragma once

namespace game {

inline constexpr int RESRACE_SIGNAL = 1;       ///< 4 frames.
inline constexpr int RESRACE_SPEED_METER = 2;  ///< About 40 segments.
inline constexpr int RESRACE_INFOBAR = 3;
inline constexpr int RESRACE_EFFECT_DESTRUCT_SMOKE = 6;
inline constexpr int RESRACE_RANKING_BG = 7;   ///< 2 frames.
inline constexpr int RESRACE_RANKING_NUM = 8;  ///< 12 places.
inline constexpr int RESRACE_FLAGMAN = 9;      ///< 30 frames.
inline constexpr int RESRACE_FLAME = 10;       ///< 8 headings of 4 frames.
inline constexpr int RESRACE_RANK_BAR = 11;    ///< 3 frames.
inline constexpr int RESRACE_CIRCUIT_NAME = 13;
inline constexpr int RESRACE_ARW = 14;   ///< 3 frames.
inline constexpr int RESRACE_MARK = 16;  ///< 3 marks for the chart.
inline constexpr int RESRACE_EFFECT_BLACKSMOKE = 19;
/// Its height places the panel; the buttons stand 45 below its top.
inline constexpr int RESRACE_DASHBOARD = 23;
/// An effect that the race's atlas packs with the others. No effect of this game uses it, so the package has none.
inline constexpr int RESRACE_SPARE_EFFECT = 22;
inline constexpr int RESRACE_KMH = 25;       ///< 2 units.
inline constexpr int RESRACE_MENU_BAR = 26;  ///< 2 frames.
inline constexpr int RESRACE_MENU_ICON = 27;
/// 12 frames, at x 0, 61, 120 and 173; their bounds are the touch areas.
inline constexpr int RESRACE_PANEL_BUTTON = 28;
/// Tyre smoke drifting to either side: a puff of 6 frames from each of the frames 0, 10, 20, 30 and 40, for a car that
/// heads up, up and sideways, sideways, down and sideways, and down.
inline constexpr int RESRACE_EFFECT_DRIFT_SMOKE_R = 37;
inline constexpr int RESRACE_EFFECT_DRIFT_SMOKE_L = 38;
inline constexpr int RESRACE_NITRO_BOOST = 39;  ///< One sprite a frame.
inline constexpr int RESRACE_AUB_BURST = 42;
inline constexpr int RESRACE_AUB_BURST2 = 43;
inline constexpr int RESRACE_WING = 44;  ///< 8 headings of 2 frames.
inline constexpr int RESRACE_EFFECT_WATER = 45;
inline constexpr int RESRACE_EFFECT_MAGMA = 46;
inline constexpr int RESRACE_RAIN = 47;  ///< A tile.
inline constexpr int RESRACE_EFFECT_OFFROAD = 48;
inline constexpr int RESRACE_EFFECT_ICEROAD = 49;
inline constexpr int RESRACE_BLIZZARD = 50;  ///< A tile, at double size.
inline constexpr int RESRACE_RAIN_RIPPLE = 51;
inline constexpr int RESRACE_EFFECT_SNOW = 52;
inline constexpr int RESRACE_EFFECT_SAND = 53;
inline constexpr int RESRACE_EFFECT_RANCH = 54;
inline constexpr int RESRACE_EFFECT_OFFROAD2 = 55;
inline constexpr int RESRACE_MAGMA_RIPPLE = 56;
inline constexpr int RESRACE_BILLBOARD = 57;            ///< 2 directions of 5 frames.
inline constexpr int RESRACE_HEADLIGHT = 58;            ///< 8 headings, at most 3 depth runs.
inline constexpr int RESRACE_PATROL_LIGHT_TRIPLE = 59;  ///< 8 headings of 8 frames.
inline constexpr int RESRACE_PATROL_LIGHT = 60;         ///< 8 headings of 8 frames.
inline constexpr int RESRACE_CIRCLE_BUTTON = 61;        ///< 6 frames.
inline constexpr int RESRACE_RACE_ANALYZE = 62;
inline constexpr int RESRACE_SLIPSTREAM = 63;       ///< 8 headings of 5 frames.
inline constexpr int RESRACE_CASKET = 65;           ///< 5 frames.
inline constexpr int RESRACE_BRAKE_ICON = 66;       ///< 2 frames.
inline constexpr int RESRACE_AURA_ICON = 67;        ///< 5 frames.
inline constexpr int RESRACE_BUTTON_STR = 68;       ///< 12 labels.
inline constexpr int RESRACE_VS_BAR = 70;           ///< 2 name plates.
inline constexpr int RESRACE_RESTART_CLOUD = 71;    ///< 2 frames.
inline constexpr int RESRACE_RESTART_CHARA = 72;    ///< 4 frames.
inline constexpr int RESRACE_ATTENTION_GAUGE = 73;  ///< Back, fill.
inline constexpr int RESRACE_DASHBOARD_EXP = 74;
inline constexpr int RESRACE_EFFECT_DOWNFORCE = 75;  ///< 5 rows of 5 frames.
inline constexpr int RESRACE_COW = 76;               ///< 5 frames.
inline constexpr int RESRACE_BEAM = 77;
inline constexpr int RESRACE_SAFETY_LIGHT = 78;  ///< 8 headings of 8 frames.
inline constexpr int RESRACE_EFFECT_LOCOMOTIVE_SMOKE = 79;
inline constexpr int RESRACE_EFFECT_HIT = 80;
inline constexpr int RESRACE_BULLET = 81;  ///< 2 frames.
inline constexpr int RESRACE_SHOT_CANNON = 82;
inline constexpr int RESRACE_EFFECT_LOCUS_SMOKE = 83;

}  // namespace game
