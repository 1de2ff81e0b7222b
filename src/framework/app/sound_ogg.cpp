/*
 * Plays a clip by taking a port from the player, setting up the port's audio source and starting
 * it. Work on the source runs on the UI thread, where a failure is logged and, in `Play` and
 * `SetVolume`, answered by stopping the sound. Looping sounds also join the player's playing list,
 * through which later volume changes reach them.
 */
#include "framework/app/sound_ogg.h"

#include <cmath>

#include "framework/app/sound_player.h"
#include "framework/base/config.h"
#include "framework/base/graph.h"
#include "framework/base/log.h"
#include "host/audio.h"
#include "host/script_probe.h"
#include "runtime/thread.h"

namespace quorvel {
namespace {

/// The loudness, from 0 to 1, of a volume from 0 to 255.
float LevelOf(int volume) {
    constexpr int EDITOR_PERCENT = 10;
    // The desktop edition's curve, below its top setting.
    constexpr float CURVE_TOP = 0.6f;
    constexpr float CURVE_LENGTH = 204;
    constexpr float CURVE_EDGING = -50;

    // The editor's cut comes first and in whole numbers: 255 becomes 25, which on the desktop
    // edition then takes the curve instead of returning 1.
    if (Config::TESSEL_EDITOR) volume = volume * EDITOR_PERCENT / 100;
    if (Config::APPLI_TYPE != Config::APPLITYPE_STEAM) return static_cast<float>(volume) / SoundPlayer::MAX_VOLUME;
    if (volume >= SoundPlayer::MAX_VOLUME) return 1;
    return Graph::Easing(0.0f, CURVE_TOP, CURVE_LENGTH, static_cast<float>(volume), CURVE_EDGING);
}

// `GetPort` lets a sound replace one of equal or lower priority. A looping sound can thus replace
// any other, while an effect played once can replace only its like.
int PriorityOf(const SoundBase& sound) {
    if (sound.loop_ != SoundPlayer::LOOP_NONE) return SoundBase::MAX_PRIORITY;
    return sound.type_ == SoundPlayer::TYPE_BGM ? SoundBase::NORM_PRIORITY : SoundBase::MIN_PRIORITY;
}

/// Runs `work` on the UI thread; a failure is logged, and the answer is then false.
bool TryOnUiThread(const std::function<void()>& work) {
    try {
        ui::Run(work);
        return true;
    } catch (const Exception& error) {
        if (Config::PRINT) Log::Info(error);
        return false;
    }
}

}  // namespace

Ref<SoundOGG> SoundOGG::Create(Ref<host::AudioClip> data, int type, int loop) {
    Ref<SoundOGG> sound = Make<SoundOGG>(std::move(data), type, loop);
    // The list holds a reference, so the sound lives on until `Dispose` takes it off.
    soundList_.Add(sound);
    return sound;
}

String SoundOGG::ClipName(const String& file) {
    // Only the last extension goes: "hit.v2.ogg" gives "hit.v2", and a name without a dot stays
    // whole.
    const int dot = file.LastIndexOf(u'.');
    return dot < 0 ? file : file.Substring(0, dot);
}

Ref<SoundOGG> SoundOGG::Load(const String& file) {
    const String name = ClipName(file);
    Ref<host::AudioClip> clip = ui::Call([&] { return host::LoadAudioClip(name); });
    Ref<SoundOGG> sound = Create(std::move(clip), SoundPlayer::TYPE_SE, SoundPlayer::LOOP_NONE);
    sound->file_ = file;
    return sound;
}

Ref<SoundOGG> SoundOGG::Load(InputStream& /*stream*/) {
    throw Exception("load:ストリームからのロードは対応していません。");
}

Ref<SoundOGG> SoundOGG::Load(const Bytes& /*data*/) {
    throw Exception("load:バイナリからのロードは対応していません。");
}

void SoundOGG::Play(int volume, bool mute) {
    const auto play = [&] {
        // Internal to scripted runs: the probe records nothing in play, and the port, state and silence are the same.
        if (!data_) host::probe::ReportMissingSound(file_);
        if (GetState() != PLAYING) return Start(volume, mute);
        SetVolume(volume, mute);
        // A playing sound keeps its port and is only moved back to its start.
        GetTrack()->SetTime(TakeStartTime());
    };
    if (!TryOnUiThread(play)) Stop();
}

void SoundOGG::Start(int volume, bool mute) {
    // Gives back a port still held from a paused run, so that the sound does not hold two.
    Stop();
    if (mute && type_ == SoundPlayer::TYPE_SE) return;
    SoundPlayer& player = SoundPlayer::GetInstance();
    priority_ = PriorityOf(*this);
    const int port = player.GetPort(priority_);
    if (port == SoundPlayer::NO_PORT) return;

    // The port comes first, since `GetTrack` finds the source through it and `SetVolume` does
    // nothing without one.
    player.SetPort(port, Self(this));
    SetVolume(volume, mute);
    const Ref<host::AudioSource> track = GetTrack();
    const bool looping = loop_ != SoundPlayer::LOOP_NONE;
    track->SetLoop(looping);
    if (looping) player.AddPlayingList(Self(this));
    track->SetPitch(pitch_);
    // Taken only once a port is won, so a start that fails for want of one leaves the reserved
    // time for the next.
    track->SetTime(TakeStartTime());
    track->Play();
}

// Reading uses the reservation up. `NO_TIME` is a NaN, which equals nothing, hence the `isnan`
// test.
float SoundOGG::TakeStartTime() {
    const float reserved = std::exchange(playTimeReserve_, NO_TIME);
    return std::isnan(reserved) ? 0 : reserved;
}

void SoundOGG::SetVolume(int volume, bool mute) {
    const auto apply = [&] {
        // Off the editor and the desktop edition, volume 128 with base volume 128 gives about 0.5
        // * 0.5 = 0.25.
        const float level = mute ? 0 : LevelOf(volume) * static_cast<float>(baseVolume_) / SoundPlayer::MAX_VOLUME;
        if (const Ref<host::AudioSource> track = GetTrack()) track->SetVolume(std::clamp(level, 0.0f, 1.0f));
    };
    if (!TryOnUiThread(apply)) Stop();
}

void SoundOGG::Stop() {
    // Holds the sound while the port and the playing list drop their references to it.
    const Ref<SoundOGG> self = Self(this);
    TryOnUiThread([&] {
        // The track must stop before the port is cleared, as it cannot be found afterwards.
        if (const Ref<host::AudioSource> track = GetTrack()) track->Stop();
        SoundPlayer::GetInstance().RemovePort(*this);
        if (GetLoop() != SoundPlayer::LOOP_NONE) SoundPlayer::GetInstance().RemovePlayingList(self);
    });
}

void SoundOGG::Dispose() {
    Stop();
    SoundBase::Dispose();
}

}  // namespace quorvel
