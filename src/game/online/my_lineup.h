// MyLineup: the maker's other games, of which the title screen recommends one.
#pragma once

#include "game/online/lineup_manager.h"
#include "game/online/single.h"

namespace game {

class MyLineup : public LineupManager, public Single<MyLineup> {
public:
    /// Picks the one game.
    void Start() { LineupManager::Start(1); }
};

}  // namespace game
