// ServerData: what the game shows of the player on the server.
#pragma once

#include "runtime/runtime.h"

namespace game {

class ServerData {
public:
    static ServerData& GetInstance();

    /// Its blob of the system save.
    Bytes Write();
};

}  // namespace game
