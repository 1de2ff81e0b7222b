// Counter: reports play events to the service.
#pragma once

namespace game {
class EntryData;
}

namespace game::Counter {

enum class Type { Lottery, Speed, Stamina, Migration, MasterGP };

/// Never fails. `MasterGP` is counted by the level of `entry`.
void CountUp(Type type, int up, const EntryData* entry = nullptr);

}  // namespace game::Counter
