// The player's friends.
#pragma once

#include "framework/base/vector.h"

namespace game {

class Friend : public Object {
public:
    static constexpr int STATE_APPLY = 1;
    static constexpr int STATE_APPLY_WAIT = 2;
    static constexpr int STATE_FRIEND = 3;

    String friendId_;
    int state_ = STATE_APPLY;
};

class FriendData : public Object {
public:
    Vector<Ref<Friend>> friendList_;
    Vector<Ref<Friend>> newFriendList_;  ///< Those whose welcome bonus is still to be paid.
};

class MyFriend : public FriendData {
public:
    static MyFriend& GetInstance();
};

}  // namespace game
