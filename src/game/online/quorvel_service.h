// QuorvelService: the game's service hub, which chains the online managers into the saves.
#pragma once

#include "service/quorvel_base.h"

namespace game {

class QuorvelService : public QuorvelBase {
public:
    static QuorvelService& GetInstance();
};

}  // namespace game
