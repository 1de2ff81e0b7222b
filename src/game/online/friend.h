// Friend: another player, as the friend lists name them.
#pragma once

#include "runtime/runtime.h"

namespace quorvel {
class InputStream;
class OutputStream;
}  // namespace quorvel

namespace game {

class Friend : public Object {
public:
    static constexpr int STATE_APPLY = 1;       ///< Asks to be the player's friend.
    static constexpr int STATE_APPLY_WAIT = 2;  ///< The player has asked.
    static constexpr int STATE_FRIEND = 3;

    Friend() = default;
    Friend(String friendId, const String& name, int state, int minute, int updated);
    /// From the server's "id|name|state|minutes|mark", of which the last fields may be missing.
    explicit Friend(const String& entry);

    /// -1 without an id.
    int GetId() const;

    void Serialize(OutputStream& os) const;
    void Deserialize(InputStream& stream);

    String friendId_;
    /// Its markup is made plain, so that a name from the server opens no tag in the text drawer; it ends with the
    /// mark that keeps a text from being translated.
    String name_;
    int state_ = STATE_APPLY;
    int minute_ = 0;  ///< Minutes played.
    int updated_ = 0;
};

/// What was last seen of somebody who is or was a friend.
struct FriendPlayTimeData {
    static constexpr int STATE_LEFT = -1;

    void Serialize(OutputStream& os) const;
    void Deserialize(InputStream& stream);

    String friendId_;
    int minute_ = 0;
    int state_ = 0;
};

}  // namespace game
