// The two ways to improve a car or a part: composition, which gives experience, and evolution, which gives a grade.
#pragma once

#include "runtime/runtime.h"

namespace game {
class Car;
class DataPack;
class Parts;
}  // namespace game

namespace game::app {

// Composition. The target is `parts` or, when that is null, `car`; the material `data` may be null.

/// Positive when the material suits the target, negative when it does not.
int GetComposeCompatible(const Ref<Car>& car, const Ref<Parts>& parts, const Ref<DataPack>& data);
int GetComposeExp(const Ref<Car>& car, const Ref<Parts>& parts, const Ref<DataPack>& data);
int64_t GetComposeCost(const Ref<Car>& car, const Ref<Parts>& parts, const Ref<DataPack>& data);

// Evolution of a packed part, car or kit

/// Research points and milliseconds; -1 at the highest grade, 0 for what cannot evolve.
/// Fills the models' `evolItems_` from the research table.
void LinkEvolutionItems();

int GetEvolutionCost(const DataPack& data);
int64_t GetEvolutionTime(const DataPack& data);

/// How many of the team's cars and parts could evolve now.
int GetEvolutionable();

/// Whether a crew is evolving this thing, or the thing in this pack.
bool CheckWorkEvolution(const Object& obj);

/// The level that is left after an evolution.
int GetEvolvedLevel(int level);

/// The outcome of a finished evolution: the next grade, its name, and a tenth of the levels lost.
void ApplyEvolution(const DataPack& data);

}  // namespace game::app

namespace game::ValueRatio {

enum class Type : int { Item = 0, Parts = 1, Car = 2 };

/// How common a thing of a value class is: it falls from class 1 to class 10.
int GetRatio(Type type, int value, bool lottery);

}  // namespace game::ValueRatio
