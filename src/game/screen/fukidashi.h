// The speech balloons of people, cars and facilities.
#pragma once

#include <array>

#include "framework/base/rect.h"
#include "runtime/runtime.h"

namespace quorvel {
class Graphics;
}  // namespace quorvel

namespace game {
class Character;
}  // namespace game

namespace game::app {

inline constexpr int FUKIDASHI_NONE = -1;
inline constexpr int FUKIDASHI_YATTA = 0;
inline constexpr int FUKIDASHI_EI = 1;
inline constexpr int FUKIDASHI_GANBARUZO = 2;
inline constexpr int FUKIDASHI_ZEKKOUCHO = 3;
inline constexpr int FUKIDASHI_YOTTEKITA = 4;
inline constexpr int FUKIDASHI_GENKAI = 5;
inline constexpr int FUKIDASHI_RESEARCH_DATA = 6;
inline constexpr int FUKIDASHI_YOSHI = 7;
inline constexpr int FUKIDASHI_DAISEIKOU = 8;
inline constexpr int FUKIDASHI_RAKUSHOU = 9;
inline constexpr int FUKIDASHI_SHIMATTA = 10;
inline constexpr int FUKIDASHI_SIPPAI = 11;
inline constexpr int FUKIDASHI_MUZUKASII = 12;
inline constexpr int FUKIDASHI_ARE = 13;
inline constexpr int FUKIDASHI_ACCEL2_UP = 14;
inline constexpr int FUKIDASHI_SHIFT_UP = 15;
inline constexpr int FUKIDASHI_CORNER_UP = 16;
inline constexpr int FUKIDASHI_CHARM_UP = 17;
inline constexpr int FUKIDASHI_TECK_UP = 18;
inline constexpr int FUKIDASHI_ANALYSIS_UP = 19;
inline constexpr int FUKIDASHI_REPAIR_FIN = 20;
inline constexpr int FUKIDASHI_AURA_PUT = 21;
inline constexpr int FUKIDASHI_AURA_PUT2 = 22;
inline constexpr int FUKIDASHI_HUSTLE = 23;
inline constexpr int FUKIDASHI_TOUCH_CHANGE = 24;
inline constexpr int FUKIDASHI_KANRYOU = 25;
inline constexpr int FUKIDASHI_INFO = 26;
inline constexpr int FUKIDASHI_DOT3 = 27;
inline constexpr int FUKIDASHI_DOUZO = 28;
inline constexpr int FUKIDASHI_FUFUFU = 29;
inline constexpr int FUKIDASHI_GIFT = 30;     ///< A picture.
inline constexpr int FUKIDASHI_EXP_UP = 31;   ///< A picture.
inline constexpr int FUKIDASHI_LEVELUP = 32;  ///< A picture.
inline constexpr int FUKIDASHI_ENVIRONMENT_UP = 33;
inline constexpr int FUKIDASHI_ENVIRONMENT_DOWN = 34;
inline constexpr int FUKIDASHI_MICHIGANAI = 35;
inline constexpr int FUKIDASHI_SPEED_UP = 36;  ///< A picture.
inline constexpr int FUKIDASHI_ACCEL_UP = 37;  ///< A picture.
inline constexpr int FUKIDASHI_CURVE_UP = 38;  ///< A picture.
inline constexpr int FUKIDASHI_EMPHASIS = 39;  ///< A picture.
inline constexpr int FUKIDASHI_SYOUBU = 40;
inline constexpr int FUKIDASHI_SIKUSIKU = 41;
inline constexpr int FUKIDASHI_FUEL_EMPTY = 42;
inline constexpr int FUKIDASHI_WASSHOI = 43;
inline constexpr int FUKIDASHI_HEAL = 44;
inline constexpr int FUKIDASHI_SKILL = 45;       ///< A picture.
inline constexpr int FUKIDASHI_CASKET_GET = 46;  ///< A picture.
inline constexpr int FUKIDASHI_TOUCH = 47;
inline constexpr int FUKIDASHI_UMAI = 48;
inline constexpr int FUKIDASHI_BRAVO = 49;
inline constexpr int FUKIDASHI_HYUHYU = 50;
inline constexpr int FUKIDASHI_ARYA = 51;
inline constexpr int FUKIDASHI_OH = 52;
inline constexpr int FUKIDASHI_ATSUI = 53;
inline constexpr int FUKIDASHI_IKE = 54;
inline constexpr int FUKIDASHI_MAIRIMASHITA = 55;
inline constexpr int FUKIDASHI_PUT_DFORCE = 56;
inline constexpr int FUKIDASHI_VALUE_UP = 57;
inline constexpr int FUKIDASHI_VALUE_DOWN = 58;
inline constexpr int FUKIDASHI_GOMEN = 59;
inline constexpr int FUKIDASHI_UPGRADE_OK = 60;
inline constexpr int FUKIDASHI_END = 61;

/// The text of each balloon; null for one that shows a picture.
extern const std::array<const char*, FUKIDASHI_END> FUKIDASHITEXT;

// The columns of `FUKIDASHIPARAM`.
inline constexpr int FUKIDASHIPARAM_TYPE = 0;  ///< One of the `FUKIDASHI_MOTION_` values.
inline constexpr int FUKIDASHIPARAM_WARN = 1;  ///< 1 draws the text in red.
inline constexpr int FUKIDASHIPARAM_END = 2;

// How a balloon moves.
inline constexpr int FUKIDASHI_MOTION_STILL = 0;
inline constexpr int FUKIDASHI_MOTION_BOB = 1;  ///< For its first 16 frames.
inline constexpr int FUKIDASHI_MOTION_RISE = 2;
inline constexpr int FUKIDASHI_MOTION_SINK = 3;
inline constexpr int FUKIDASHI_MOTION_BOB_ALWAYS = 4;  ///< No balloon moves so.

/// The motion and the warn flag of each balloon.
extern const std::array<std::array<int, FUKIDASHIPARAM_END>, FUKIDASHI_END> FUKIDASHIPARAM;

int GetFukidashiPriority(int fukidashi);
/// Whether balloon `src` may replace `dest`.
bool CheckFukidashiPriority(int src, int dest);

/// Where the balloon is `time` frames after it appeared.
int GetFukidashiY(int y, int fukidashiId, int time);
void DrawFukidashi(Graphics& g, int x, int y, int fukidashiId, int time, float scale);

/// An empty balloon centred on `x`; returns the area for its text, by value in place of the shared
/// `drawFukidashiWindow_result`. Unless `vw` is 0 it is kept within `vw` from `vx`.
Rect DrawFukidashiWindow(Graphics& g, float x, float y, int width, bool tail = true, float vx = 0, int vw = 0);
/// With its tail at `fukiX`.
Rect DrawFukidashiWindow(Graphics& g, float x, float y, int width, bool tail, float vx, int vw, float fukiX);
/// One that starts at `x`.
void DrawFukidashiWindow2(Graphics& g, int x, int y, int width, bool tail, int fukiX);
void DrawFukidashiWindow2(Graphics& g, int x, int y, int width, bool tail, int fukiX, const String& str, bool warn);

/// One whose tail points left.
void DrawSideFukidashi(Graphics& g, int x, int y, int width);
void DrawSideFukidashi(Graphics& g, int x, int y, int width, Character& chara, const String& text);

}  // namespace game::app
