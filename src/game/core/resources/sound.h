// The sounds of the package "sound", in order of number.
#pragma once

namespace game {

inline constexpr int RESSOUND_MAIN1 = 1;    ///< Music of the first base; loops.
inline constexpr int RESSOUND_MAIN2 = 2;    ///< Music of the second base; loops.
inline constexpr int RESSOUND_RACE1 = 3;    ///< Music of a race; loops.
inline constexpr int RESSOUND_RACE2 = 4;    ///< Music of a championship round; loops.
inline constexpr int RESSOUND_SUCCESS = 5;  ///< Jingle of a win or a gift.
inline constexpr int RESSOUND_FAILURE = 6;  ///< Jingle of a loss.
inline constexpr int RESSOUND_CHARAN = 7;   ///< A chime: something is counted, opened or set.
inline constexpr int RESSOUND_FANFARE1 = 8;
inline constexpr int RESSOUND_FANFARE2 = 9;
inline constexpr int RESSOUND_FANFARE3 = 10;  ///< Also the champion's.
inline constexpr int RESSOUND_SIGNAL_BEEP = 11;
inline constexpr int RESSOUND_SIGNAL_START = 12;
inline constexpr int RESSOUND_PODIUM = 13;
inline constexpr int RESSOUND_MURMUR = 14;  ///< A crowd; restarted as a loop.
inline constexpr int RESSOUND_DELIVERY = 16;
inline constexpr int RESSOUND_BOX_FANFARE = 31;
inline constexpr int RESSOUND_STATUE = 34;  ///< Plays while a champion's statue is on show.
inline constexpr int RESSOUND_CALL = 43;    ///< A jingle: a telephone rings.
inline constexpr int RESSOUND_SPEED_UP = 45;
inline constexpr int RESSOUND_UNLOCK = 46;
inline constexpr int RESSOUND_LOCK = 47;
inline constexpr int RESSOUND_LOTTERY_RESULT = 48;  ///< A jingle.
inline constexpr int RESSOUND_BUILD = 49;           ///< A facility is put down.
inline constexpr int RESSOUND_HIT = 50;             ///< Cars touch, or a box bounces.
inline constexpr int RESSOUND_PIKO = 51;            ///< A short blip; also the volume sample.
inline constexpr int RESSOUND_CUT = 52;             ///< A swish: an orb is used, a race retried, a ticket cut.
inline constexpr int RESSOUND_WORK = 53;            ///< Music of a car's development; loops.
inline constexpr int RESSOUND_NITRO_CHARGE = 54;    ///< Nitro goes into a car.
inline constexpr int RESSOUND_TRANSPORTER = 55;     ///< A chime: presents have arrived.
inline constexpr int RESSOUND_REMOVE = 56;
inline constexpr int RESSOUND_IGNITION = 57;
inline constexpr int RESSOUND_JET1 = 58;
inline constexpr int RESSOUND_MONEY_IN = 59;
inline constexpr int RESSOUND_MONEY_OUT = 60;
inline constexpr int RESSOUND_MAIN3 = 61;         ///< Music of the third base; loops.
inline constexpr int RESSOUND_RACE3 = 62;         ///< Music of a final round; loops.
inline constexpr int RESSOUND_TITLE_MAE = 63;     ///< The title's introduction, played once.
inline constexpr int RESSOUND_TITLE_USHIRO = 64;  ///< The title's music; loops.
inline constexpr int RESSOUND_SQUEAL = 65;        ///< Tyres; loops.
inline constexpr int RESSOUND_ROUGH_ROAD = 66;    ///< Loops.
inline constexpr int RESSOUND_WET_ROAD = 67;      ///< Water or ice; loops.
inline constexpr int RESSOUND_EXPERIENCE = 68;
inline constexpr int RESSOUND_FUEL_CROP = 69;   ///< Fuel is collected.
inline constexpr int RESSOUND_MONEY_CROP = 70;  ///< Money is collected.
inline constexpr int RESSOUND_NITRO_CROP = 71;  ///< Nitro is collected.
inline constexpr int RESSOUND_RACE4 = 72;       ///< Race music; loops.
inline constexpr int RESSOUND_UPGRADE = 73;     ///< Work on an upgrade begins.
inline constexpr int RESSOUND_EXPLOSION = 75;
inline constexpr int RESSOUND_WORK_DONE = 76;  ///< A crew has finished its work.
inline constexpr int RESSOUND_JET2 = 77;       ///< Loops.
inline constexpr int RESSOUND_CONCH = 78;      ///< Calls all the staff.

}  // namespace game
