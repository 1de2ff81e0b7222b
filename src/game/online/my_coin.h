// MyCoin: the wallet of medals.
#pragma once

#include "framework/base/vector.h"

namespace game {

/// One change of the balance.
struct CoinLogRecord {
    int Type = 0;
    int Before = 0;
    int After = 0;
    int64_t Time = 0;
    Array<int> Params;
};

class MyCoin {
public:
    static constexpr int LOGTYPE_GAME = 4;

    static MyCoin& GetInstance();

    /// Oldest first.
    Vector<CoinLogRecord> GetLog() const;
};

}  // namespace game
