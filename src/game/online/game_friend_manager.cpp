#include "game/online/game_friend_manager.h"

#include <set>

#include "framework/base/byte_array_input_stream.h"
#include "framework/base/byte_array_output_stream.h"
#include "framework/base/log.h"
#include "framework/io/stream_util.h"
#include "game/core/game_services.h"
#include "game/core/owner.h"
#include "game/online/my_friend.h"
#include "game/online/received_text.h"
#include "game/online/team_look.h"
#include "service/game_data_record.h"
#include "service/quorvel_base.h"

namespace game {
namespace {

// A row read fills only the columns that its request names, whatever else the server sends, so the badge bits are
// asked for by name: left out, every friend would show without badges and give the fewest orbs.
constexpr const char* COLUMNS = "t_user.name,v0,rank,playpoint,owner_gender,owner_head,owner_career,owner_car,wappen";

Ref<GameFriend> ReadRow(const GameDataRecord& row) {
    const auto team = Make<GameFriend>();
    const CarLook car = CarLook::Unpack(row.GetInteger("owner_car"));
    team->carId_ = car.body;
    team->carColor_ = car.color;
    team->carGrade_ = car.grade;
    team->friendId_ = row.GetFriendId();
    // A stranger chooses the name: it must not open tags of the text layout (pictures, colours, buttons) on this
    // player's screens.
    team->name_ = WithoutTags(row.GetString("t_user.name"));
    team->owner_ =
        Make<Owner>(row.GetInteger("owner_gender"), row.GetInteger("owner_head"), row.GetInteger("owner_career"));
    team->rank_ = row.GetInteger("rank");
    team->leaguePoint_ = row.GetInteger("v0");
    team->playPoint_ = row.GetValue("playpoint");
    team->wappen_ = row.GetInteger("wappen");
    team->timestamp_ = app::GetTimeMillis();
    team->ResetAub();
    return team;
}

/// Whether every look of the team lies within the tables. Strangers write these columns, and a figure or car drawn
/// from an index past its table would fail on every screen that shows the team; such a team is kept out of the store,
/// and its readers show the friend's nickname alone, as for a friend without a row.
bool CanDraw(const GameFriend& team) {
    return IsKnownLook(*team.owner_) && IsKnownLook(CarLook{team.carId_, team.carColor_, team.carGrade_});
}

int CountPaidRanks(int rank) {
    return std::min(rank, GameFriendManager::DISTRIBUTE_RANK_MAX) / 10;
}

}  // namespace

Ref<GameFriend> GameFriendManager::Get(int friendId) const {
    const auto found = friends_.find(friendId);
    return found == friends_.end() ? nullptr : found->second;
}

void GameFriendManager::RefreshFriend(bool all) {
    const Vector<int> ids;
    for (const Ref<Friend>& person : MyFriend::GetInstance().friendList_) {
        if (person->GetId() != -1 && (all || !Contains(person->GetId()))) ids.Add(person->GetId());
    }
    if (!ids.IsEmpty()) Refresh(ids.ToArray());
}

void GameFriendManager::Refresh(const Array<int>& friendIds) {
    const Vector<Ref<GameDataRecord>> requests;
    for (const int id : friendIds) {
        if (id != -1) requests.Add(Make<GameDataRecord>(id, 0, COLUMNS, false));
    }
    for (const Ref<GameDataRecord>& row : QuorvelBase::GetInstance().ConnectGameData(requests.ToArray())) {
        if (!row->Exist()) continue;
        const Ref<GameFriend> team = ReadRow(*row);
        if (CanDraw(*team)) friends_[team->friendId_] = team;
    }
}

int GameFriendManager::UpdateFriendRank(Vector<int>& friends) {
    friends = nullptr;
    std::set<int> listed;
    int total = 0;
    for (const Ref<Friend>& person : MyFriend::GetInstance().friendList_) {
        listed.insert(person->GetId());
        const Ref<GameFriend> team = Get(person->GetId());
        if (!team) continue;

        int& seenRank = friendRank_.try_emplace(team->friendId_, team->rank_).first->second;
        const int medals = std::max(CountPaidRanks(team->rank_) - CountPaidRanks(seenRank), 0) * DISTRIBUTE_COIN;
        seenRank = team->rank_;
        if (medals <= 0) continue;
        total += medals;
        if (!friends) friends = Vector<int>();
        friends.Add(team->friendId_);
    }
    std::erase_if(friendRank_, [&](const auto& seen) { return !listed.contains(seen.first); });
    return total;
}

Bytes GameFriendManager::Write() const {
    ByteArrayOutputStream os;
    StreamUtil::WriteInt(os, std::ssize(friends_));
    for (const auto& [id, team] : friends_) {
        team->Serialize(os);
    }
    StreamUtil::WriteInt(os, std::ssize(friendRank_));
    for (const auto& [id, rank] : friendRank_) {
        StreamUtil::WriteInt(os, id);
        StreamUtil::WriteInt(os, rank);
    }
    return os.ToByteArray();
}

void GameFriendManager::Read(const Bytes& data) {
    friends_.clear();
    friendRank_.clear();
    if (!data || data.Length() == 0) return;
    try {
        ByteArrayInputStream stream(data);
        for (int left = StreamUtil::ReadInt(stream); left > 0; left--) {
            const auto team = Make<GameFriend>();
            team->Deserialize(stream);
            friends_[team->friendId_] = team;
        }
        for (int left = StreamUtil::ReadInt(stream); left > 0; left--) {
            const int id = StreamUtil::ReadInt(stream);
            const int rank = StreamUtil::ReadInt(stream);
            friendRank_[id] = rank;
        }
    } catch (const Exception& error) {
        Log::Info(error);
        friends_.clear();
    }
}

// The stored records are read before the tables that tell a known look; this runs once they are loaded.
void GameFriendManager::DropUnknownLooks() {
    std::erase_if(friends_, [](const auto& entry) { return !CanDraw(*entry.second); });
}

}  // namespace game
