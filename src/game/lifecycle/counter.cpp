/*
 * Reports event counts to the online service under a short name chosen by type; an Exception
 * raised on the way is dropped.
 */
#include "game/core/counter.h"

#include <array>

#include "game/core/records/entry_data.h"
#include "game/online/quorvel_service.h"

namespace game::Counter {
namespace {

// Indexed by the number of a Type, so the order here must follow that enum.
constexpr std::array TYPENAMES = {"lot", "spd", "sta", "mig", "gp"};

}  // namespace

void CountUp(Type type, int up, const EntryData* entry) {
    if (up == 0 || (type == Type::MasterGP && entry == nullptr)) return;
    try {
        String name = At(TYPENAMES, static_cast<int>(type));
        if (type == Type::MasterGP) name += entry->levelupCount_;
        QuorvelService::GetInstance().AccessCounter(0, name, up);
    } catch (const Exception&) {
        // Statistics never disturb the game.
    }
}

}  // namespace game::Counter
