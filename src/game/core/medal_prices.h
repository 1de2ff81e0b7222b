// What an amount of money, research points, fuel, nitro or grain costs in medals.
#pragma once

#include <cstdint>

namespace game::app {

/// For the six currency items; 0 for any other.
int GetMedalOfItem(int itemId, int64_t num);

/// Both follow the treasure shop's own offers.
int GetMedalOfMoney(int64_t money);
int GetMedalOfPoint(int point);

/// These get cheaper by the unit as the amount grows.
int GetMedalOfFuel(int fuel);
int GetMedalOfNitro(int nitro);
int GetMedalOfGrain(int grain);

}  // namespace game::app
