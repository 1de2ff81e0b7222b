// SoundBase: a loaded sound.
#pragma once

#include "runtime/runtime.h"

namespace quorvel {

class SoundBase : public Object {
public:
    /// Unloads the clip.
    void Dispose();

    String name_ = "";
};

}  // namespace quorvel
