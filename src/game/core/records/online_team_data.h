// OnlineTeamData: a built-in opponent, offered for match races when the server finds too few players.
#pragma once

#include "game/core/base_data.h"

namespace game {

/// One line of "online_teams.txt". It has no state of its own: that is in the `OnlineTeam` made from it. It keeps no
/// static `apdat_`: the game state is asked of `App()` where needed.
class OnlineTeamData : public BaseData {
public:
    OnlineTeamData(int id, const String& src);

    void Load(const String& src);

    void NewGame() override {}
    void Deserialize(InputStream&) override {}
    void Serialize(OutputStream&) override {}

    String name_;
    int leaguePoint_ = 0;
    int color_ = 0;
    int ownerGender_ = 0;
    int ownerHead_ = 0;
    int ownerCareer_ = 0;
    int driverSkill_ = 0;
    int carId_ = 0;
    int carDrive_ = 0;
    int carLevel_ = 0;
    int carNitro_ = 0;
};

}  // namespace game
