// MyFriend: this game's friend limits, bonuses and invitation mails.
#pragma once

#include "game/online/friend_data.h"
#include "game/online/single.h"

namespace game {

class MyFriend : public FriendData, public Single<MyFriend> {
public:
    /// The most welcome bonuses that one game pays.
    static constexpr int NEW_FRIEND_BONUS_MAX = 40;

    using Single<MyFriend>::GetInstance;

    MyFriend();

    void PlayBonus(int value) override;
    /// The manager's own fetch.
    Vector<Ref<Friend>> CgiGetFriendList() override { return FriendData::CgiGetFriendList(); }

    /// Null for somebody who is not on the friend list.
    Ref<Friend> GetFriend(const String& friendId) const;

    // Reading `INTRODUCTION_TEXT` and `INTRODUCTION_APPLY_TEXT` gives them filled in: a field cannot compute what it
    // gives, so these read them so, and the fields keep the texts as they were set.
    String GetIntroductionText() const;
    String GetIntroductionApplyText() const;
};

}  // namespace game
