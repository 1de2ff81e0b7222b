// The team's cars: the garage, which crew has which car, samples, and the start of a development.
#pragma once

#include <array>

#include "framework/base/vector.h"

namespace game {
class Building;
class Car;
class CarData;
class CarKit;
class DataPack;
class DriveData;
class Human;
}  // namespace game

namespace game::app {

/// The numeral that follows a body's name, by grade.
inline constexpr std::array CAR_GRADE_FOOTER{"", "Ⅱ", "Ⅲ", "Ⅳ"};

// The garage

int GetCarTotal();
int GetCarMax();

/// The places that the base's buildings of a model add: only those count that are finished and linked to the gate.
int GetFacilityCapacity(int chip);

/// A new list of the cars that are not in development.
Vector<Ref<Car>> GetCars();

/// How many cars wait for a repair.
int GetRepairCars();

/// The car's position in the garage; -1 for null or for a car that is not there.
int SearchGarage(const Ref<Car>& car);

/// The garage car with this id, or null.
Ref<Car> SearchGarage(int carId);

/// The vehicle on the base that is this car, or null.
Ref<Human> SearchCar(const Ref<Car>& car);
bool ExistFactoryCar(int id);

/// The cars that may be shown at `parking`: not those on the drawing board, nor those parked elsewhere.
Vector<Ref<Car>> GetParkingCarList(const Ref<Building>& parking);

/// Takes the car from its crew and out of the garage, with its parts. A car in `STATE_DEVELOP` stays: to give up its
/// development, change its state first.
void RemoveGarageCar(Ref<Car> car);
void RemoveGarageCar(int car);

/// Raises each body style's and parts type's record level to what the team owns now.
void UpdateLevelHigh();

/// Where the nitro flame sits, from the drawing point of a body that faces `rot`: {x, y}, returned by value in place of
/// the shared `GetBoostPosition_Result`.
std::array<int, 2> GetBoostPosition(const CarData& car, int rot);

// Crews: each gives a crew's index, or -1

/// The crew that holds the car.
int GetCarGroup(const Ref<Car>& car);

/// The crew that is developing, repairing, analysing or evolving the car.
int GetWorkCarGroup(const Ref<Car>& car);

/// The crew that is tuning a body model, or a parts model, by id.
int GetTuneCarGroup(int car);
int GetTunePartsGroup(int parts);

// Development

/// A car for previews and prices, from `kit` or, when that is null, from `data`. `drive` may be null.
Ref<Car> MakeSampleCar(const Ref<CarData>& data, const Ref<CarKit>& kit, const Ref<DriveData>& drive);
Ref<Car> MakeSampleCar(const DataPack& data, const Ref<DriveData>& drive);

/// The money that it takes to develop a packed body or kit; `driveId` may be -1.
int64_t GetDevelopCarCost(const DataPack& data, int driveId);

/// Puts a new car into the garage and the crew to work on it. The caller pays, and takes `kit` (may be null) out of
/// the warehouse.
Ref<Car> StartDevelopCar(int group, int carBody, int drive, Ref<CarKit> kit);

int GetSpeedFromDevelopRank(int rank);

}  // namespace game::app
