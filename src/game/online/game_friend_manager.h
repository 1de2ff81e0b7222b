// GameFriendManager: the friends' teams. The system save keeps them, so they show before the network answers.
#pragma once

#include <map>

#include "framework/base/vector.h"
#include "game/online/game_friend.h"
#include "game/online/single.h"

namespace game {

/// It keeps no static `apdat_`: the game state is asked of `App()` where needed.
class GameFriendManager : public Object, public Single<GameFriendManager> {
public:
    /// A friend's rank-ups pay this many medals for every tenth rank, up to that one.
    static constexpr int DISTRIBUTE_COIN = 0;
    static constexpr int DISTRIBUTE_RANK_MAX = 60;

    /// Null when nothing is known of the player's team.
    Ref<GameFriend> Get(int friendId) const;
    bool Contains(int friendId) const { return friends_.contains(friendId); }

    // These two block.

    /// Fetches the teams of all friends, or of those that are not known yet.
    void RefreshFriend(bool all);
    void Refresh(const Array<int>& friendIds);

    /// Returns the medals for the rank-ups since the last call; `friends` gets who earned them, or null.
    int UpdateFriendRank(Vector<int>& friends);

    Bytes Write() const;
    void Read(const Bytes& data);
    /// Forgets the teams that could not be drawn. Call it once the tables are loaded.
    void DropUnknownLooks();

private:
    std::map<int, Ref<GameFriend>> friends_;
    std::map<int, int> friendRank_;
};

}  // namespace game
