// Numbers in the digit sets of the common package: amounts, times, levels and grades.
#pragma once

#include "runtime/runtime.h"

namespace quorvel {
class Graphics;
class Seb;
}  // namespace quorvel

namespace game {
class Car;
class CarData;
class CarKit;
class ChipModel;
class DataPack;
class ItemData;
class Parts;
class PartsData;
}  // namespace game

namespace game::app {

/// For `DrawLevel`: the level that the thing has.
inline constexpr int OWN_LEVEL = -1;

/// In groups of three digits.
String CommaSeparate(int64_t value);

// A character is drawn as the frame of its distance from "0", so ":" is frame 10. The text forms return the width.
int DrawNumImage(Graphics& g, int seb, const String& value, float x, float y, float padding, int anchor);
int DrawNumImage(Graphics& g, Seb& seb, const String& value, float x, float y, float padding, int anchor);
void DrawNumImage(Graphics& g, int seb, int64_t value, float x, float y, int padding, int anchor);
void DrawNumImage(Graphics& g, int seb, const String& header, int64_t value, const String& footer, float x, float y,
                  float padding, int anchor);

/// With separators; returns the left edge. An amount of 0 has no digits. The digits are laid out in locals in place
/// of the shared `drawMoney_tmp1` and `drawMoney_tmp2`.
int DrawMoney(Graphics& g, int x, int y, int value, int anchor, int seb, bool yenMark);
void DrawPointNum(Graphics& g, int x, int y, int value, int anchor, bool red);
/// In the digits that go with the item; returns the width.
int DrawItemNum(Graphics& g, float x, float y, ItemData& item, int num, int anchor);
/// An engine size.
void DrawNumCC(Graphics& g, int value, float x, float y, int anchor);

// Milliseconds as a clock, in two digit sets.
void DrawTimeDigital(Graphics& g, float x, float y, int64_t time, int anchor);
void DrawTimeDigital2(Graphics& g, float x, float y, int64_t time, int anchor);

// An amount of `resource` in the player's measures. A `max` of -1 is left out.
void DrawNumFuel(Graphics& g, int value, float x, float y, ItemData& resource, int anchor);
void DrawNumFuelMax(Graphics& g, int value, int max, float x, float y, ItemData& resource, int anchor);
void DrawNumFuelMax(Graphics& g, const String& header, int value, int max, const String& footer, float x, float y,
                    ItemData& resource, int anchor);

/// With a mark at the highest level. At most one of the three things is given.
void DrawLevel(Graphics& g, int x, int y, const Ref<Car>& car, const Ref<CarKit>& kit, const Ref<Parts>& parts,
               int level, bool mini, int anchor);
void DrawLevel(Graphics& g, int x, int y, Car& car, int level, int anchor);
void DrawLevel(Graphics& g, int x, int y, CarKit& kit, int level, int anchor);
void DrawLevel(Graphics& g, int x, int y, Parts& parts, int level, int anchor);
void DrawLevel(Graphics& g, int x, int y, ChipModel& model, int level, int anchor);
void DrawMiniLevel(Graphics& g, int x, int y, Car& car, int level, int anchor);
void DrawMiniLevel(Graphics& g, int x, int y, Parts& parts, int level, int anchor);

/// Nothing for a part of grade 0.
void DrawGrade(Graphics& g, float x, float y, PartsData& parts, int grade, int anchor);
void DrawGrade(Graphics& g, float x, float y, CarData& car, int grade, int anchor);
void DrawGrade(Graphics& g, float x, float y, DataPack& data, int grade, int anchor);

}  // namespace game::app
