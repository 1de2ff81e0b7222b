// SoundBase: a loaded sound with its type, loop, pitch and base volume.
#pragma once

#include <limits>

#include "framework/base/vector.h"
#include "runtime/runtime.h"

namespace host {
class AudioClip;
class AudioSource;
}  // namespace host

namespace quorvel {

/// A sound is heard through a port of the `SoundPlayer`, whose audio source is then its track. Any thread may call.
class SoundBase : public Object {
public:
    static constexpr int NO_DATA = 0;
    static constexpr int READY = 1;
    static constexpr int PLAYING = 2;
    static constexpr int PAUSED = 3;

    static constexpr int MIN_PRIORITY = 0;
    static constexpr int NORM_PRIORITY = 1;
    static constexpr int MAX_PRIORITY = 2;

    static constexpr int MAX_VOLUME_SPF = 127;
    static constexpr int EVENT_END = -1;
    static constexpr int EVENT_LOOP = -2;
    static constexpr int EVENT_PAUSE = -3;

    static constexpr float NO_TIME = std::numeric_limits<float>::quiet_NaN();

    virtual void Play(int volume, bool mute) = 0;
    virtual void SetVolume(int volume, bool mute) = 0;
    virtual void Stop() = 0;
    /// Unloads the clip.
    virtual void Dispose();
    /// `NO_DATA`, `PLAYING` or `PAUSED`.
    virtual int GetState();
    String ToString() const override;

    const String& GetName() const { return name_; }
    void SetName(const String& name) { name_ = name; }
    int GetSoundType() const { return type_; }
    void SetSoundType(int type) { type_ = type; }
    const Ref<host::AudioClip>& GetData() const { return data_; }
    int GetLoop() const { return loop_; }
    /// A running track loops only for `LOOP_INFINITY`; the next `Play` loops for any count but `LOOP_NONE`.
    void SetLoop(int loop);
    float GetPitch() const { return pitch_; }
    void SetPitch(float pitch);
    /// From 0 to 255, on top of the player's volume.
    void SetBaseVolume(int volume);
    /// In seconds; `NO_TIME` on no port.
    float GetTime();
    /// On no port, or during a jingle, it only reserves the time.
    void SetTime(float time);

    /// Every sound that has not been disposed.
    static inline Vector<Ref<SoundBase>> soundList_;

    String name_ = "";
    Ref<host::AudioClip> data_;
    int type_;
    int loop_;
    int priority_ = NORM_PRIORITY;
    float pitch_ = 1.0f;
    int baseVolume_ = 255;
    float playTimeReserve_ = NO_TIME;  ///< Where the next play or resumption starts, in seconds.

protected:
    SoundBase(Ref<host::AudioClip> data, int type, int loop) : data_(std::move(data)), type_(type), loop_(loop) {}

    /// Null on no port.
    Ref<host::AudioSource> GetTrack();
};

}  // namespace quorvel
