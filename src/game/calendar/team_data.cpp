/*
 * Keeps the record of a team through its life: filled from a table row or made from an online
 * team, reset for a new game, written to and read from the save, and placed in the team table. A
 * team's id doubles as its index in that table; AddTeam establishes this for made teams and
 * Deserialize insists on it. Serialize and Deserialize must stay mirror images, field by field and
 * condition by condition, since the stream carries no field names.
 */
#include "game/core/records/team_data.h"

#include "framework/base/exceptions.h"
#include "framework/io/stream_util.h"
#include "game/core/app_data.h"
#include "game/core/records/character.h"
#include "game/core/table_row.h"
#include "game/online/online_team.h"
#include "service/quorvel_base.h"

namespace game {

TeamData::TeamData(int id) {
    id_ = id;
}

TeamData::TeamData(int id, const String& src) {
    id_ = id;
    Load(src);
}

// Columns are read strictly in sequence, so these lines must keep the order of the row. The id in
// the row replaces the one set by the constructor.
void TeamData::Load(const String& src) {
    TableRow row(src);
    id_ = row.Int();
    name_ = row.Text();
    group_ = row.Int();
    driver_ = row.Int();
    color_ = row.Int();
    explain_ = row.Text();
    flag_ = row.Int();
    type_ = TYPE_NORMAL;
}

// Links both ways: the record keeps the online team, and that team's driver points back to the
// record. Both the team and its driver must exist. The id given here lasts only until AddTeam
// assigns a slot.
Ref<TeamData> TeamData::Create(int id, Ref<OnlineTeam> team) {
    const auto created = Make<TeamData>(id);
    created->type_ = TYPE_CREATE;
    created->name_ = team->name_;
    created->driver_ = team->driver_->id_;
    created->color_ = team->color_;
    created->onlineTeam_ = team;
    team->driver_->team_ = created;
    return created;
}

void TeamData::NewGame() {
    // Cleared before ChangeState, which sets it again for teams that are found from the start.
    new_ = false;
    victoryTotal_ = 0;
    ChangeState(Check(FLAG_INIT_FIND) || id_ == ID_PLAYER ? STATE_FINDED : STATE_UNFINDED);
}

void TeamData::ChangeState(int state) {
    state_ = state;
    if (state == STATE_FINDED) new_ = true;
}

String TeamData::GetName() const {
    // A rival goes by its driver's name; without a driver it falls back to its own.
    return Check(FLAG_RIVAL) && driver_ != -1 ? App().characters_[driver_]->name_ : name_;
}

int TeamData::GetFriendId() const {
    if (id_ == ID_PLAYER) return QuorvelBase::GetInstance().GetFriendIdInt();
    return onlineTeam_ ? onlineTeam_->friendId_ : -1;
}

void TeamData::Serialize(OutputStream& os) {
    StreamUtil::WriteInt(os, type_);
    // A recycled slot saves nothing but its type, and the reader stops at the same point.
    if (type_ == TYPE_RECYCLE) return;
    if (type_ == TYPE_CREATE) {
        StreamUtil::WriteInt(os, id_);
        StreamUtil::WriteInt(os, group_);
        StreamUtil::WriteInt(os, driver_);
    }
    if (SavesName()) StreamUtil::WriteString(os, name_);
    StreamUtil::WriteInt(os, color_);
    StreamUtil::WriteInt(os, victoryTotal_);
    StreamUtil::WriteShort(os, state_);
    StreamUtil::WriteBoolean(os, new_);
    StreamUtil::WriteBoolean(os, onlineTeam_ != nullptr);
    if (onlineTeam_) onlineTeam_->Serialize(os);
}

void TeamData::Deserialize(InputStream& stream) {
    type_ = StreamUtil::ReadInt(stream);
    // Dropped before either early return, so an online team from before the load cannot survive in
    // a record saved without one.
    onlineTeam_ = nullptr;
    if (type_ == TYPE_RECYCLE) return;
    if (type_ == TYPE_CREATE) {
        // A made team lies at the index of its id. Any other stored id is damage: read into the id, it would send every
        // look-up by that id to another slot or past the table, so the save is refused as damaged.
        const int id = StreamUtil::ReadInt(stream);
        if (id != id_) throw IllegalFileException(Concat("The saved team ", id_, " names itself ", id));
        group_ = StreamUtil::ReadInt(stream);
        driver_ = StreamUtil::ReadInt(stream);
    }
    // Asked only after the type has been read, and must give the same answer as it did when
    // saving, or all later fields shift.
    if (SavesName()) name_ = StreamUtil::ReadString(stream);
    color_ = StreamUtil::ReadInt(stream);
    victoryTotal_ = StreamUtil::ReadInt(stream);
    state_ = StreamUtil::ReadShort(stream);
    new_ = StreamUtil::ReadBoolean(stream);
    if (!StreamUtil::ReadBoolean(stream)) return;
    onlineTeam_ = Make<OnlineTeam>();
    onlineTeam_->Deserialize(stream);
}

void TeamData::DeserializeFinal() {
    if (onlineTeam_) onlineTeam_->DeserializeFinal();
}

void app::AddTeam(Ref<TeamData> team, bool recycle) {
    Table<TeamData>& teams = App().teamData_;
    // Searches from the end, so with slots 4 and 7 recycled, 7 is reused. Empty slots are passed
    // over, and without `recycle` the team is always appended.
    for (int id = teams.Length() - 1; recycle && id >= 0; id--) {
        if (!teams[id] || teams[id]->type_ != TeamData::TYPE_RECYCLE) continue;
        team->id_ = id;
        teams[id] = team;
        return;
    }
    team->id_ = teams.Length();
    // Every slot of the longer table starts as the new team; copying the old entries over the
    // front leaves it only in the last, which matches its id.
    const Table<TeamData> grown(teams.Length() + 1, team);
    std::ranges::copy(teams, grown.begin());
    teams = grown;
}

}  // namespace game
