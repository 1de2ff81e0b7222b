// Sound: clips, and the sources that play them. With no device everything works the same, silently: whether a source
// plays, and where it is, follows the clock.
#pragma once

#include <functional>
#include <memory>
#include <span>
#include <thread>
#include <vector>

#include "runtime/runtime.h"

namespace host {

/// A sound, which a compressed clip decodes the first time that a device plays it.
class AudioClip : public quorvel::Object {
public:
    using Samples = std::vector<int16_t>;
    using Decoder = std::function<Samples()>;

    /// `samples` are interleaved; there are one or two channels.
    AudioClip(Samples samples, int channels, int sampleRate);
    /// `decode` gives `frames` interleaved samples for each channel.
    AudioClip(Decoder decode, int channels, int sampleRate, int64_t frames);
    ~AudioClip() override;
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    /// Reads Ogg Vorbis or 16-bit WAV; null for anything else.
    static quorvel::Ref<AudioClip> Decode(std::span<const uint8_t> data);

    /// In seconds.
    float GetLength() const { return length_; }

private:
    friend class AudioSource;
    unsigned GetBuffer();

    Samples samples_;
    Decoder decode_;
    int channels_;
    int sampleRate_;
    float length_;
    unsigned buffer_ = 0;
};

/// The packaged sound of that name (such as "Data/sound/click", without its extension), or null.
quorvel::Ref<AudioClip> LoadAudioClip(const quorvel::String& name);

/// While it lives, reads the packaged clips of `names` ahead, in their order, on a few threads of its own that touch
/// nothing but those files. `LoadAudioClip` of one of the names takes what was read, waiting for it if need be, or
/// reads it itself when no thread has begun it; so each clip, and each failure, is what it would be without.
/// Clips that are not taken are dropped with it, once its threads have finished the clips that they began.
class AudioClipReadAhead {
public:
    explicit AudioClipReadAhead(const std::vector<quorvel::String>& names);
    ~AudioClipReadAhead();
    AudioClipReadAhead(const AudioClipReadAhead&) = delete;
    AudioClipReadAhead& operator=(const AudioClipReadAhead&) = delete;

    struct Clips;

private:
    std::shared_ptr<Clips> clips_;
    std::vector<std::jthread> readers_;
};

/// A player of one clip at a time.
class AudioSource : public quorvel::Object {
public:
    AudioSource();
    ~AudioSource() override;
    AudioSource(const AudioSource&) = delete;
    AudioSource& operator=(const AudioSource&) = delete;

    const quorvel::Ref<AudioClip>& GetClip() const { return clip_; }
    /// Stops whatever plays.
    void SetClip(quorvel::Ref<AudioClip> clip);

    float GetVolume() const { return volume_; }
    /// From 0 to 1.
    void SetVolume(float volume);
    float GetPitch() const { return pitch_; }
    void SetPitch(float pitch);
    bool IsLoop() const { return loop_; }
    void SetLoop(bool loop);

    /// The position in seconds. Set on a stopped source, it is where the next `Play` starts.
    float GetTime() const;
    void SetTime(float seconds);

    /// Does nothing without a clip.
    void Play();
    /// Also rewinds.
    void Stop();
    bool IsPlaying() const;

private:
    double Position() const;
    void MarkPosition();

    quorvel::Ref<AudioClip> clip_;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    bool loop_ = false;
    bool started_ = false;
    /// The position in seconds when the audio clock read `markTime_`.
    double markPosition_ = 0.0;
    int64_t markTime_ = 0;
    unsigned source_ = 0;
};

/// Opens the default device for as long as it lives, if there is one. Sources made earlier stay silent.
class AudioDevice {
public:
    AudioDevice();
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;
};

/// Holds every source where it is, as a phone does for an application in the background.
void SetAudioPaused(bool paused);

}  // namespace host
