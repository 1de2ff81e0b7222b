// What the tick does for the crews, beside their work itself.
#pragma once

namespace game {

/// Whether any crew has one.
bool HasDriver();

/// Lets every member regain the energy of the time that has passed.
void UpdateCrewEnergy();

/// Starts the repairs that the player has ordered, as soon as both the crew and the car are free.
void TakeRepairOrders();

/// Lets idle crews look for something to repair, the most skilled first.
void StartAutoRepairs();

/// Gives each crew with an empty stand a car that no crew holds.
void HandOutCars();

}  // namespace game
