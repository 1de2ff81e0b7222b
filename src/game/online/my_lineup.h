// MyLineup: the maker's other games, of which the title screen recommends one.
#pragma once

#include "game/online/single.h"

namespace game {

class MyLineup : public Object, public Single<MyLineup> {
public:
    void Init();

    // Its block of the system save.
    void Load(const Bytes& data);
    Bytes Write() const;
};

}  // namespace game
