/*
 * Shares a fixed number of audio sources, the ports, among the sounds, and keeps volume, mute and
 * master switch for each sound type. A starting sound asks for a port by priority and then
 * occupies it; the playing list holds the looping sounds, which follow later volume changes. A
 * jingle silences the music and notes its position, and repeated calls of `UpdateJingle` bring
 * both back after the jingle and a pause.
 */
#include "framework/app/sound_player.h"

#include <cmath>

#include "framework/base/jsystem.h"
#include "host/audio.h"
#include "runtime/thread.h"

namespace quorvel {
namespace {

constexpr int DEFAULT_PORT_COUNT = 4;
/// The silence between a jingle and the music.
constexpr int64_t JINGLE_PAUSE_MILLIS = 1000;

}  // namespace

SoundPlayer::SoundPlayer() {
    SetPortMax(DEFAULT_PORT_COUNT);
}

SoundPlayer& SoundPlayer::GetInstance() {
    if (!instance_) {
        ui::Run([] {
            // Tested again on the UI thread, as another thread may have made the player in the
            // meantime.
            if (!instance_) instance_ = Make<SoundPlayer>();
        });
    }
    return *instance_;
}

void SoundPlayer::Init(bool /*usePort*/) {
    Dispose();
    GetInstance();
}

void SoundPlayer::Dispose() {
    ui::Run([] {
        // Must run while the instance is set: a sound's `Stop` calls `GetInstance`, which would
        // otherwise make a new player.
        if (instance_) instance_->StopAll();
        instance_ = nullptr;
    });
}

void SoundPlayer::Play(const Ref<SoundBase>& s) {
    if (isSilentMode_) return;
    const int type = s->GetSoundType();
    // The master volume is 0 or 1, so a sound switched off by it still runs, silently.
    s->Play(GetVolume(type) * At(masterVolume_, type), IsMute(type));
}

void SoundPlayer::StopAll() {
    while (const Ref<SoundBase> sound = playingList_.FirstElement()) {
        // Taken off before `Stop`, which edits the same list, so the loop ends even if stopping
        // fails.
        playingList_.RemoveElementAt(0);
        sound->Stop();
    }
}

void SoundPlayer::SetVolume(int type, int volume) {
    // A music volume set from elsewhere during a jingle replaces the kept one, so `EndJingle` will
    // not overwrite it.
    if (type == TYPE_BGM && !viaUpdateOtherAudioPlay_ && !playJingleNow_) jingleBgmVolume_ = NO_VOLUME;
    At(volume_, type) = volume;
    ApplyVolume(type);
}

void SoundPlayer::SetMute(int type, bool mute) {
    At(mute_, type) = mute;
    ApplyVolume(type);
}

void SoundPlayer::SetMasterVolume(int type, int vol) {
    // Acts as a switch: 50 is stored as 1, and 0 or less as 0.
    At(masterVolume_, type % TYPE_MAX) = vol > 0 ? 1 : 0;
    ApplyVolume(type % TYPE_MAX);
}

// This and `SetMasterVolume` pass the volumes on without going through `SetVolume`, which would drop the music volume
// that a jingle keeps: during a jingle the music's volume is 0, and it would stay so after it.
void SoundPlayer::ReflectVolumeAndMute() {
    ApplyVolume(TYPE_BGM);
    ApplyVolume(TYPE_SE);
}

void SoundPlayer::ApplyVolume(int type) {
    // Walks a copy, because a sound whose `SetVolume` fails stops itself and leaves the list.
    for (const Ref<SoundBase>& sound : playingList_.Clone()) {
        if (sound->GetSoundType() == type) sound->SetVolume(GetVolume(type) * At(masterVolume_, type), IsMute(type));
    }
}

void SoundPlayer::PlayJingle(Ref<SoundBase> sound) {
    if (!sound) return EndJingle();
    playJingleNow_ = true;
    const Finally endOfCall([this] { playJingleNow_ = false; });
    // Kept only if nothing is kept yet. A second jingle started during the first would otherwise
    // store the silenced volume, 0, and the music would stay mute.
    if (jingleBgmVolume_ == NO_VOLUME) jingleBgmVolume_ = volume_[TYPE_BGM];
    for (const Ref<SoundBase>& music : playingList_) {
        if (music->GetSoundType() == TYPE_BGM) music->playTimeReserve_ = music->GetTime();
    }
    jingleState_ = JingleState::Play;
    jingle_ = sound;
    SetVolume(TYPE_BGM, 0);
    Play(sound);
}

void SoundPlayer::EndJingle() {
    jingleState_ = JingleState::None;
    // The jingle is cleared before the music's times are set, since `SetTime` only reserves a time
    // while one is playing.
    if (const Ref<SoundBase> jingle = std::exchange(jingle_, nullptr)) jingle->Stop();
    if (jingleBgmVolume_ == NO_VOLUME) return;
    for (const Ref<SoundBase>& music : playingList_) {
        if (music->GetSoundType() != TYPE_BGM || std::isnan(music->playTimeReserve_)) continue;
        music->SetTime(music->playTimeReserve_);
        // Cleared so that a later `Play` starts from the beginning and not from this spot.
        music->playTimeReserve_ = SoundBase::NO_TIME;
    }
    // This call also forgets the kept volume: with 180 kept, `SetVolume` resets it to `NO_VOLUME`
    // and then stores 180.
    SetVolume(TYPE_BGM, jingleBgmVolume_);
}

void SoundPlayer::UpdateJingle() {
    // A jingle that could not start, as in silent mode, ends here too. One found ended at 5000 ms
    // brings the music back at the first call from 6000 ms on.
    if (jingleState_ == JingleState::Play && (!jingle_ || jingle_->GetState() != SoundBase::PLAYING)) {
        jingleState_ = JingleState::End;
        jingle_ = nullptr;
        jingleEndTime_ = JSystem::CurrentTimeMillis();
    } else if (jingleState_ == JingleState::End &&
               JSystem::CurrentTimeMillis() - jingleEndTime_ >= JINGLE_PAUSE_MILLIS) {
        EndJingle();
    }
}

void SoundPlayer::SetPortMax(int max) {
    // A negative count is refused, where it would silently take every port away and leave the player mute.
    CheckRange(0, max, max);
    ui::Run([&] {
        // Ports go from the back, so the remaining ones keep their index and sound: from 4 to 2,
        // ports 3 and 2 go.
        for (; GetPortMax() > max; port_.pop_back()) {
            RemovePort(GetPortMax() - 1);
        }
        while (GetPortMax() < max) {
            port_.push_back({.component = Make<host::AudioSource>()});
        }
    });
}

// Frees the ports whose source has stopped, then picks the lowest rank, the first among equals.
// With ranks 2, 0, 1, 0, priority 0 gets port 1; with ranks 2, 1, 1, 2 it gets `NO_PORT`. Nothing
// is reserved until `SetPort`.
int SoundPlayer::GetPort(int priority) {
    return ui::Call([&] {
        for (int port = 0; port < GetPortMax(); ++port) {
            if (port_[port].sound && !port_[port].component->IsPlaying()) RemovePort(port);
        }
        // A free port ranks below every sound.
        const auto rank = [](const Port& port) { return port.sound ? port.sound->priority_ : -1; };
        const auto best = std::ranges::min_element(port_, {}, rank);
        return best == port_.end() || rank(*best) > priority ? NO_PORT : static_cast<int>(best - port_.begin());
    });
}

void SoundPlayer::SetPort(int port, Ref<SoundBase> sound) {
    ui::Run([&] {
        At(port_, port).component->SetClip(sound->GetData());
        // From here on `GetAudioSource` finds the sound; starting the source is left to the
        // caller.
        At(port_, port).sound = sound;
    });
}

void SoundPlayer::RemovePort(int port) {
    ui::Run([&] {
        At(port_, port).component->SetClip(nullptr);
        At(port_, port).sound = nullptr;
    });
}

void SoundPlayer::RemovePort(const SoundBase& sound) {
    for (int port = 0; port < GetPortMax(); ++port) {
        if (port_[port].sound == &sound) RemovePort(port);
    }
}

Ref<host::AudioSource> SoundPlayer::GetAudioSource(const SoundBase& sound) const {
    const auto found = std::ranges::find_if(port_, [&](const Port& port) { return port.sound == &sound; });
    return found == port_.end() ? nullptr : found->component;
}

void SoundPlayer::AddPlayingList(const Ref<SoundBase>& sb) {
    // Listed once, a sound is gone after a single removal.
    if (!playingList_.Contains(sb)) playingList_.Add(sb);
}

}  // namespace quorvel
