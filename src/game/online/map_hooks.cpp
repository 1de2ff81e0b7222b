/*
 * Holds the one hook table, created on the first call.
 */
#include "game/online/map_hooks.h"

namespace game {

MapHooks& GetMapHooks() {
    static MapHooks hooks;
    return hooks;
}

}  // namespace game
