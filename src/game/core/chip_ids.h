// The chip models that the code knows by number: their lines in "chips.txt".
#pragma once

namespace game::app {

inline constexpr int CHIP_EMPTY = 0;  ///< Also what a chip under a facility holds.
inline constexpr int CHIP_GROUND = 0;
inline constexpr int CHIP_AUDIENCE_H = 5;
inline constexpr int CHIP_AUDIENCE_W = 6;
inline constexpr int CHIP_GRID = 7;  ///< A place of the starting grid.
inline constexpr int CHIP_STARTLINE = 8;
inline constexpr int CHIP_START_POST = 19;  ///< Where the flagman stands.
inline constexpr int CHIP_ARCH0 = 20;
inline constexpr int CHIP_ARCH1 = 21;
inline constexpr int CHIP_EYE = 48;          ///< Marks the limits of a map's view.
inline constexpr int CHIP_ROAD_ENTER = 49;   ///< Where town traffic enters the base map.
inline constexpr int CHIP_WAY_GATEWAY = 51;  ///< Where people enter and leave the base map.
inline constexpr int CHIP_GUARDRAIL = 78;
inline constexpr int CHIP_MAGMA = 132;
inline constexpr int CHIP_LABORATORY = 204;
inline constexpr int CHIP_FUEL_TANK = 206;
inline constexpr int CHIP_NITRO_TANK = 207;
inline constexpr int CHIP_GYM = 208;
inline constexpr int CHIP_FACTORY02 = 211;
inline constexpr int CHIP_KOUZI = 213;  ///< A construction site.
inline constexpr int CHIP_WAREHOUSE = 214;
inline constexpr int CHIP_GARAGE = 215;
inline constexpr int CHIP_FUEL_PUMP = 216;
inline constexpr int CHIP_NITRO_PUMP = 217;
inline constexpr int CHIP_PUBLICITY = 221;
inline constexpr int CHIP_WAY = 222;
inline constexpr int CHIP_VENDOR = 223;
inline constexpr int CHIP_SITE_WALL = 224;  ///< The fence around the building site.
inline constexpr int CHIP_DESIGN_OFFICE = 225;
inline constexpr int CHIP_WIND_TUNNEL = 226;
inline constexpr int CHIP_TEST_COURSE = 227;
inline constexpr int CHIP_SIRCUIT_SIM = 228;
inline constexpr int CHIP_RALLY_SIM = 229;
inline constexpr int CHIP_ICE_SIM = 230;
inline constexpr int CHIP_POWER_LABO = 234;
inline constexpr int CHIP_TRAIN_LABO = 235;
inline constexpr int CHIP_AERO_LABO = 236;
inline constexpr int CHIP_FOUNTAIN = 239;
inline constexpr int CHIP_WOODS = 242;
inline constexpr int CHIP_CARPENTER_OFFICE = 246;
inline constexpr int CHIP_CRISTMASTREE = 247;
inline constexpr int CHIP_HENHOUSE = 249;
inline constexpr int CHIP_GRAIN_TANK = 250;
inline constexpr int CHIP_PARKING = 254;
inline constexpr int CHIP_CASTLE = 258;
inline constexpr int CHIP_TOWER = 273;
inline constexpr int CHIP_ENTRANCE = 334;     ///< The gate of the site.
inline constexpr int CHIP_SNOW_POUDER = 336;  ///< Snow cover: frames 0-3 are whole, 4-15 are edges.
inline constexpr int CHIP_TOVIK_AUDIENCE_H = 339;
inline constexpr int CHIP_TOVIK_AUDIENCE_W = 340;

}  // namespace game::app
