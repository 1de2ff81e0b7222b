// Facilities outside the map view: in lists, windows and icons.
#pragma once

#include "runtime/runtime.h"

namespace quorvel {
class Graphics;
}  // namespace quorvel

namespace game {
class Building;
class ChipModel;
}  // namespace game

namespace game::app {

// The layers of the scaffolding.
inline constexpr int WALL_BACK = 0;
inline constexpr int WALL_FRONT = 1;

/// With `renderGround`, on its ground and footpaths. `nightEnable` makes no difference.
void DrawChipModel(Graphics& g, ChipModel& model, int x, int y, bool nightEnable, int frame, bool center,
                   bool renderGround);
/// In its default frame, on its ground.
void DrawChipModel(Graphics& g, ChipModel& model, int x, int y, bool nightEnable, bool center);
/// Only the model's sprite; a `frame` of -1 is its default.
void DrawChipModel(Graphics& g, int x, int y, ChipModel& model, int frame);
/// A built facility, with its animations and its scaffolding.
void DrawChipModel(Graphics& g, Building& b, int x, int y, bool center);
/// Any other `layer` than the two draws both.
void DrawChipModelWall(Graphics& g, int x, int y, ChipModel& model, int layer);

}  // namespace game::app
