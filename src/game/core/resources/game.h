// The animations of the main screen's package.
#pragma once

namespace game {

inline constexpr int RESGAME_MENU_BAND = 2;      ///< Unrolls behind the main menu.
inline constexpr int RESGAME_TOP_BAR = 4;        ///< Full, compact; 240 wide.
inline constexpr int RESGAME_DRIVE_ICON = 18;    ///< By drive id.
inline constexpr int RESGAME_STAND = 20;         ///< Carries a car in development.
inline constexpr int RESGAME_CHASSIS = 21;       ///< One frame for each stage of development.
inline constexpr int RESGAME_COURSE_LEVEL = 22;  ///< Stars: empty, half, full; 17 apart.
inline constexpr int RESGAME_SEGMENT = 23;       ///< Off, on; stretched.
inline constexpr int RESGAME_RACE_QUEEN = 29;
inline constexpr int RESGAME_SMOKE = 32;
inline constexpr int RESGAME_MENU_ORNAMENT = 33;
inline constexpr int RESGAME_WORKSTR = 35;  ///< Developing, repairing, tuning, researching, analysing, evolving.
inline constexpr int RESGAME_BUTTON = 38;   ///< 4 faces, at double size.
inline constexpr int RESGAME_MATERIAL_GLOW = 39;
inline constexpr int RESGAME_GREAT_SUCCESS_BADGE = 40;
inline constexpr int RESGAME_FUEL_GAUGE = 43;   ///< Fill, glass.
inline constexpr int RESGAME_NITRO_GAUGE = 44;  ///< Fill, glass.
inline constexpr int RESGAME_CROP_FUEL = 45;    ///< Like `RESGAME_CROP_MONEY`, with fuel.
inline constexpr int RESGAME_CROP_NITRO = 46;   ///< Like `RESGAME_CROP_MONEY`, with nitro.
inline constexpr int RESGAME_FUEL = 47;
inline constexpr int RESGAME_NITRO = 48;
inline constexpr int RESGAME_DEMOLISH_TOOL = 54;
inline constexpr int RESGAME_DESTRUCT_DUST = 55;  ///< Played once.
inline constexpr int RESGAME_INFOBAR_ICON = 60;
inline constexpr int RESGAME_SCAFFOLD = 61;  ///< Frame 2, with depth markers; so are the next three.
inline constexpr int RESGAME_SCAFFOLD_1X2 = 62;
inline constexpr int RESGAME_SCAFFOLD_2X1 = 63;
inline constexpr int RESGAME_SCAFFOLD_2X2 = 64;
inline constexpr int RESGAME_CONSTRUCT_WORKER = 66;
inline constexpr int RESGAME_GARBAGE_CAN = 68;
inline constexpr int RESGAME_CROP_DATA = 69;  ///< Like `RESGAME_CROP_MONEY`, with research data.
inline constexpr int RESGAME_BTMBAR = 71;     ///< The caption bar along the bottom edge.
inline constexpr int RESGAME_RANK_STR = 74;
/// Top cap (1 to 26 high), middle, bottom cap, latch; about 72 wide.
inline constexpr int RESGAME_SHOPPANEL = 77;
inline constexpr int RESGAME_SHOP_BUTTON = 78;  ///< 9 buttons, about 68 x 44.
inline constexpr int RESGAME_SHOP_ICON = 79;    ///< 9 icons, at double size.
inline constexpr int RESGAME_SELL = 80;
inline constexpr int RESGAME_STAMP = 81;           ///< "Sold" or "reached"; the size of a shop button.
inline constexpr int RESGAME_POPUP_ICON = 82;      ///< 18 frames of 2 layers, 50 x 50; 16 and 17 are 110 x 50.
inline constexpr int RESGAME_CONFETTI = 83;        ///< 10 frames.
inline constexpr int RESGAME_COMMAND_BUTTON = 84;  ///< 10 faces, 40 x 40.
inline constexpr int RESGAME_COMMAND_LABEL = 85;   ///< Their labels.
inline constexpr int RESGAME_SLOT_CATEGORY = 87;   ///< 5 marks.
inline constexpr int RESGAME_SLOT_MARKER = 88;
inline constexpr int RESGAME_LEVEL_GAUGE = 89;  ///< 3 frames.
inline constexpr int RESGAME_LEVEL_LAMP = 90;   ///< Off, on.
inline constexpr int RESGAME_TIMER_BOX = 91;
inline constexpr int RESGAME_TRANSPORTER = 92;  ///< 2 frames.
inline constexpr int RESGAME_NITRO_STATION = 93;
inline constexpr int RESGAME_NITRO_TRACK_CAP = 94;  ///< Frames 0 and 2.
/// An upright tank: its case, the stock's fill, the car's fill. The two fills stand in for frames 1 and 2 of
/// `RESGAME_TIMEBAR`, which the nitro window would fill its columns from, since frame 1 of that sprite is the
/// construction-time bar that the base draws over its facilities.
inline constexpr int RESGAME_NITRO_COLUMN = 95;
inline constexpr int RESGAME_LABO_ANTENNA = 96;
inline constexpr int RESGAME_NITRO_TANK_BOUNDS = 97;
inline constexpr int RESGAME_NITRO_TRACK = 98;  ///< Frame 1 track, 3 level, 4 charge: the first layer of each.
/// The balloon that offers a facility's money, the same sprite as `RESGAME_NITRO_TRACK`: its frames run from nearly
/// empty to full, the origin is its tip, and the track's strips are unseen first layers of three of them.
inline constexpr int RESGAME_CROP_MONEY = 98;
inline constexpr int RESGAME_TIMEBAR = 99;       ///< Frame 5 is the fill.
inline constexpr int RESGAME_LABO_EFFECT = 102;  ///< 2 layers: back, front.
inline constexpr int RESGAME_LOGIN_BONUS_FIGURE = 103;
inline constexpr int RESGAME_REACTION = 108;        ///< Played once.
inline constexpr int RESGAME_CARPENTER = 109;       ///< 4 directions of 5 frames.
inline constexpr int RESGAME_CARPENTER_WORK = 110;  ///< 4 directions of 5 frames.
inline constexpr int RESGAME_EVOLUTION_EFFECT = 113;
inline constexpr int RESGAME_WORK_MARK = 114;
inline constexpr int RESGAME_DIAL = 115;  ///< Drawn at half size.
inline constexpr int RESGAME_SEARCH_ICON = 119;
inline constexpr int RESGAME_BAR_FRAME = 120;
inline constexpr int RESGAME_FAN_GAUGE = 121;     ///< 2 frames.
inline constexpr int RESGAME_SUCCESS_MARK = 122;  ///< 3 frames.
inline constexpr int RESGAME_HEADER_BAND = 124;
inline constexpr int RESGAME_TECHNOLOGY_BAR = 125;  ///< 2 frames.
inline constexpr int RESGAME_MEDAL_BLINK = 126;     ///< 2 frames.
inline constexpr int RESGAME_CHAT_BUTTON = 128;     ///< 2 frames.
inline constexpr int RESGAME_PRODUCT_ICON = 131;    ///< By product type, at double size.
inline constexpr int RESGAME_TITLE_PLATE = 132;
inline constexpr int RESGAME_OK_BUTTON = 133;  ///< At double size.
inline constexpr int RESGAME_GET_TITLE = 134;  ///< At double size.
inline constexpr int RESGAME_CARD_SHINE = 135;
inline constexpr int RESGAME_FIRST_TIME_MARK = 136;  ///< At double size.
inline constexpr int RESGAME_ICON_FRAME = 137;       ///< Item, part, kit.
inline constexpr int RESGAME_PRIZE_CARD = 138;
inline constexpr int RESGAME_RARITY = 139;      ///< By rarity - 1; drawn at 0.34.
inline constexpr int RESGAME_SILO_GAUGE = 141;  ///< Fill, glass.
inline constexpr int RESGAME_HEN = 142;         ///< 13 frames.
inline constexpr int RESGAME_EGG_FUKIDASHI = 143;
inline constexpr int RESGAME_GRAIN = 144;
inline constexpr int RESGAME_RIREKI = 145;  ///< Left end (10 wide), middle, right end.
/// The sauna's steam, 6 frames. Common sprite 146 is the item box that the race and the entry window draw, so the
/// steam is the game package's 146.
inline constexpr int RESGAME_STEAM = 146;
inline constexpr int RESGAME_SPECIAL_LOT = 147;  ///< Flyer backgrounds, 224 x 84: car, item, movie.
inline constexpr int RESGAME_SPECIAL_BAR = 150;
inline constexpr int RESGAME_BUILL14_EFFECT = 151;
inline constexpr int RESGAME_CLUB_BANNER = 153;
inline constexpr int RESGAME_EFFECT_MOON = 154;
inline constexpr int RESGAME_PODIUM = 155;
inline constexpr int RESGAME_BUILD_ENABLE = 156;  ///< 5 frames that colour a cell.
inline constexpr int RESGAME_CARINFO = 157;
inline constexpr int RESGAME_CONSTRUCT_CRANE = 158;  ///< 19 frames; from 10 it is turned.
inline constexpr int RESGAME_CONSTRUCT_WORKER_FIN = 159;
inline constexpr int RESGAME_DESTRUCT = 160;
inline constexpr int RESGAME_FACTORY_STAND = 161;
inline constexpr int RESGAME_MATCHRACE_SCORE_BAR = 162;  ///< Without and with a challenger.
inline constexpr int RESGAME_OWNER_DESK = 163;           ///< 2 frames for each room.
inline constexpr int RESGAME_RANGE = 164;                ///< 5 frames.
inline constexpr int RESGAME_RANK_GUAGE = 165;
inline constexpr int RESGAME_SELECT = 166;           ///< 4 layers, one for each corner marker.
inline constexpr int RESGAME_SPONSOR_TV = 167;       ///< The sponsor's `tvIcon_`, plus 0 or 50.
inline constexpr int RESGAME_TIME_GAUGE = 168;       ///< Frame 1 is the fill.
inline constexpr int RESGAME_TOUCH_ARRAW = 169;      ///< 4 arrows around the cursor.
inline constexpr int RESGAME_TOUCH_SCR_ARROW = 170;  ///< Top, right, bottom, left.
inline constexpr int RESGAME_TOUCH_SCR_BAR = 171;    ///< Top, right, bottom, left; stretched.
inline constexpr int RESGAME_UNDERBAR = 172;         ///< 4 frames.
inline constexpr int RESGAME_UNDERBAR_BUTTON = 173;  ///< 6 frames: 3 tabs across 240.
inline constexpr int RESGAME_UNDERBAR_LIGHT = 174;
inline constexpr int RESGAME_UNDERBAR_STR = 175;
inline constexpr int RESGAME_PRIZE_CARD_BOUNDS = 176;  ///< Only its size counts: at most 200 x 33.
/// Only its size counts. The chat button's layout gives its touch bounds as 132, but 132 is `RESGAME_TITLE_PLATE`, the
/// title plate that the prize list draws, whose size is not the button's; so they have a number of their own.
inline constexpr int RESGAME_CHAT_BUTTON_BOUNDS = 177;
/// A crew's badge: frame = crew + 3 x the team's colour.
inline constexpr int RESGAME_CREW_ICON = 181;
/// The stage of the training window, 82 x 72: frame 0 the practice ground, 1 the sauna, 2 the moon.
inline constexpr int RESGAME_TRAINING_STAGE = 182;
/// The relocation tool of the build window. The build window's layout names 74 for it, which the warehouse list gives
/// the "RANK" plate; so it has a number of its own.
inline constexpr int RESGAME_RELOCATE_TOOL = 183;

}  // namespace game
