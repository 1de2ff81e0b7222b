// TeamData: a racing team: the player's, a rival from the table, or another player's for one match race.
#pragma once

#include "game/core/base_data.h"
#include "runtime/runtime.h"

namespace game {

class OnlineTeam;

/// A team reaches the game state as `App()`, so no static `apdat_` is kept.
class TeamData : public BaseData {
public:
    static constexpr int ID_PLAYER = 0;
    static constexpr int ID_DUMMY = 1;

    static constexpr int TYPE_RECYCLE = -1;
    static constexpr int TYPE_NORMAL = 0;
    static constexpr int TYPE_CREATE = 1;  ///< Made from an online team.

    static constexpr int STATE_UNFINDED = 0;
    static constexpr int STATE_FINDED = 1;

    static constexpr int64_t FLAG_INIT_FIND = 1;
    static constexpr int64_t FLAG_RIVAL = 2;  ///< Goes by its driver's name and colour.

    /// An empty one for a save to fill.
    explicit TeamData(int id);
    /// A team of the table, read by `Load`.
    TeamData(int id, const String& src);

    /// The team of an online opponent, whose driver joins it. A static `Create` in place of the constructor
    /// `TeamData(int id, OnlineTeam team)`: the driver is linked back to the new team, which `Self(this)` cannot give
    /// in a constructor.
    static Ref<TeamData> Create(int id, Ref<OnlineTeam> team);

    /// Reads a line of the team table, whose cells start at 0, and makes the team a table team.
    void Load(const String& src);

    void NewGame() override;
    void Serialize(OutputStream& os) override;
    void Deserialize(InputStream& stream) override;
    void DeserializeFinal();
    void ChangeState(int state);

    String GetName() const;

    /// -1 for a team that no player owns.
    int GetFriendId() const;

    String name_;
    int group_ = 0;  ///< Its strength, 0 to 2.
    int driver_ = 0;
    int color_ = 0;
    String explain_;
    int victoryTotal_ = 0;
    int state_ = STATE_UNFINDED;
    bool new_ = false;
    int type_ = TYPE_NORMAL;
    Ref<OnlineTeam> onlineTeam_;

private:
    bool SavesName() const { return type_ == TYPE_CREATE || id_ == ID_PLAYER; }
};

namespace app {

/// Gives the team a slot, with `recycle` a freed one, and that slot's id.
void AddTeam(Ref<TeamData> team, bool recycle);

}  // namespace app
}  // namespace game
