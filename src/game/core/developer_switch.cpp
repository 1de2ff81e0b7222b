// Whether this program is the developers' build. It is compiled a second time for `torvane-debug`, with
// TORVANE_DEBUG_MENU defined; that copy is linked before the library's, so the library's is left out.
#include "game/core/my_config.h"

namespace game {

bool MyConfig::IsDeveloperBuild() {
#ifdef TORVANE_DEBUG_MENU
    return true;
#else
    return false;
#endif
}

}  // namespace game
