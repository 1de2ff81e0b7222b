// The constant tables that the whole game shares. Their texts are translated when shown.
#pragma once

#include <algorithm>
#include <array>

namespace game {

inline constexpr int TEAMCOLOR_RED = 0;
inline constexpr int TEAMCOLOR_BLUE = 1;
inline constexpr int TEAMCOLOR_GREEN = 2;
inline constexpr int TEAMCOLOR_BLACK = 3;
inline constexpr int TEAMCOLOR_YELLOW = 4;
inline constexpr int TEAMCOLOR_PINK = 5;
inline constexpr int TEAMCOLOR_WHITE = 6;
inline constexpr int TEAMCOLOR_AQUA = 7;
inline constexpr int TEAMCOLOR_NAVY = 8;
inline constexpr int TEAMCOLOR_END = 9;

// What a car drives on.
inline constexpr int ROAD_ONROAD = 0;
inline constexpr int ROAD_OFFROAD = 1;
inline constexpr int ROAD_WET = 2;
inline constexpr int ROAD_FROZEN = 3;
inline constexpr int ROAD_END = 4;

/// The guest campaigns; SAVEI_COLLABO holds the one that is running.
enum class Collabos { None = -1, Tovik, Brisel, Hollin };

}  // namespace game

namespace game::app {

inline constexpr std::array<Collabos, 3> CollaboList = {Collabos::Tovik, Collabos::Brisel, Collabos::Hollin};

/// The packaged archives, by RSRES_ record: the second of the two name lists alone, as nothing reads the first
/// ("system", "save", "xls").
inline constexpr std::array<const char*, 31> RSFILENAMESS = {
    "xls",       "com",       "title",       "event", "sound",      "resident", "prize", "chip",
    "ceremony0", "ceremony1", "ceremony2",   "race",  "body",       "head",     "game",  "chart",
    "tchip",     "road",      "caps",        "parts", "owner_caps", "connect",  "fchip", "customer",
    "lottery",   "devcar",    "season_chip", "lamp",  "society",    "billing",  "share"};

/// From Sunday.
inline constexpr std::array<const char*, 7> WEEKS = {"日 ", "月 ", "火 ", "水 ", "木 ", "金 ", "土 "};

inline constexpr std::array<const char*, 4> ROADNAMES = {"ｵﾝﾛｰﾄﾞ", "ｵﾌﾛｰﾄﾞ", "ｳｪｯﾄ", "凍結路"};

/// The marks that grade a car, lowest first.
inline constexpr std::array<const char*, 5> RANKS = {"×", "△", "○", "◎", "☆"};

/// A car's suitability for a road, from its percentage: 0 (very bad) to 4, an index into RANKS.
constexpr int GetCompatiRank(int v) {
    constexpr std::array THRESHOLDS = {70, 100, 115, 130};
    return static_cast<int>(std::ranges::upper_bound(THRESHOLDS, v) - THRESHOLDS.begin());
}

inline constexpr std::array<const char*, 12> RANKNAMES = {"E", "E+", "D", "D+", "C", "C+",
                                                          "B", "B+", "A", "A+", "S", "S+"};

inline constexpr std::array<const char*, 9> TEAMCOLOR_NAME = {"赤", "青", "緑", "黒", "黄", "ﾋﾟﾝｸ", "白", "水", "紺"};

/// The word for each team colour in the names of picture files.
inline constexpr std::array<const char*, 9> TEAMCOLOR_FILE = {"red", "blu", "gre", "bla", "yel",
                                                              "pin", "whi", "sky", "nav"};

/// The price of each team colour.
inline constexpr std::array<int, 9> TEAMCOLOR_COST = {500, 500, 500, 500, 500, 500, 500, 500, 500};

/// A line of the play-point breakdown. Without a format the value is money.
struct PlayPointText {
    const char* label;
    const char* format;
};

inline constexpr std::array<PlayPointText, 8> PLAYPOINTTEXTS = {{
    {"ﾗﾝｸ", "<0>"},
    {"資金", nullptr},
    {"車種", "<0>種"},
    {"ﾊﾟｰﾂ", "<0>種"},
    {"改良", "<0>回"},
    {"ﾌｧﾝ", "<0>人"},
    {"ＧＰ", "制覇 <0>種"},
    {"殿堂", "<0>種"},
}};

/// What medals were spent on, as the analytics name it.
inline constexpr std::array<const char*, 27> TRACKEVENT_USEMEDAL_NAMES = {
    "クジ(クルマ)",        "クジ(プレミアム)",     "クジ(その他)", "購入(燃料)",
    "購入(ナイトロ)",      "購入(アイテム)",       "購入(その他)", "Skip(建築)",
    "Skip(ラボ)",          "Skip(アップグレード)", "Skip(研究)",   "Skip(チューン)",
    "Skip(解析)",          "Skip(進化)",           "Skip(不明)",   "キャラ回復",
    "クルマ修理",          "レースリトライ",       "倉庫",         "不足分の補填",
    "購入(ﾀﾞﾝｽK)",         "購入(ﾀﾞﾝｽW)",          "購入(ﾀﾞﾝｽS)",  "購入(展示場 お金)",
    "購入(展示場 メダル)", "購入(作業所)",         "購入(お城)"};

/// A step (x, y).
using Offset = std::array<int, 2>;

/// The four neighbours of a cell, clockwise from the row above.
inline constexpr std::array<Offset, 4> DIRECT1 = {{{0, -1}, {1, 0}, {0, 1}, {-1, 0}}};

/// The four diagonal steps on an isometric map.
inline constexpr std::array<Offset, 4> DIRECT4 = {{{1, -1}, {1, 1}, {-1, 1}, {-1, -1}}};

// Nothing reads the tables DIRECT2, DIRECT3, DIRECT3_DIR, REPORTTEXT, REPORTFLAGS and CALBONUSTEXT, which carry no
// behaviour, so they are not kept. Nothing reads this flag either.
inline constexpr bool enableTouchMargin = true;

// Where things stand around the factory, in pixels from its draw position, by SAVEI_ROOM. The desk stands at the sum
// of its row's two offsets.
inline constexpr std::array<std::array<int, 4>, 3> FACTORY_DESK = {
    {{-4, -84, 17, -11}, {-19, -115, 17, -11}, {-24, -167, 17, -11}}};
inline constexpr std::array<Offset, 3> FACTORY_GARBAGE = {{{54, 6}, {130, -32}, {54, 6}}};
inline constexpr std::array<Offset, 3> FACTORY_TRANSPORTER = {{{-55, -62}, {-97, -89}, {-140, -115}}};
inline constexpr std::array<Offset, 3> FACTORY_RQ = {{{90, -30}, {103, -60}, {188, -66}}};
inline constexpr std::array<Offset, 3> FACTORY_COLLABO = {{{27, 20}, {27, 15}, {25, 15}}};

/// The four stands, from the chip that carries them.
inline constexpr std::array<Offset, 4> FACTORY_STAND = {{{-159, -126}, {-85, -89}, {-59, -76}, {15, -39}}};

/// How fast a body or part is developed and tuned, by its rank. A constant of the tables rather than a field of the
/// state, as nothing changes it.
inline constexpr std::array<int, 12> DEVELOPRANK_SPEED = {20, 20, 50, 50, 100, 100, 150, 150, 200, 200, 250, 250};

}  // namespace game::app
