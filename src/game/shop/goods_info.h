// The line under a goods list that tells the most useful facts of the selected item, kit or car.
#pragma once

#include "runtime/runtime.h"

namespace quorvel {
class Graphics;
}

namespace game {

class Car;
class CarKit;
class ItemData;

// Free functions in place of the window's instance methods: they read nothing of a window but what they are given.

/// A compose material's partners, what a refill would leave in its tank, or the last day of a sale.
void DrawItemInfo(Graphics& g, int x, int y, int width, ItemData& item);

/// Durability, speed, acceleration and cornering in four columns of [x, x + width].
void DrawCarKitInfo(Graphics& g, int x, int y, int width, CarKit& kit, int padding);
void DrawCarInfo(Graphics& g, int x, int y, int width, Car& car, int padding);

}  // namespace game
