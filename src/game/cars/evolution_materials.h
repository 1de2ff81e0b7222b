// The search for cars and kits that a car or a kit can use up to evolve.
#pragma once

#include "game/core/app_data.h"
#include "game/core/data_pack.h"
#include "game/core/store.h"

namespace game {

/// New packs of the garage cars that `target` accepts, then the warehouse's own packs of the kits that it accepts.
template <class Target>
Vector<Ref<DataPack>> ListEvolutionCars(const Target& target) {
    const Vector<Ref<DataPack>> materials;
    for (const Ref<Car>& car : App().garage_) {
        if (car && target.CheckEvolutionCar(*car)) materials.Add(Make<DataPack>(car));
    }
    for (const Ref<DataPack>& pack : Store::GetInstance().kits_) {
        const Ref<CarKit> kit = pack->Get<CarKit>();
        if (kit && target.CheckEvolutionCar(*kit)) materials.Add(pack);
    }
    return materials;
}

}  // namespace game
