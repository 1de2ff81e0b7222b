// The tanks that hold fuel, nitro and grain: one of each in the factory, and the tank buildings of the base.
#include "game/cars/garage.h"
#include "game/core/app_data.h"
#include "game/core/building.h"
#include "game/core/chip_ids.h"
#include "game/core/map.h"
#include "game/core/util.h"
#include "game/staff/economy.h"

namespace game::app {

namespace {

constexpr int FACTORY_TANK_MAX = 500;

/// Where a stock is kept, and how much fits there.
struct Tank {
    int* content;
    int capacity;
};

/// Null for a model that is no tank.
int* FindFactoryTank(int chip) {
    switch (chip) {
        case CHIP_FUEL_TANK:
            return &SaveInt(SAVEI_FACTORY_FUEL);
        case CHIP_NITRO_TANK:
            return &SaveInt(SAVEI_FACTORY_NITRO);
        case CHIP_GRAIN_TANK:
            return &SaveInt(SAVEI_FACTORY_GRAIN);
        default:
            return nullptr;
    }
}

/// The factory's, then the finished buildings, whether or not they are linked to the gate.
std::vector<Tank> ListTanks(int chip) {
    std::vector<Tank> tanks;
    if (int* content = FindFactoryTank(chip)) tanks.push_back({content, FACTORY_TANK_MAX});
    if (!App().mapFactory_) return tanks;
    for (const Ref<Building>& building : App().mapFactory_->modelBuildings_[chip]) {
        if (!building->isConstruct_) tanks.push_back({&building->stock_, building->GetValue(true, -1)});
    }
    return tanks;
}

}  // namespace

int GetTankTotal(int chip) {
    if (!App().mapFactory_) return 0;
    int total = GetFactoryTankTotal(chip);
    for (const Ref<Building>& building : App().mapFactory_->modelBuildings_[chip]) {
        if (!building->isConstruct_) total += building->stock_;
    }
    return total;
}

int GetTankMax(int chip) {
    return App().mapFactory_ ? FACTORY_TANK_MAX + GetFacilityCapacity(chip) : 0;
}

void AddTank(int chip, int v) {
    const int sign = v < 0 ? -1 : 1;
    const auto room = [sign](const Tank& tank) { return sign > 0 ? tank.capacity - *tank.content : *tank.content; };

    // On each pass every tank takes, or gives, 80 to 120 percent of an even share.
    std::vector<Tank> tanks = ListTanks(chip);
    for (int64_t rest = std::abs(int64_t{v}); rest > 0;) {
        std::erase_if(tanks, [&](const Tank& tank) { return room(tank) < 1; });
        if (tanks.empty()) return;
        const int64_t share = (rest + std::ssize(tanks) - 1) / std::ssize(tanks);
        for (const Tank& tank : tanks) {
            const int64_t wanted = (80 + Util::Random(41)) * share / 100;
            const auto portion = static_cast<int>(std::min({wanted, int64_t{room(tank)}, rest}));
            *tank.content += sign * portion;
            rest -= portion;
        }
    }
}

int GetFactoryTankTotal(int chip) {
    const int* content = FindFactoryTank(chip);
    return content ? *content : 0;
}

void SetFactoryTankTotal(int chip, int value) {
    if (int* content = FindFactoryTank(chip)) *content = value;
}

int GetFactoryTankMax() {
    return FACTORY_TANK_MAX;
}

}  // namespace game::app
