/*
 * Writes and reads the saved state of a hen house as a bare sequence of values without names, so
 * Deserialize has to read exactly what Serialize wrote, in the same order. The record of the house
 * nests one record for each laid egg, which the egg writes and reads itself. Outside loading,
 * ChangeState is what alters the state here.
 */
#include "game/base/hen_param.h"

#include "framework/io/stream_util.h"

namespace game {

void HenParam::Egg::Serialize(OutputStream& os) const {
    StreamUtil::WriteInt(os, egg_);
    for (float value : {x_, y_, h_, vx_, vy_, vh_}) {
        StreamUtil::WriteFloat(os, value);
    }
    // State comes before frame here, the reverse of their order in the struct. Deserialize follows
    // this order, not the declaration.
    StreamUtil::WriteInt(os, state_);
    StreamUtil::WriteInt(os, frame_);
    StreamUtil::WriteInt(os, bounce_);
}

void HenParam::Egg::Deserialize(InputStream& stream) {
    egg_ = StreamUtil::ReadInt(stream);
    for (float* value : {&x_, &y_, &h_, &vx_, &vy_, &vh_}) {
        *value = StreamUtil::ReadFloat(stream);
    }
    state_ = StreamUtil::ReadInt(stream);
    frame_ = StreamUtil::ReadInt(stream);
    bounce_ = StreamUtil::ReadInt(stream);
}

void HenParam::ChangeState(State state) {
    // Asking again for the current state leaves the frame count running.
    if (state_ == state) return;
    state_ = state;
    frame_ = 0;
}

/// Six ints and the two lists, so a hen with no egg waiting or laid writes 24 bytes (not 32: the record holds no
/// other field).
void HenParam::Serialize(OutputStream& os) const {
    StreamUtil::WriteInt(os, eatGrain_);
    StreamUtil::WriteInt(os, eggExp_);
    StreamUtil::WriteInt(os, eggs_.Size());
    for (int item : eggs_) {
        StreamUtil::WriteInt(os, item);
    }
    StreamUtil::WriteInt(os, static_cast<int>(state_));
    StreamUtil::WriteInt(os, frame_);
    StreamUtil::WriteInt(os, layEggs_.Size());
    for (const Ref<Egg>& egg : layEggs_) {
        egg->Serialize(os);
    }
}

void HenParam::Deserialize(InputStream& stream) {
    eatGrain_ = StreamUtil::ReadInt(stream);
    eggExp_ = StreamUtil::ReadInt(stream);
    // Starts from a fresh list, so loading replaces the waiting eggs instead of adding to them.
    eggs_ = Vector<int>();
    for (int waiting = StreamUtil::ReadInt(stream); waiting > 0; waiting--) {
        eggs_.Add(StreamUtil::ReadInt(stream));
    }
    state_ = static_cast<State>(StreamUtil::ReadInt(stream));
    frame_ = StreamUtil::ReadInt(stream);
    layEggs_ = Vector<Ref<Egg>>();
    for (int laid = StreamUtil::ReadInt(stream); laid > 0; laid--) {
        const auto egg = Make<Egg>();
        egg->Deserialize(stream);
        layEggs_.Add(egg);
    }
}

}  // namespace game
