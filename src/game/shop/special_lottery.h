// SpecialLottery: the bodies whose special lottery period is running.
#pragma once

#include "framework/io/serializable.h"
#include "runtime/runtime.h"

namespace game {

class CarData;

class SpecialLottery : public Object {
public:
    /// Lists the bodies anew; true when the list changed and is not empty.
    bool Update();

    void Serialize(OutputStream& stream) const;
    void Deserialize(InputStream& stream);

    Array<Ref<CarData>> cars_ = Array<Ref<CarData>>(0);
    bool new_ = false;
    int64_t lastUpdateTime_ = 0;
    // No ten-slot candidate buffer is kept: Update gathers the candidates into a list of its own on each call.
};

}  // namespace game
