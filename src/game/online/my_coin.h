// MyCoin: this game's wallet.
#pragma once

#include <array>

#include "game/online/coin_manager.h"
#include "game/online/single.h"

namespace game {

class MyCoin : public CoinManager, public Single<MyCoin> {
public:
    // Why the balance changed.
    static constexpr int LOGTYPE_ETC = 0;
    static constexpr int LOGTYPE_LOGIN = 1;
    static constexpr int LOGTYPE_NET = 2;
    static constexpr int LOGTYPE_SHOP = 3;
    static constexpr int LOGTYPE_GAME = 4;
    static constexpr int LOGTYPE_RECOVERY = 5;
    static constexpr int LOGTYPE_TAKE = 6;
    static constexpr std::array LOGTYPENAMES{"その他", "起動ﾎﾞｰﾅｽ", "通信関連", "ｼｮｯﾌﾟ", "ｹﾞｰﾑ中", "ﾘｶﾊﾞﾘ", "引継"};

    MyCoin();
};

}  // namespace game
