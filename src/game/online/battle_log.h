// BattleLog: one match race that the player made or was the target of.
#pragma once

#include "runtime/runtime.h"

namespace quorvel {
class InputStream;
class OutputStream;
}  // namespace quorvel

namespace game {

class BattleLog : public Object {
public:
    /// Rebuilds the other team from its snapshot.
    void UnpackInfo();

    void Serialize(OutputStream& os);
    void Deserialize(InputStream& stream);

    bool new_ = false;
    bool read_ = false;  ///< Seen in the open window; not saved.
};

}  // namespace game
