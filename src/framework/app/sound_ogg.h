// SoundOGG: a sound played from an audio clip.
#pragma once

#include "framework/app/sound_base.h"

namespace quorvel {

class InputStream;

class SoundOGG : public SoundBase {
public:
    /// Use `Create`, which also lists the sound.
    SoundOGG(Ref<host::AudioClip> data, int type, int loop) : SoundBase(std::move(data), type, loop) {}
    static Ref<SoundOGG> Create(Ref<host::AudioClip> data, int type, int loop);

    /// The effect named like `file` without its extension; a missing one gives a sound without data.
    static Ref<SoundOGG> Load(const String& file);
    /// The packaged clip that `Load(file)` plays.
    static String ClipName(const String& file);
    // Clips come only from the named resources, so these throw.
    static Ref<SoundOGG> Load(InputStream& stream);
    static Ref<SoundOGG> Load(const Bytes& data);

    /// Restarts a sound that is playing. A muted effect is skipped; muted music runs silently.
    void Play(int volume, bool mute) override;
    void SetVolume(int volume, bool mute) override;
    void Stop() override;
    void Dispose() override;

private:
    void Start(int volume, bool mute);
    float TakeStartTime();

    String file_;  ///< Names the sound when it is missing.
};

}  // namespace quorvel
