// The state of a hen house: what its hen has eaten, and her eggs.
#pragma once

#include "framework/base/vector.h"

namespace quorvel {
class InputStream;
class OutputStream;
}  // namespace quorvel

namespace game {

using namespace quorvel;

class HenParam {
public:
    enum class State { Idle, Eat, Spawn };

    /// An egg that has been laid, and flies or lies in front of the house.
    struct Egg {
        static constexpr int STATE_FLYING = 0;
        static constexpr int STATE_LANDED = 1;

        void Serialize(OutputStream& os) const;
        void Deserialize(InputStream& stream);

        int egg_ = 0;     ///< Item id.
        float x_ = 0.0f;  ///< Pixels from the house.
        float y_ = 0.0f;
        float h_ = 0.0f;
        float vx_ = 0.0f;
        float vy_ = 0.0f;
        float vh_ = 0.0f;
        int frame_ = 0;  ///< Since it landed.
        int state_ = STATE_FLYING;
        int bounce_ = 0;
    };

    /// With this many eggs waiting the hen stops eating.
    static constexpr int EGGMAX = 5;

    /// A different state restarts `frame_`.
    void ChangeState(State state);

    void Serialize(OutputStream& os) const;
    void Deserialize(InputStream& stream);

    int eatGrain_ = 0;  ///< Toward the next egg.
    int eggExp_ = 0;    ///< Decides the kind of the next egg.
    Vector<int> eggs_;  ///< Item ids of the eggs waiting to be laid, oldest first.
    Vector<Ref<Egg>> layEggs_;
    State state_ = State::Idle;
    int frame_ = 0;
    int lastGrain_ = 0;  ///< The grain stock at the previous update; not saved.
};

}  // namespace game
