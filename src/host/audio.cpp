/*
 * Plays clips through OpenAL while keeping its own account of what plays and where. `AudioDevice`
 * fills the shared `device` and `context`; clips and sources test these before calling the
 * library, so without a device only the bookkeeping runs. A source derives its position from a
 * mark, the audio clock and its pitch, and never asks OpenAL for it. Whatever changes speed, loop
 * or position must therefore settle the mark first. `SetAudioPaused` stops that clock and, where
 * the extension exists, the device.
 */
#include "host/audio.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "host/shared_library.h"
#include "runtime/clock.h"

namespace host {

using namespace quorvel;

namespace {

constexpr double MILLIS_PER_SECOND = 1000.0;
// Above zero, because OpenAL takes only positive pitches and because the computed position must
// keep advancing.
constexpr float MIN_PITCH = 0.01f;
constexpr float MAX_PITCH = 3.0f;

// clang-format off
#define TORVANE_AL_FUNCTIONS(X) \
    X(alBufferData, alBufferData) X(alDeleteBuffers, alDeleteBuffers) X(alDeleteSources, alDeleteSources) X(alGenBuffers, alGenBuffers) X(alGenSources, alGenSources) \
    X(alSourcePlay, alSourcePlay) X(alSourceRewind, alSourceRewind) X(alSourceStop, alSourceStop) X(alSourcef, alSourcef) X(alSourcei, alSourcei) \
    X(alcCloseDevice, alcCloseDevice) X(alcCreateContext, alcCreateContext) X(alcDestroyContext, alcDestroyContext) X(alcGetProcAddress, alcGetProcAddress) \
    X(alcIsExtensionPresent, alcIsExtensionPresent) X(alcMakeContextCurrent, alcMakeContextCurrent) X(alcOpenDevice, alcOpenDevice)
// clang-format on

/// OpenAL, which a scripted run that makes no sound never opens.
TORVANE_LIBRARY_TABLE(OpenAl, "libopenal.so.1", TORVANE_AL_FUNCTIONS)

constinit DeferredLibrary<OpenAl> openAl(OpenOpenAl);

const OpenAl& Al() {
    return openAl.Get();
}

ALCdevice* device = nullptr;
ALCcontext* context = nullptr;

// Holds a value exactly while sound is paused. If a pause begins at 5000 and ends at 8000,
// `AudioTime` stays at 5000 throughout, and at 8500 it gives 5500.
std::optional<int64_t> pausedSince;
int64_t totalPausedMillis = 0;

/// Milliseconds that stand still while sound is paused.
int64_t AudioTime() {
    return pausedSince.value_or(Clock::SteadyMillis()) - totalPausedMillis;
}

// A source made before the device opened has the id 0 and stays silent. Once the device is gone
// the context is null, so old ids are no longer used.
bool IsLive(ALuint source) {
    return context != nullptr && source != 0;
}

/// Like std::clamp, but NaN gives `low`.
float Limit(float value, float low, float high) {
    return value > low ? std::min(value, high) : low;
}

void CallDeviceExtension(const char* name) {
    // Without the extension only the clock of this file pauses.
    if (device == nullptr || !Al().alcIsExtensionPresent(device, "ALC_SOFT_pause_device")) return;
    reinterpret_cast<LPALCDEVICEPAUSESOFT>(Al().alcGetProcAddress(device, name))(device);
}

}  // namespace

AudioDevice::AudioDevice() {
    device = Al().alcOpenDevice(nullptr);
    if (device == nullptr) return;
    context = Al().alcCreateContext(device, nullptr);
    Al().alcMakeContextCurrent(context);
}

// OpenAL wants the context released before it is destroyed, and destroyed before its device
// closes. Both pointers become null here, so clips and sources that outlive the device skip their
// own clean-up calls.
AudioDevice::~AudioDevice() {
    if (context != nullptr) {
        Al().alcMakeContextCurrent(nullptr);
        Al().alcDestroyContext(std::exchange(context, nullptr));
    }
    if (device != nullptr) Al().alcCloseDevice(std::exchange(device, nullptr));
}

void SetAudioPaused(bool paused) {
    // A repeated pause must not move `pausedSince`, or the time since the first one would count as
    // played.
    if (paused == pausedSince.has_value()) return;
    if (paused) {
        pausedSince = Clock::SteadyMillis();
    } else {
        totalPausedMillis += Clock::SteadyMillis() - *pausedSince;
        pausedSince.reset();
    }
    CallDeviceExtension(paused ? "alcDevicePauseSOFT" : "alcDeviceResumeSOFT");
}

// The length is read from the member `samples_`, as the parameter has been moved from by then.
// 88200 stereo samples at 44100 per second make 44100 frames, or 1 second.
AudioClip::AudioClip(Samples samples, int channels, int sampleRate)
    : samples_(std::move(samples)),
      channels_(channels),
      sampleRate_(sampleRate),
      length_(static_cast<float>(Div(samples_.size(), channels)) / static_cast<float>(sampleRate)) {}

// `frames` already counts per channel. With the length known up front, a silent run can follow the
// clip without ever decoding it.
AudioClip::AudioClip(Decoder decode, int channels, int sampleRate, int64_t frames)
    : decode_(std::move(decode)),
      channels_(channels),
      sampleRate_(sampleRate),
      length_(static_cast<float>(frames) / static_cast<float>(sampleRate)) {}

AudioClip::~AudioClip() {
    if (context != nullptr && buffer_ != 0) Al().alDeleteBuffers(1, &buffer_);
}

// Call only with a live context. The samples are moved out or decoded once and freed after the
// upload; later calls return the same buffer.
unsigned AudioClip::GetBuffer() {
    if (buffer_ == 0) {
        // The device keeps a copy of its own.
        const Samples samples = decode_ ? std::exchange(decode_, nullptr)() : std::move(samples_);
        Al().alGenBuffers(1, &buffer_);
        Al().alBufferData(buffer_, channels_ == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, samples.data(),
                          static_cast<ALsizei>(samples.size() * sizeof(int16_t)), sampleRate_);
    }
    return buffer_;
}

AudioSource::AudioSource() {
    if (context != nullptr) Al().alGenSources(1, &source_);
}

// The source goes before the member `clip_` is released, as OpenAL does not delete a buffer that
// is still attached to a source.
AudioSource::~AudioSource() {
    if (IsLive(source_)) Al().alDeleteSources(1, &source_);
}

void AudioSource::SetClip(Ref<AudioClip> clip) {
    // OpenAL refuses a new buffer on a playing source. The old clip is let go only at the end,
    // when its buffer is detached.
    Stop();
    if (IsLive(source_)) Al().alSourcei(source_, AL_BUFFER, clip ? static_cast<ALint>(clip->GetBuffer()) : AL_NONE);
    clip_ = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    volume_ = Limit(volume, 0.0f, 1.0f);
    if (IsLive(source_)) Al().alSourcef(source_, AL_GAIN, volume_);
}

void AudioSource::SetPitch(float pitch) {
    // Settles the time played at the old pitch. After 2 seconds at pitch 1 and 1 more at pitch 2
    // the position is 4; without the mark all 3 seconds would count double, giving 6.
    MarkPosition();
    pitch_ = Limit(pitch, MIN_PITCH, MAX_PITCH);
    if (IsLive(source_)) Al().alSourcef(source_, AL_PITCH, pitch_);
}

void AudioSource::SetLoop(bool loop) {
    // A 3 second clip that has looped for 7 seconds is marked at 1. Without this, turning the loop
    // off would put it at 7, past its end.
    MarkPosition();
    loop_ = loop;
    if (IsLive(source_)) Al().alSourcei(source_, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

// A clip that has run out reads as 0, while a stopped source reports the position set for its next
// start.
float AudioSource::GetTime() const {
    return started_ && !IsPlaying() ? 0.0f : static_cast<float>(Position());
}

void AudioSource::SetTime(float seconds) {
    MarkPosition();
    const float position = Limit(seconds, 0.0f, clip_ ? clip_->GetLength() : 0.0f);
    markPosition_ = position;
    if (started_ && IsLive(source_)) Al().alSourcef(source_, AL_SEC_OFFSET, position);
}

void AudioSource::Play() {
    if (!clip_) return;
    // Playing again restarts from the beginning, since `Stop` clears the mark. On a stopped source
    // the mark from `SetTime` is kept.
    if (started_) Stop();
    started_ = true;
    markTime_ = AudioTime();
    if (!IsLive(source_)) return;
    Al().alSourceRewind(source_);
    Al().alSourcef(source_, AL_SEC_OFFSET, static_cast<float>(markPosition_));
    Al().alSourcePlay(source_);
}

void AudioSource::Stop() {
    started_ = false;
    markPosition_ = 0.0;
    if (IsLive(source_)) Al().alSourceStop(source_);
}

// `started_` implies a clip: `Play` needs one, and `SetClip` stops first. A looping position wraps
// below the length, so it keeps playing.
bool AudioSource::IsPlaying() const {
    return started_ && Position() < static_cast<double>(clip_->GetLength());
}

/// Runs on past the end of a clip that does not loop.
double AudioSource::Position() const {
    if (!started_) return markPosition_;
    const double elapsed = static_cast<double>(AudioTime() - markTime_) / MILLIS_PER_SECOND;
    const double position = markPosition_ + elapsed * static_cast<double>(pitch_);
    const double length = clip_->GetLength();
    // A length of zero is left out because `fmod` by zero gives NaN.
    return loop_ && length > 0.0 ? std::fmod(position, length) : position;
}

/// Settles what has been played so far, before speed, loop or position change.
void AudioSource::MarkPosition() {
    // A clip that ran out becomes a stopped one at 0 here, so turning on the loop later does not
    // revive it.
    if (started_ && !IsPlaying()) {
        started_ = false;
        markPosition_ = 0.0;
    }
    // Has to be read before `markTime_` moves, or the time elapsed since the last mark would be
    // lost.
    markPosition_ = Position();
    markTime_ = AudioTime();
}

}  // namespace host
