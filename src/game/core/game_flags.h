// The game flags: one bit for each feature that the player has opened.
#pragma once

namespace game::app {

inline constexpr int FLAG_GRANDPRIX = 1;
inline constexpr int FLAG_SPONSOR = 2;
inline constexpr int FLAG_LABORATORY = 8;
inline constexpr int FLAG_MECHANIC = 16;
inline constexpr int FLAG_PAINT = 32;
inline constexpr int FLAG_REPLACE = 64;
inline constexpr int FLAG_TRANSPORTER = 128;
inline constexpr int FLAG_CARSHOP = 256;
inline constexpr int FLAG_ITEMSHOP = 512;
inline constexpr int FLAG_LOTTEY = 1024;
inline constexpr int FLAG_LICENSE = 2048;
inline constexpr int FLAG_MATCHRACE = 4096;
inline constexpr int FLAG_TUNE = 8192;
inline constexpr int FLAG_SPECIAL_RACE = 16384;
inline constexpr int FLAG_RACELVUP = 32768;
inline constexpr int FLAG_UPGRADE = 65536;
inline constexpr int FLAG_ANALAYZE = 131072;
inline constexpr int FLAG_EVOLUTION = 262144;
inline constexpr int FLAG_NITRO = 524288;
inline constexpr int FLAG_KERS = 1048576;
inline constexpr int FLAG_MOVING1 = 2097152;
inline constexpr int FLAG_MOVING2 = 4194304;
inline constexpr int FLAG_WEEKRACE = 8388608;
inline constexpr int FLAG_PARTS_COMPOSE = 16777216;
inline constexpr int FLAG_RIVAL = 33554432;
inline constexpr int FLAG_GRAIN = 67108864;
inline constexpr int FLAG_LINDGROVE = 134217728;

/// Sets the bits and does what opening their features brings with it, also for a bit that was already set.
void On(int bit);
void Off(int bit);

/// True when any of the bits is set.
bool Check(int bit);

}  // namespace game::app
