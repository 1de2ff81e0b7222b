// What the band's window keeps of its own.
#pragma once

#include "runtime/runtime.h"

namespace quorvel {
class JThread;
}

namespace game {

using namespace quorvel;

/// Reached as `form.State<ChindonState>()`.
struct ChindonState {
    int processStep_ = 0;              ///< How far the band's offer has gone.
    Ref<JThread> thread_;              ///< The advert's worker, which clears this as its last act.
    bool interstitialReslut_ = false;  ///< The advert was shown.
};

}  // namespace game
