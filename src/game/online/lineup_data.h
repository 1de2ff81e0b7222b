// LineupData: one of the maker's other games, as it is advertised.
#pragma once

#include "runtime/runtime.h"

namespace game {

class LineupData : public Object {
public:
    void UnloadImage();
};

}  // namespace game
