// The sounds of a race: the gate that fades them with distance, the crowd, and the followed car's noises.
#include "framework/app/sound_base.h"
#include "framework/app/sound_player.h"
#include "framework/base/graph.h"
#include "framework/render/resource_manager.h"
#include "game/core/records/chip_model.h"
#include "game/core/save_slots.h"
#include "game/core/sounds.h"
#include "game/race/race_car.h"
#include "game/race/race_flow.h"

namespace game {
namespace {

// Decides which race noises sound and how loudly. GetSoundVolume yields a percentage from the
// player's sound level and the distance to the middle of the view; PlaySe drops a sound whose
// percentage is below 1 and otherwise sets its base volume before playing it. The update functions
// compare what should sound with what is playing and start or stop only the difference,
// remembering their progress in RaceForm. They leave changed base volumes on the shared sounds,
// which RestoreSoundVolumes sets back.
constexpr int ALL_SOUNDS = -1;
constexpr int FULL_PERCENT = 100;
constexpr int SE_LEVELS = 5;
/// The envelopes count up to this.
constexpr int FULL_GAIN = 256;

const Ref<SoundBase>& GetSound(int se) {
    return App().resSound_->sound[se];
}

bool IsPlaying(int se) {
    return GetSound(se)->GetState() == SoundBase::PLAYING;
}

void Stop(int se) {
    if (IsPlaying(se)) SoundPlayer::GetInstance().Stop(GetSound(se));
}

void KeepLoop(RaceForm& form, int se, bool on, const Ref<Human>& car) {
    if (!on) {
        // A loop already playing is left alone, so repeated calls do not restart it. A start that
        // PlaySe drops as too quiet is tried again on the next call.
        Stop(se);
    } else if (!IsPlaying(se)) {
        form.PlaySe(se, car);
    }
}

/// A jet sounds once for each boost, even if the boost outlasts it.
void KeepJet(RaceForm& form, int se, bool boosting, bool& started, const Ref<Human>& car) {
    if (!boosting) {
        started = false;
        Stop(se);
    } else if (!started && !IsPlaying(se)) {
        form.PlaySe(se, car);
        started = true;
    }
}

void UpdateSqueal(RaceForm& form, const Ref<Human>& car) {
    constexpr std::array BRAKE_GAIN{256, 256, 200, 128, 64, 32};
    const int brake = car->checkBrakeFrame_;
    const bool braking = brake >= 1 && brake <= std::ssize(BRAKE_GAIN);
    const bool squeals = braking || car->drift_;
    KeepLoop(form, RESSOUND_SQUEAL, squeals, car);
    if (!squeals) return;
    // Drift wins over the brake table, and must be tested first, as the brake frame may then lie
    // outside it. Without drift, brake frame 3 reads entry 2, a gain of 200.
    const int gain = car->drift_ ? FULL_GAIN : At(BRAKE_GAIN, brake - 1);
    const int nearby = form.GetSoundVolume(car) * gain / FULL_PERCENT;
    // Set after KeepLoop, because PlaySe writes its own base volume when it starts the loop.
    GetSound(RESSOUND_SQUEAL)->SetBaseVolume(form.GetSoundVolume(nullptr) * nearby / FULL_PERCENT);
}

/// -1 for none.
int GetGroundSound(const Human& car) {
    constexpr float AUDIBLE_SPEED = 3.0f;
    const int ground = car.GetGeology(true);
    if (ground == NO_GROUND || !(car.rapid_ > AUDIBLE_SPEED)) return -1;
    return At(ChipModel::GEOLOGYPARAMS, ground)[ChipModel::GEOLOGYPARAM_SE];
}

}  // namespace

int RaceForm::GetSoundVolume(const Ref<Human>& car) {
    constexpr int FULL_RANGE = 10;
    constexpr int FADE_RANGE = 110;
    if (skipMode_ && (state_ == STATE_SIGNAL || state_ == STATE_RACE)) return 0;
    const int full = SysSaveInt(SYSSAVEI_SE_LEVEL) * FULL_PERCENT / SE_LEVELS;
    if (!car) return full;
    const Vec2 center(Int2{camX_ + GetGameWidth() / 2, camY_ + GetGameHeight() / 2});
    const int distance = ToInt((GetPosition(*car) - center).Length());
    // Full volume holds up to a distance of 10; the fade then reaches 0 at 120.
    return Graph::Easing(full, 0, FADE_RANGE, distance - FULL_RANGE, 0);
}

void RaceForm::PlaySe(int se, const Ref<Human>& car) {
    if (se != ALL_SOUNDS) {
        const int volume = GetSoundVolume(car);
        if (volume < 1) return;
        GetSound(se)->SetBaseVolume(volume * SoundPlayer::MAX_VOLUME / FULL_PERCENT);
    }
    app::PlaySe(se);
}

void RaceForm::Vibrator(int64_t ms, const Ref<Human>& car) {
    // Level 4 yields only 80 percent, so it takes level 5, and a car near the middle of the view,
    // to vibrate.
    if (GetSoundVolume(car) >= FULL_PERCENT && car == GetFocusCar()) app::Vibrator(ms);
}

/// The envelope rises to its peak while a stand is in view, and then runs on to its end.
void race::UpdateMurmur(RaceForm& form) {
    constexpr int PEAK = 10;
    constexpr int FALL = 20;
    constexpr int RISE_EDGING = 40;
    constexpr int SEEN_FOR = 3;
    // A sighting marked as 1 becomes 2 here and 0 on the next call, so it lapses unless it is
    // renewed.
    if (form.zawamekiInside_ > 0) form.zawamekiInside_ = (form.zawamekiInside_ + 1) % SEEN_FOR;
    const bool inView = form.zawamekiInside_ > 0;
    int& frame = form.zawamekiFrame_;
    // In view, the frame climbs to 10 and then hovers between 9 and 10. Out of view, it runs from
    // 10 on to 30, but a rise cut short at 4 goes back through 3, 2 and 1.
    frame += inView == (frame < PEAK) ? 1 : -1;

    const bool audible = frame >= 1 && frame < PEAK + FALL;
    KeepLoop(form, RESSOUND_MURMUR, audible, nullptr);
    if (!audible) {
        frame = 0;
        return;
    }
    const int gain = frame < PEAK ? Graph::Easing(0, FULL_GAIN, PEAK, frame, RISE_EDGING)
                                  : Graph::Easing(FULL_GAIN, 0, FALL, frame - PEAK, 0);
    GetSound(RESSOUND_MURMUR)->SetBaseVolume(gain * form.GetSoundVolume(nullptr) / FULL_PERCENT);
}

void race::UpdateEngineSounds(RaceForm& form) {
    const Ref<Human> car = form.GetFocusCar();
    // Clearing the flags lets a boost still running sound again once the car can be heard.
    if (!car || car->destroy_ || form.GetSoundVolume(car) < 1) {
        form.useJet_ = false;
        form.useJet2_ = false;
        for (const int se : {RESSOUND_JET1, RESSOUND_JET2, RESSOUND_SQUEAL, RESSOUND_ROUGH_ROAD, RESSOUND_WET_ROAD}) {
            Stop(se);
        }
        return;
    }
    KeepJet(form, RESSOUND_JET1, car->CheckNitro(), form.useJet_, car);
    // KERS gives way to nitro; if it is still on when the nitro ends, its jet starts afresh.
    KeepJet(form, RESSOUND_JET2, car->useKers_ && !car->CheckNitro(), form.useJet2_, car);
    UpdateSqueal(form, car);
    const int ground = GetGroundSound(*car);
    KeepLoop(form, RESSOUND_ROUGH_ROAD, ground == RESSOUND_ROUGH_ROAD, car);
    KeepLoop(form, RESSOUND_WET_ROAD, ground == RESSOUND_WET_ROAD, car);
}

void race::RestoreSoundVolumes() {
    const int volume = SysSaveInt(SYSSAVEI_SE_LEVEL) * app::VOLUME_PER_LEVEL;
    for (int se = 0; se < App().resSound_->sound.Length(); se++) {
        if (GetSound(se) && std::ranges::find(app::BGM, se) == app::BGM.end()) GetSound(se)->SetBaseVolume(volume);
    }
}

void race::StopSoundEffects() {
    app::PlaySe(ALL_SOUNDS);
}

}  // namespace game
