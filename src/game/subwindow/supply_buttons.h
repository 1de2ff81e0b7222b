// The two buttons with which a window tops up a car or the team's tanks. Each says in a toast what it did.
#pragma once

#include "runtime/runtime.h"

namespace game {

class Car;
class SubForm;

/// Fills the car from the team's nitro or, where it cannot, gives the car's nitro back.
void ToggleCarNitro(SubForm& form, const Ref<Car>& car);

/// Moves what the fuel and nitro pumps hold into the tanks, as far as it fits.
void CollectFromPumps();

}  // namespace game
