// SoundOGG: a sound played from an audio clip.
#pragma once

#include "framework/app/sound_base.h"

namespace quorvel {

class SoundOGG : public SoundBase {
public:
    /// The clip named like `file` without its extension; a missing one gives a sound without data.
    static Ref<SoundOGG> Load(const String& file);
};

}  // namespace quorvel
