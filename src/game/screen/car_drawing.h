// Cars, with their drivers and effects, and kits in their boxes.
#pragma once

#include <algorithm>
#include <array>

#include "game/core/resources/race.h"
#include "game/screen/paint_records.h"
#include "runtime/runtime.h"

namespace quorvel {
class Graphics;
}  // namespace quorvel

namespace game {
class Human;
}  // namespace game

namespace game::app {

/// For `layerLength`: up to the last layer.
inline constexpr int ALL_LAYERS = -1;

/// The race animation of each kind of ground effect; -1 for none.
inline constexpr std::array<int, 24> EFF3DSPLASH = [] {
    constexpr int FIRST_SPLASH = 9;
    constexpr std::array SPLASHES = {RESRACE_EFFECT_WATER,   RESRACE_EFFECT_MAGMA,   RESRACE_EFFECT_OFFROAD,
                                     RESRACE_EFFECT_ICEROAD, RESRACE_EFFECT_SNOW,    RESRACE_EFFECT_SAND,
                                     RESRACE_EFFECT_RANCH,   RESRACE_EFFECT_OFFROAD2};
    std::array<int, 24> table{};
    table.fill(-1);
    std::copy(SPLASHES.begin(), SPLASHES.end(), table.begin() + FIRST_SPLASH);
    return table;
}();

/// Layer 0 is the shadow, so a car on a stand begins at 1.
void DrawCar(Graphics& g, float x, float y, PaintCar car, PaintChara driver, int beginLayer, int layerLength);
void DrawCar(Graphics& g, float x, float y, const PaintCar& car, int beginLayer, int layerLength);
/// A `dir` of -1 is the actor's own; `flag` holds `PaintChara::FLAG_` bits for the driver.
void DrawCar(Graphics& g, float x, float y, Human& human, int dir, int flag);

void DrawDownForce(Graphics& g, float x, float y, int dir, int frame, int alpha);
/// The car of a kit, as it stands on its box.
PaintCar PaintKitCar(const CarKit& kit);

/// Nothing for a null kit.
void DrawKit(Graphics& g, int x, int y, const Ref<CarKit>& kit, float scale, bool level, bool rank);

}  // namespace game::app
