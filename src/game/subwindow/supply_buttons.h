// The two buttons with which a window tops up a car or the team's tanks. Each says in a toast what it did.
#pragma once

#include "runtime/runtime.h"

namespace quorvel {
class Graphics;
}

namespace game {

class Car;
class SubForm;

/// Fills the car from the team's nitro or, where it cannot, gives the car's nitro back.
void ToggleCarNitro(SubForm& form, const Ref<Car>& car);

/// The button that does so, from its top left corner; returns the x just right of it.
int DrawNitroButton(Graphics& g, int x, int y, Car& car);
/// Moves what the fuel and nitro pumps hold into the tanks, as far as it fits.
void CollectFromPumps();

}  // namespace game
