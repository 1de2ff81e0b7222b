// GameFriendManager: the stored team data of the player's friends.
#pragma once

#include "runtime/runtime.h"

namespace game {

class GameFriendManager {
public:
    static GameFriendManager& GetInstance();

    /// Its blob of the system save.
    Bytes Write();
};

}  // namespace game
