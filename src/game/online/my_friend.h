// MyFriend: this game's friend limits, bonuses and invitation mails.
#pragma once

#include "game/online/friend_data.h"
#include "game/online/single.h"

namespace game {

class MyFriend : public FriendData, public Single<MyFriend> {
public:
    /// The most welcome bonuses that one game pays.
    static constexpr int NEW_FRIEND_BONUS_MAX = 40;

    MyFriend();

    void PlayBonus(int value) override;

    /// Null for somebody who is not on the friend list.
    Ref<Friend> GetFriend(const String& friendId) const;

    // The mails' texts, filled in.
    String GetIntroductionText() const;
    String GetIntroductionApplyText() const;
};

}  // namespace game
