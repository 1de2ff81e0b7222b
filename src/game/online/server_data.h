// ServerData: what the server was last told of the player's profile.
#pragma once

#include "game/online/single.h"

namespace game {

/// It reads the game state as `App()`, in place of a reference of its own (`apdat_`).
class ServerData : public Object, public Single<ServerData> {
public:
    // The bits of the badges that the player holds.
    static constexpr int WAPPEN_GOLD = 1;
    static constexpr int WAPPEN_PLAT = 2;

    void Init();

    /// Whether the profile has changed since.
    bool IsSendRequired() const;
    /// Sends what has changed. It blocks, and remembers nothing of a request that throws.
    void Send();

    Bytes Write() const;
    /// `data` may be null or empty.
    void Read(const Bytes& data);

    String name_;
    int rank_ = 1;
    int64_t playPoint_ = 0;
    int wappen_ = 0;
};

}  // namespace game
