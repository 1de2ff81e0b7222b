// OnlineTeamData: a row of the built-in opponents of match races.
#pragma once

#include "game/core/base_data.h"

namespace game {

class OnlineTeamData : public BaseData {
public:
    OnlineTeamData(int id, const String& src);
};

}  // namespace game
