// MyCoin: this game's wallet.
#pragma once

#include "game/core/coin_log_types.h"
#include "game/online/coin_manager.h"
#include "game/online/single.h"

namespace game {

/// Its log types are those of CoinLogTypes.
class MyCoin : public CoinManager, public Single<MyCoin>, public CoinLogTypes {
public:
    MyCoin();

    /// Makes the wallet on the first call; `CoinManager::GetInstance()` only finds it.
    using Single<MyCoin>::GetInstance;
};

}  // namespace game
