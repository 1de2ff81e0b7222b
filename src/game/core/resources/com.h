// The animations of the common package. In a digit set, frames 0 to 9 are the digits and 45 the minus.
#pragma once

namespace game {

inline constexpr int RESCOM_FINGER_L = 0;  ///< Animated cursor that points left.
inline constexpr int RESCOM_FINGER_R = 1;  ///< Animated cursor that points right.
/// Box corners: top left, top right, bottom right, bottom left.
inline constexpr int RESCOM_WNDCORNER = 2;
inline constexpr int RESCOM_BOX_TAIL = 3;       ///< Drawn on the lower edge of a talk box.
inline constexpr int RESCOM_PUSH = 4;           ///< Animated next-page mark.
inline constexpr int RESCOM_BARW = 5;           ///< Up, right, down, left; then small ones, left and right.
inline constexpr int RESCOM_TITLEBAR = 6;       ///< 2 title bars, about 16 high, stretched.
inline constexpr int RESCOM_ICON = 8;           ///< 16 x 16; the frame is a record's `icon_`.
inline constexpr int RESCOM_NEWS_MASTHEAD = 9;  ///< 2 ornaments, left and right of the newspaper's title.
inline constexpr int RESCOM_NOTICE = 10;        ///< 2 popup bands, 240 x 17.
inline constexpr int RESCOM_MINI_ARW = 11;      ///< Arrows of a number field: left, right, up, down.
/// Plain and selected rows of three styles: 74, 80 and 45 x 28.
inline constexpr int RESCOM_MENU_ROW = 12;
inline constexpr int RESCOM_NEW = 16;
inline constexpr int RESCOM_SCROLL_ARROW = 17;  ///< 4 arrows; 0 and 3 point left.
inline constexpr int RESCOM_NUM10 = 22;
inline constexpr int RESCOM_NUM11 = 23;
inline constexpr int RESCOM_NUM18 = 24;  ///< With frames 11 and 12, and a percent sign as 13.
inline constexpr int RESCOM_NUM19 = 25;  ///< With frame 11, and a percent sign as 13.
inline constexpr int RESCOM_NUM_STATUS = 26;
inline constexpr int RESCOM_FUKIDASHI = 30;         ///< Picture balloons; the frame is the balloon id.
inline constexpr int RESCOM_FUKIDASHI_BASE = 31;    ///< Left end, right end, middle, tail.
inline constexpr int RESCOM_CIRCUIT_ICON = 32;      ///< One sprite, the first cell of a sheet of 8 columns.
inline constexpr int RESCOM_RANK = 34;              ///< By car rank.
inline constexpr int RESCOM_NUM_LEVEL_CHANGE = 35;  ///< The levels before and after a level-up.
inline constexpr int RESCOM_SPECIAL_MARK = 39;      ///< Frame 1 marks a special prize.
inline constexpr int RESCOM_TROPHY = 40;            ///< 3 frames for each kind.
inline constexpr int RESCOM_COMPATIBILITY = 43;     ///< 5 grades of suitability.
inline constexpr int RESCOM_NUM12 = 44;
inline constexpr int RESCOM_RESEARCH_DATA = 45;
inline constexpr int RESCOM_DURABLE_GAUGE = 46;  ///< Left cap, right cap, back, fill.
inline constexpr int RESCOM_BLACKSMOKE = 47;
inline constexpr int RESCOM_FULL = 48;
inline constexpr int RESCOM_LEVEL = 50;         ///< 4 level marks, by rarity.
inline constexpr int RESCOM_UP_DOWN = 51;       ///< Up arrow, down arrow.
inline constexpr int RESCOM_LEVELUP_MARK = 52;  ///< Beside a person who has gained a level.
inline constexpr int RESCOM_SURPRISE = 53;
inline constexpr int RESCOM_BOMB = 54;
inline constexpr int RESCOM_BOMBMAN = 55;
inline constexpr int RESCOM_LEVELUP = 56;
inline constexpr int RESCOM_NUM_CROP = 57;  ///< The amount that rises from a facility.
inline constexpr int RESCOM_MAX = 58;
inline constexpr int RESCOM_NUM_SPONSOR = 60;
inline constexpr int RESCOM_AURA = 61;   ///< 2 frames a level: standing from 0, seated from 10.
inline constexpr int RESCOM_NUM30 = 63;  ///< Red.
inline constexpr int RESCOM_BEST = 64;
inline constexpr int RESCOM_EXP_GAUGE = 65;
inline constexpr int RESCOM_PUB_GAUGE = 66;  ///< 2 frames.
inline constexpr int RESCOM_CAR_GAUGE = 67;  ///< Left cap, back, right cap, 5 fills.
inline constexpr int RESCOM_PARTS_BG = 69;   ///< 32 x 32 slots: empty, filled, closed.
inline constexpr int RESCOM_PARTS_SHADOW = 70;
inline constexpr int RESCOM_GAUGE = 71;        ///< Left cap, right cap, back, then fills by colour.
inline constexpr int RESCOM_NUM_WEIGHT1 = 72;  ///< Frame 11 is the decimal point.
inline constexpr int RESCOM_UP_MARK = 77;
inline constexpr int RESCOM_EXP_PLATE = 79;  ///< Stands before gained experience.
inline constexpr int RESCOM_NUM_LEVEL = 80;
inline constexpr int RESCOM_ICON_LEVEL = 81;  ///< By rarity.
inline constexpr int RESCOM_NUM_ICON_LEVEL = 82;
inline constexpr int RESCOM_ITEM_USE_SUCCESS = 83;  ///< A sparkle, played once.
inline constexpr int RESCOM_AUB_REMOVE = 84;        ///< Played once when an orb is taken out.
inline constexpr int RESCOM_GREAT_SUCCESS = 85;     ///< Played once.
inline constexpr int RESCOM_COMPOSE_HIT = 86;       ///< The first of five hits, one for each material.
inline constexpr int RESCOM_COMPOSE_HIT2 = 87;
inline constexpr int RESCOM_COMPOSE_HIT3 = 88;
inline constexpr int RESCOM_COMPOSE_HIT4 = 89;
inline constexpr int RESCOM_NUM_RANK = 90;
inline constexpr int RESCOM_MEDAL = 91;      ///< Frame 1 is about 32 pixels across.
inline constexpr int RESCOM_NUM_MEDAL = 92;  ///< 8 wide; frame 10 is the counter word.
inline constexpr int RESCOM_MONEY_SIGN = 93;
inline constexpr int RESCOM_CLOCK = 94;      ///< 3 frames, drawn at half size.
inline constexpr int RESCOM_NUM_COUNT = 95;  ///< Frame 10 is a separator.
inline constexpr int RESCOM_NUM_FACILITY = 96;
inline constexpr int RESCOM_ICON_BG = 97;          ///< 2 frames.
inline constexpr int RESCOM_KITBOX = 99;           ///< About 48 pixels; by rarity + 1.
inline constexpr int RESCOM_RANK2 = 100;           ///< By car rank.
inline constexpr int RESCOM_DATA_MENU_ICON = 101;  ///< Sending, receiving; about 40 x 20.
inline constexpr int RESCOM_NUM_FUEL = 102;        ///< Frame 10 is the comma, 12 the slash.
inline constexpr int RESCOM_NUM_GEAR = 103;
inline constexpr int RESCOM_NUM_HP = 104;  ///< Frame 10 is the percent sign.
inline constexpr int RESCOM_NUM_SPEED = 105;
inline constexpr int RESCOM_NITORPUS_BG = 106;     ///< The case of a nitro tank, about 20 x 32.
inline constexpr int RESCOM_NITORPUS_GAUGE = 107;  ///< Its animated fill.
inline constexpr int RESCOM_DUST = 108;            ///< 5 frames.
inline constexpr int RESCOM_CATE_BACK = 111;       ///< 2 tab backgrounds, 220 x 32.
inline constexpr int RESCOM_CATE_CURSOR = 112;     ///< 2 frames.
inline constexpr int RESCOM_TOUCH_GUIDE = 113;     ///< A finger pointing up, right, down, left.
inline constexpr int RESCOM_DURA_CIRCLE = 114;     ///< Dial, arc.
inline constexpr int RESCOM_BURST = 116;           ///< Played once.
inline constexpr int RESCOM_PRESENT_BOX = 117;     ///< Closed, open, special closed, special open.
inline constexpr int RESCOM_NUM_BLUE = 118;        ///< Frame 10 is the suffix, 11 "none", 12 the slash.
inline constexpr int RESCOM_NUM_NITRO = 120;       ///< 14 wide.
inline constexpr int RESCOM_NUM_ENVIRONMENT = 121;
inline constexpr int RESCOM_NUM_TRAINING = 122;
inline constexpr int RESCOM_SIDE_FUKIDASHI = 123;  ///< Left end (8 wide), middle, right end (4 wide).
inline constexpr int RESCOM_NUM_MONEY = 125;       ///< 8 x 10; frame 10 is the comma, 11 the currency.
inline constexpr int RESCOM_COIN = 126;            ///< 4 frames.
inline constexpr int RESCOM_NUM_ANALYSIS = 127;    ///< With frame 11.
/// Top, bottom and middle of the track, the thumb and the pressed thumb.
inline constexpr int RESCOM_SCROLL_BAR = 129;
inline constexpr int RESCOM_ENERGY_GAUGE = 130;   ///< Empty dial, full dial.
inline constexpr int RESCOM_ROAD_ICON = 131;      ///< 4 road kinds, 14 pixels.
inline constexpr int RESCOM_SKILL_UP_MARK = 132;  ///< 2 frames.
inline constexpr int RESCOM_PARTS_GRADE = 133;    ///< 4 car grades.
inline constexpr int RESCOM_ICON_WEATHER = 134;   ///< 2 frames.
inline constexpr int RESCOM_LEAGUE_SCORE = 135;
inline constexpr int RESCOM_NUM33 = 138;  ///< Clock digits; frame 10 is the colon.
inline constexpr int RESCOM_NUM_POINT = 139;
inline constexpr int RESCOM_NUM_CC = 140;  ///< Frame 10 is the unit.
inline constexpr int RESCOM_NUM_GAIN = 143;
inline constexpr int RESCOM_NUM10B = 144;
inline constexpr int RESCOM_CASKET = 146;  ///< 2 frames of an item box.
inline constexpr int RESCOM_MINIMAX = 148;
inline constexpr int RESCOM_NO_CARPENTER = 149;
inline constexpr int RESCOM_USE = 150;  ///< The button that uses an item.
inline constexpr int RESCOM_NUM_SPECK = 151;
inline constexpr int RESCOM_KERS_BAR = 152;         ///< Pairs of case and fill.
inline constexpr int RESCOM_NUM_DIAL_LOW = 157;     ///< With a colon.
inline constexpr int RESCOM_NUM_DIAL_HIGH = 158;    ///< With a colon.
inline constexpr int RESCOM_NUM_DIAL_MIDDLE = 159;  ///< With a colon.
inline constexpr int RESCOM_HEART = 161;
inline constexpr int RESCOM_PARTS_FEATURE = 162;  ///< By feature.
inline constexpr int RESCOM_TEAM_RANK = 163;
inline constexpr int RESCOM_FUEL_BAR = 164;    ///< Left cap, back, right cap, fuel, nitro, grain.
inline constexpr int RESCOM_RANK_GAUGE = 165;  ///< Left cap, back, right cap, fill, preview, full.
inline constexpr int RESCOM_FUEL_BOX = 166;    ///< Left cap, back, right cap, fuel, nitro, grain.
inline constexpr int RESCOM_PLUS_BTN = 167;    ///< 2 frames.
inline constexpr int RESCOM_AUB = 168;         ///< 3 orbs.
inline constexpr int RESCOM_FLAG = 170;        ///< Animated.
inline constexpr int RESCOM_NUM_HEART = 171;
inline constexpr int RESCOM_NUM_EXP = 172;  ///< With frame 10.
inline constexpr int RESCOM_NUM_COMPOSE_EXP = 173;
inline constexpr int RESCOM_NUM_AUB0 = 174;  ///< Frame 11 is the fraction mark, as in the next two.
inline constexpr int RESCOM_NUM_AUB1 = 175;
inline constexpr int RESCOM_NUM_AUB2 = 176;
inline constexpr int RESCOM_BADGE = 177;            ///< Gold, platinum; about 24 pixels.
inline constexpr int RESCOM_PARTS_GRADE_NUM = 178;  ///< Frame 10 is the grade mark.
inline constexpr int RESCOM_NUM_EXP_DB = 179;
inline constexpr int RESCOM_SLOT_BAR = 180;      ///< Frames 0 and 3 are bars 20 high.
inline constexpr int RESCOM_QUORVEL_WALK = 182;  ///< The mascot of the loading screen.
inline constexpr int RESCOM_KEY = 183;           ///< A padlock.
/// Left, middle, right, then the same pressed; drawn at half size.
inline constexpr int RESCOM_WIDE_BUTTON = 184;
inline constexpr int RESCOM_BOARD = 185;         ///< Left end (10 wide), middle, right end; about 106 high.
inline constexpr int RESCOM_NUM_HOUR = 186;      ///< Frame 10 is the colon.
inline constexpr int RESCOM_SHARE_BUTTON = 187;  ///< About 96 wide.
inline constexpr int RESCOM_FAME_TROPHY = 188;   ///< Drawn at half size.
inline constexpr int RESCOM_TOVIK_POINT = 189;
inline constexpr int RESCOM_TOVIK_POINT_EFFECT = 190;
inline constexpr int RESCOM_BRISEL_POINT = 191;
inline constexpr int RESCOM_BRISEL_POINT_EFFECT = 192;
/// 6 tiles of the build window. Its layout names 102 for them, which the fuel readings give their digits; so they have
/// a number of their own.
inline constexpr int RESCOM_BUILD_TILE = 193;
/// Only its size counts. The share button's layout gives its touch bounds as 191, but 191 is `RESCOM_BRISEL_POINT`, the
/// picture of a Brisel point, whose small square would leave the button's label untouchable; so they have a number of
/// their own.
inline constexpr int RESCOM_SHARE_BUTTON_BOUNDS = 194;
inline constexpr int RESCOM_CURSOR = 195;    ///< The map cursor.
inline constexpr int RESCOM_FINGER_D = 196;  ///< Points down at an actor.
inline constexpr int RESCOM_NUM_LEAGUE_SCORE = 197;
inline constexpr int RESCOM_NUM_STORE_B = 198;  ///< The warehouse count, blue.
inline constexpr int RESCOM_NUM_STORE_R = 199;  ///< The same, red.
/// The sauna's steam, 6 frames. It stands in for sprite 146, which holds the item box that the records and the race
/// draw, so the steam has a place of its own.
inline constexpr int RESCOM_STEAM = 200;
inline constexpr int RESCOM_AUB_SLOT = 201;        ///< Frames 0 to 2 filled, 3 to 5 empty.
inline constexpr int RESCOM_AUB_BONUS_ICON = 202;  ///< By the bonus's icon frame.
inline constexpr int RESCOM_COMPOSE_HIT5 = 203;    ///< The fifth hit, which does not follow the other four.
inline constexpr int RESCOM_PLACE_MEDAL = 204;     ///< First, second and third; hangs above the origin, 15 high.
inline constexpr int RESCOM_TENSION = 205;         ///< 16 x 16 faces, by tension.
inline constexpr int RESCOM_GROWTH = 206;          ///< 20 x 13, by growth class from 0 to 9.
inline constexpr int RESCOM_PEDESTAL = 207;        ///< Centred on the feet: a mechanic's place, then the driver's.

}  // namespace game
