// ServerData: what the server was last told of the player's profile.
#pragma once

#include "game/online/single.h"

namespace game {

class ServerData : public Object, public Single<ServerData> {
public:
    /// Whether the profile has changed since.
    bool IsSendRequired() const;
    /// It blocks.
    void Send();

    Bytes Write() const;
    void Read(const Bytes& data);

    String name_;
    int64_t playPoint_ = 0;
};

}  // namespace game
