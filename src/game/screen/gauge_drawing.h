// Bars, tanks, dials and other indicators.
#pragma once

#include "runtime/runtime.h"

namespace quorvel {
class Graphics;
}  // namespace quorvel

namespace game {
class Building;
class Car;
class Character;
class EntryData;
}  // namespace game

namespace game::app {

void DrawDuraGauge(Graphics& g, float x, float y, int width, int value, int max);
/// `add` is not shown.
void DrawCarGauge(Graphics& g, int x, int y, int w, int speckId, int value, int add);
/// `color` counts the fills of `RESCOM_GAUGE`. A `max` below 1 shows it full.
void DrawGauge(Graphics& g, int x, int y, int w, int64_t value, int64_t max, int color);
/// With a preview of the `add` points that are about to be gained.
void DrawRankGauge(Graphics& g, float x, float y, int width, int value, int max, int add);
/// `scaleNum` columns, filled from the left, or from the right with `reverse`.
void DrawMeter(Graphics& g, int x, int y, int value, int max, int scaleNum, bool reverse, int anchor, int height = 12);
/// With a `width` above 0, the remaining time is written on it.
void DrawBuildTime(Graphics& g, int x, int y, int64_t time, int64_t max, int frame, int width);

// `modelId` and `chip` name the fuel tank, the nitro tank or the silo.
void DrawTankGauge(Graphics& g, int x, int y, const Ref<Building>& b);
void DrawTankGauge(Graphics& g, int x, int y, int value, int max, int modelId);
/// With `plus`, a touch on it opens the shop.
void DrawFuelNitroBox(Graphics& g, int x, int y, int width, int value, int max, int chip, bool plus, int anchor);

/// All of a car's tanks, `step` apart; returns the x after them. A `nitro` of -1 is the car's own.
float DrawNitroTank(Graphics& g, float x, float y, Car& car, int bg, int nitro, int anchor, float step);
void DrawCarNitroTank(Graphics& g, float x, float y, Car& car, int nitro, int index, int bg, int frame, int anchor);
void DrawCarKers(Graphics& g, int x, int y, Car& car, int kers, float charge, int anchor, float scale, int head);
void DrawDuraCircle(Graphics& g, int x, int y, int value, int max, float scale);
void DrawEnergyGauge(Graphics& g, int x, int y, int value, int max, float scale);
/// The flame, bent along an arc; the angles are in degrees. Its vertices, texture coordinates and indexes fill one
/// mesh kept beside the drawing, in place of the shared `DrawNitroBoost_points`, `DrawNitroBoost_coords`,
/// `DrawNitroBoost_vertices`, `DrawNitroBoost_texCoords` and `DrawNitroBoost_indicies`.
void DrawNitroBoost(Graphics& g, int x, int y, int frame, int startAngle, int arcAngle, float scale);

void DrawCourseLevelStar(Graphics& g, int x, int y, EntryData& entry, int anchor);
/// Rain or a blizzard over a rectangle.
void DrawWeather(Graphics& g, int x, int y, int width, int height, int weather, int frame);
void DrawFans(Graphics& g, float x, float y, Character& chara, int fan, float scale, int anchor);
/// `weight` is in tenths; `red` makes no difference.
void DrawWeight(Graphics& g, int weight, int x, int y, int anchor, bool red);

/// Hundredths of a kilogram, in the player's measures, with up to two decimals.
String GetWeight(int weight, int decimalFig);
String GetFuelText(int fuelCost);

}  // namespace game::app
