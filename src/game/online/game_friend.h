// GameFriend: a friend's racing team, as far as the server shows it to others.
#pragma once

#include "runtime/runtime.h"

namespace quorvel {
class InputStream;
class OutputStream;
}  // namespace quorvel

namespace game {

class Owner;

/// It keeps no static `apdat_`: the game state is asked of `App()` where needed.
class GameFriend : public Object {
public:
    static constexpr int WAPPEN_GOLD = 1;
    static constexpr int WAPPEN_PLAT = 2;

    /// With the pictures of its badges in front.
    String GetName() const;
    void ResetAub();

    void Serialize(OutputStream& os) const;
    void Deserialize(InputStream& stream);

    int friendId_ = -1;
    String name_;
    int rank_ = 0;
    int leaguePoint_ = 0;
    int64_t playPoint_ = 0;
    int wappen_ = 0;
    Ref<Owner> owner_;
    int aub_ = 0;  ///< The orbs that the friend gives, in tenths.
    int carId_ = 0;
    int carColor_ = 0;
    int carGrade_ = 0;
    int64_t timestamp_ = 0;
};

}  // namespace game
