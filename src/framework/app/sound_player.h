// SoundPlayer: the mixer.
#pragma once

#include "runtime/runtime.h"

namespace quorvel {

class SoundPlayer : public Object {
public:
    static SoundPlayer& GetInstance();

    void UpdateJingle();
    void StopAll();
    void Suspend();
    void Resume();
};

}  // namespace quorvel
