/*
 * Starts and stops the loaded sounds by id through the shared SoundPlayer. PlayBgm notes the
 * requested music in `oldBgmId_`, and ResumeBgm reads it to bring that piece back. Membership in
 * BGM decides which sounds a stop request reaches.
 */
#include "game/core/sounds.h"

#include "framework/app/canvas.h"
#include "framework/app/sound_base.h"
#include "framework/app/sound_player.h"
#include "framework/render/resource_manager.h"
#include "game/core/app_data.h"
#include "game/core/main.h"

namespace game::app {
namespace {

const Array<Ref<SoundBase>>& Sounds() {
    return App().resSound_->sound;
}

// An id whose slot holds no sound counts as not playing, so the stopping loops pass over it.
bool IsPlaying(int id) {
    const Ref<SoundBase>& sound = Sounds()[id];
    return sound && sound->GetState() == SoundBase::PLAYING;
}

void StopIfPlaying(int id) {
    if (IsPlaying(id)) SoundPlayer::GetInstance().Stop(Sounds()[id]);
}

void StopEffects() {
    for (int id = 0; id < Sounds().Length(); id++) {
        if (std::ranges::find(BGM, id) == BGM.end()) StopIfPlaying(id);
    }
}

}  // namespace

bool IsPlayingSe(int se) {
    return IsPlaying(se);
}

void PlayBgm(int bgm) {
    // Noted before the early return and for NO_SOUND too, so a later ResumeBgm keeps the silence
    // instead of reviving an older piece.
    App().oldBgmId_ = bgm;
    if (bgm != NO_SOUND && IsPlaying(bgm)) return;
    std::ranges::for_each(BGM, StopIfPlaying);
    if (bgm != NO_SOUND) SoundPlayer::GetInstance().Play(Sounds()[bgm]);
}

void ResumeBgm() {
    const int bgm = App().oldBgmId_;
    const Ref<SoundBase> music = bgm == NO_SOUND ? nullptr : Sounds()[bgm];
    // Without music this passes NO_SOUND on, which stops any piece still playing; a piece that
    // does not loop is not started again.
    if (!music || music->GetLoop() == SoundPlayer::LOOP_INFINITY) PlayBgm(bgm);
}

void PlaySe(int se) {
    if (se == NO_SOUND) {
        StopEffects();
    } else {
        SoundPlayer::GetInstance().Play(Sounds()[se]);
    }
}

void PlayJingle(int jingle, int wait) {
    if (jingle != NO_SOUND) {
        Main::SetJingle(Sounds()[jingle], wait);
        PlaySe(jingle);
    } else if (const Ref<SoundBase> playing = Main::GetJingle()) {
        SoundPlayer::GetInstance().Stop(playing);
    }
}

void Vibrator(int64_t ms) {
    if (SysSaveInt(SYSSAVEI_VIBRATION) != 0) Canvas::Vibrator(ms);
}

}  // namespace game::app
