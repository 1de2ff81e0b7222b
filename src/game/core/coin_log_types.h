// Why the medal balance changed: the types of the wallet's log records. Every folder that pays or earns medals names
// them, and the wallet (`MyCoin`, in online/) has them as its own.
#pragma once

#include <array>

namespace game {

struct CoinLogTypes {
    static constexpr int LOGTYPE_ETC = 0;
    static constexpr int LOGTYPE_LOGIN = 1;
    static constexpr int LOGTYPE_NET = 2;
    static constexpr int LOGTYPE_SHOP = 3;
    static constexpr int LOGTYPE_GAME = 4;
    static constexpr int LOGTYPE_RECOVERY = 5;
    static constexpr int LOGTYPE_TAKE = 6;
    static constexpr std::array LOGTYPENAMES{"その他", "起動ﾎﾞｰﾅｽ", "通信関連", "ｼｮｯﾌﾟ", "ｹﾞｰﾑ中", "ﾘｶﾊﾞﾘ", "引継"};
};

}  // namespace game
