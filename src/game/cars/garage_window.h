// What other windows use of the garage's page of one car.
#pragma once

#include "runtime/runtime.h"

namespace quorvel {
class Graphics;
}

namespace game {

using namespace quorvel;

class Car;
class SubForm;

/// The result of a choice of car in which the player took the slot's car out, or withdrew a repair order.
inline constexpr int GARAGE_RESULT_REMOVE = -99;

/// The car at the window's `page_` of `list1_`, or null when the garage has no such place any more.
Ref<Car> GetShownCar(const SubForm& form);

/// Garage positions without their entry `index`, as they are once that car has left the garage.
Array<int> RemoveGarageList(const Array<int>& list, int index);

/// Takes the parts that a window tried on off every car again: a step for windows that close.
void EndEquipPreviews(SubForm& form);

/// A car's nitro tanks as a button that fills or empties them. Returns the x at which it ends.
/// The fuel that `car` needs for the coming round of the window's race. The round is the race's next one, not
/// `arg1_`: the race-ready window puts the racer's row there, which would give the fuel of the first or second round
/// of a series whatever round comes next.
int GetFuelNeeded(const SubForm& form, const Car& car);

/// Takes the window as well as (g, x, y, car): the button's filling or emptying animation is kept on the window.
int DrawNitroButton(SubForm& form, Graphics& g, int x, int y, const Ref<Car>& car);

}  // namespace game
