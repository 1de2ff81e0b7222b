// What the power-up labs add to the team's cars.
#include <algorithm>
#include <functional>

#include "game/base/percent.h"
#include "game/base/rooms.h"
#include "game/core/app_data.h"
#include "game/core/building.h"
#include "game/core/chip_ids.h"
#include "game/core/map.h"

namespace game::app {
namespace {

/// The best lab that is switched on counts in full, and each further one half as much as the one before.
int SumLabs(int modelId) {
    std::vector<int> values;
    for (const Ref<Building>& lab : App().mapFactory_->modelBuildings_[modelId]) {
        values.push_back(lab->IsPowerUpLabo() && lab->isToggle_ ? lab->GetValue(true, -1) : 0);
    }
    std::ranges::stable_sort(values, std::greater());

    int sum = 0;
    int weight = 100;
    for (int value : values) {
        sum += PercentOf(value, weight);
        weight /= 2;
    }
    return sum;
}

}  // namespace

void UpdateLaboEffect() {
    if (!App().mapFactory_) return;
    SaveInt(SAVEI_POWER_LABO_EFFECT) = SumLabs(CHIP_POWER_LABO);
    SaveInt(SAVEI_TRAIN_LABO_EFFECT) = SumLabs(CHIP_TRAIN_LABO);
    SaveInt(SAVEI_AERO_LABO_EFFECT) = SumLabs(CHIP_AERO_LABO);
}

}  // namespace game::app
