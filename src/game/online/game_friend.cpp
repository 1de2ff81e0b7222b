/*
 * Converts a friend's team to and from its stored bytes and derives the orbs it gives. The bytes
 * carry no field tags, so writing and reading must keep the same order and widths.
 */
#include "game/online/game_friend.h"

#include "framework/io/stream_util.h"
#include "game/core/owner.h"
#include "game/online/team_name.h"

namespace game {

using namespace StreamUtil;

String GameFriend::GetName() const {
    return app::WithBadges(name_, wappen_ & WAPPEN_GOLD, wappen_ & WAPPEN_PLAT);
}

// Needs `rank_` and `wappen_` set first. Rank 60 with the gold badge gives 10 + 5 + 5 + 5 = 25, or
// two and a half orbs.
void GameFriend::ResetAub() {
    constexpr int HALF_ORB = 5;
    aub_ = 2 * HALF_ORB;
    for (const bool merit : {rank_ >= 30, rank_ >= 60, (wappen_ & WAPPEN_GOLD) != 0, (wappen_ & WAPPEN_PLAT) != 0}) {
        if (merit) aub_ += HALF_ORB;
    }
}

void GameFriend::Serialize(OutputStream& os) const {
    WriteInt(os, friendId_);
    WriteString(os, name_);
    WriteInt(os, rank_);
    WriteInt(os, leaguePoint_);
    WriteLong(os, playPoint_);
    WriteInt(os, wappen_);
    WriteInt(os, aub_);
    WriteInt(os, carId_);
    WriteByte(os, carColor_);
    WriteByte(os, carGrade_);
    WriteLong(os, timestamp_);
    owner_->SerializeUpload(os);
}

void GameFriend::Deserialize(InputStream& stream) {
    friendId_ = ReadInt(stream);
    name_ = ReadString(stream);
    rank_ = ReadInt(stream);
    leaguePoint_ = ReadInt(stream);
    playPoint_ = ReadLong(stream);
    wappen_ = ReadInt(stream);
    aub_ = ReadInt(stream);
    carId_ = ReadInt(stream);
    carColor_ = ReadByte(stream);
    carGrade_ = ReadByte(stream);
    timestamp_ = ReadLong(stream);

    // Not `DeserializeUpload`, which tests the look against tables that are not loaded yet.
    owner_ = Make<Owner>();
    // These reads must use up exactly what `SerializeUpload` wrote, since the next team follows
    // directly in the stream.
    owner_->gender_ = ReadByte(stream);
    owner_->head_ = ReadShort(stream);
    owner_->career_ = ReadByte(stream);
}

}  // namespace game
