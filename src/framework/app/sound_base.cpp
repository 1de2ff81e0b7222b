/*
 * Keeps a sound's settings and passes them on to the audio source of the port that it holds, if
 * any. The source is looked up anew through the player for each call and used on the UI thread. A
 * setting made without a port is kept in the fields for the next play.
 */
#include "framework/app/sound_base.h"

#include "framework/app/sound_player.h"
#include "host/audio.h"
#include "runtime/thread.h"

namespace quorvel {

Ref<host::AudioSource> SoundBase::GetTrack() {
    return SoundPlayer::GetInstance().GetAudioSource(*this);
}

void SoundBase::Dispose() {
    ui::Run([&] { data_ = nullptr; });
    type_ = SoundPlayer::TYPE_BGM;
    soundList_.RemoveElement(Self(this));
}

int SoundBase::GetState() {
    if (!data_) return NO_DATA;
    return ui::Call([&] {
        const Ref<host::AudioSource> track = GetTrack();
        // A sound that holds no port counts as paused too.
        return track && track->IsPlaying() ? PLAYING : PAUSED;
    });
}

String SoundBase::ToString() const {
    return Concat("[", name_, "] ", Object::ToString());
}

void SoundBase::SetLoop(int loop) {
    loop_ = loop;
    ui::Run([&] {
        if (const Ref<host::AudioSource> track = GetTrack()) track->SetLoop(loop == SoundPlayer::LOOP_INFINITY);
    });
}

void SoundBase::SetPitch(float pitch) {
    pitch_ = pitch;
    ui::Run([&] {
        if (const Ref<host::AudioSource> track = GetTrack()) track->SetPitch(pitch);
    });
}

void SoundBase::SetBaseVolume(int volume) {
    baseVolume_ = volume;
    const SoundPlayer& player = SoundPlayer::GetInstance();
    // The virtual `SetVolume` combines the new base volume with the player's volume for this type.
    SetVolume(player.GetVolume(type_), player.IsMute(type_));
}

float SoundBase::GetTime() {
    return ui::Call([&] {
        const Ref<host::AudioSource> track = GetTrack();
        return track ? track->GetTime() : NO_TIME;
    });
}

void SoundBase::SetTime(float time) {
    ui::Run([&] {
        const Ref<host::AudioSource> track = GetTrack();
        if (track && !SoundPlayer::GetInstance().IsJinglePlaying()) {
            track->SetTime(time);
        } else {
            // A reserved time is used up by the next start, or by the end of the jingle.
            playTimeReserve_ = time;
        }
    });
}

}  // namespace quorvel
