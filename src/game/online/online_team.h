// OnlineTeam: an opponent in match races.
#pragma once

#include "runtime/runtime.h"

namespace quorvel {
class InputStream;
class OutputStream;
}  // namespace quorvel

namespace game {

class OnlineTeamData;

class OnlineTeam : public Object {
public:
    OnlineTeam();
    explicit OnlineTeam(Ref<OnlineTeamData> data);

    /// Resets a built-in opponent.
    void NewGame();

    void Serialize(OutputStream& os);
    void Deserialize(InputStream& stream);
};

}  // namespace game
