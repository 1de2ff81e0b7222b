// BaseData: what every record of the game's data tables has in common.
#pragma once

#include "runtime/runtime.h"

namespace quorvel {
class InputStream;
class OutputStream;
}  // namespace quorvel

namespace game {

// How often the main screen tests the condition of a record that has not been found yet
inline constexpr int TIMING_NONE = 0;
inline constexpr int TIMING_FRAME = 1;
inline constexpr int TIMING_DAY = 2;
inline constexpr int TIMING_WEEK = 3;
inline constexpr int TIMING_MONTH = 4;
inline constexpr int TIMING_RANKUP = 5;
inline constexpr int TIMING_END = 6;

/// A record is read once from its table line; a new game and a load change only its per-game state.
class BaseData : public Object {
public:
    /// True when any of the bits is set.
    bool Check(int64_t bit) const { return (flag_ & bit) != 0; }

    virtual int GetTiming() { return TIMING_NONE; }

    /// When the record's condition holds, finds the record and returns true. Asked only while `CheckNotFind` holds.
    virtual bool CheckTerm() { return false; }
    virtual bool CheckNotFind() { return false; }

    virtual void NewGame() {}

    /// The per-game state. The reader must consume exactly what the writer wrote.
    virtual void Deserialize(InputStream&) {}
    virtual void Serialize(OutputStream&) {}

    int id_ = 0;
    int64_t flag_ = 0;
};

/// A data table. One that is indexed by id has nulls at the gaps.
template <class Record>
using Table = Array<Ref<Record>>;

}  // namespace game
