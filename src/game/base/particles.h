// Short-lived particles on a map: smoke, debris, sparks, splashes and explosions.
#pragma once

#include <algorithm>
#include <array>

#include "game/core/coordinates.h"
#include "game/core/resources/race.h"
#include "game/subwindow/base_calls.h"
#include "runtime/runtime.h"

namespace game::app {

using namespace quorvel;

inline constexpr int EFF3D_DESTRUCT_SMOKE = 0;
inline constexpr int EFF3D_BLACK_SMOKE = 1;
inline constexpr int EFF3D_EXPLOSION = 2;
inline constexpr int EFF3D_TIRE = 3;
inline constexpr int EFF3D_REPAIR = 4;
inline constexpr int EFF3D_SMOKE = 5;
inline constexpr int EFF3D_DESTRUCT_BUILD = 6;
inline constexpr int EFF3D_DRIFT_SMOKE = 7;
inline constexpr int EFF3D_NITRO_BOOST = 8;
inline constexpr int EFF3D_SPLASH_WATER = 9;
inline constexpr int EFF3D_SPLASH_MAGMA = 10;
inline constexpr int EFF3D_SPLASH_EARTH = 11;
inline constexpr int EFF3D_SPLASH_ICE = 12;
inline constexpr int EFF3D_SPLASH_SNOW = 13;
inline constexpr int EFF3D_SPLASH_SAND = 14;
inline constexpr int EFF3D_SPLASH_RANCH = 15;
inline constexpr int EFF3D_SPLASH_SANDGRAIN = 16;
inline constexpr int EFF3D_RIPPLE = 17;
inline constexpr int EFF3D_MAGMA = 18;
inline constexpr int EFF3D_HEAL = 19;
inline constexpr int EFF3D_SL_SMOKE = 20;
inline constexpr int EFF3D_HIT = 21;
inline constexpr int EFF3D_LOCUS_SMOKE = 22;
inline constexpr int EFF3D_BOMB = 23;

/// The race animation of each kind of effect that is a splash of the ground; -1 for the other kinds.
inline constexpr std::array<int, EFF3D_BOMB + 1> EFF3DSPLASH = [] {
    constexpr std::array SPLASHES = {RESRACE_EFFECT_WATER,   RESRACE_EFFECT_MAGMA,   RESRACE_EFFECT_OFFROAD,
                                     RESRACE_EFFECT_ICEROAD, RESRACE_EFFECT_SNOW,    RESRACE_EFFECT_SAND,
                                     RESRACE_EFFECT_RANCH,   RESRACE_EFFECT_OFFROAD2};
    std::array<int, EFF3D_BOMB + 1> table{};
    table.fill(-1);
    std::ranges::copy(SPLASHES, table.begin() + EFF3D_SPLASH_WATER);
    return table;
}();

// The first elements of a particle's record.
inline constexpr int EFF3DP_ID = 0;
inline constexpr int EFF3DP_X = 1;
inline constexpr int EFF3DP_Y = 2;
inline constexpr int EFF3DP_H = 3;
inline constexpr int EFF3DP_FRAME = 4;
inline constexpr int EFF3DP_ARG = 5;

/// Appends a record, taken from the pool where there is one; what it held before is still in it.
Array<int> AddEffect3D();
void RemoveEffect3D(int index);

// Positions are in map pixels, with `h` above the ground; velocities are per tick.
void AddEffectDestructSmoke(int x, int y);
void AddEffectDestructBuild(int x, int y);
void AddEffectBlackSmoke(int x, int y, int h, float vx, float vy, float vh);
void AddEffectSmoke(int x, int y, int h, float vx, float vy, float vh);
void AddEffectTire(int x, int y, int h, int tire, float vx, float vy, float vh);
void AddEffectDriftSmoke(int x, int y, int h, float vx, float vy, float vh, int dir, int index);
void AddEffectNitroBoost(int x, int y, int h, float vx, float vy, float vh, int dir);
void AddEffectSplashWater(int x, int y, int frame);
void AddEffectSplashMagam(int x, int y);
void AddEffectSplashEarth(int x, int y);
void AddEffectSplashIce(int x, int y);
void AddEffectSplashSnow(int x, int y);
void AddEffectSplashSand(int x, int y);
void AddEffectSplashRanch(int x, int y);
void AddEffectSplashSandGrain(int x, int y);
void AddEffectRipple(int x, int y, int depth, int frame);
void AddEffectMagma(int x, int y, int depth, int frame);
void AddEffectHeal(int chara);
void AddEffectSLSmoke(float x, float y, float h, float vx, float vy);
void AddEffectHit(float x, float y, float h, float vx, float vy);
void AddEffectLocusSmoke(float x, float y, float h, float vx, float vy);
void AddEffectBomb(float x, float y, float h);

void UpdateEffect3D();

/// Puts the particles into the scene list; `clip` is the visible rectangle.
void DrawEffect3D(int camX, int camY, const Int4& clip);

/// The base's own, which InstallBaseCalls puts behind the call of base_calls.h.
namespace effects {
void AddEffectRepair(int x, int y, int h, int frame, int wait);
}  // namespace effects

}  // namespace game::app
