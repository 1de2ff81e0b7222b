// Cars, with their drivers and effects, and kits in their boxes.
#pragma once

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
