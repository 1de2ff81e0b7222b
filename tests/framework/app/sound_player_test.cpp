/*
 * Plays silent clips through the player on a virtual clock to check how sounds compete for ports
 * and how music yields to a jingle. The fixture builds clips of a known length, so the state after
 * a given time can be worked out. Passing time is paired with a jingle update, since the player
 * acts on the end of a jingle when that is called. The player and the sound list are shared by the
 * process, so the fixture disposes of one and clears the other after each test.
 */
#include "framework/app/sound_player.h"

#include <gtest/gtest.h>

#include "framework/app/sound_ogg.h"
#include "host/audio.h"
#include "host/script_probe.h"
#include "runtime/clock.h"
#include "runtime/thread.h"
#include "support/config_scope.h"

namespace quorvel {
namespace {

constexpr int BGM = SoundPlayer::TYPE_BGM;
constexpr int SE = SoundPlayer::TYPE_SE;

class Sounds : public testing::Test {
protected:
    Sounds() { Clock::UseVirtual(0); }
    ~Sounds() override {
        SoundPlayer::Dispose();
        SoundBase::soundList_.Clear();
        Clock::UseReal();
    }

    static Ref<SoundBase> Sound(int type, int loop, int seconds) {
        constexpr int RATE = 8000;
        return SoundOGG::Create(Make<host::AudioClip>(std::vector<int16_t>(seconds * RATE), 1, RATE), type, loop);
    }
    Ref<SoundBase> PlayEffect() { return Played(Sound(SE, SoundPlayer::LOOP_NONE, 2)); }
    Ref<SoundBase> PlayMusic() { return Played(Sound(BGM, SoundPlayer::LOOP_INFINITY, 60)); }
    Ref<SoundBase> Played(Ref<SoundBase> sound) {
        player.Play(sound);
        return sound;
    }

    static bool Plays(const Ref<SoundBase>& sound) { return sound->GetState() == SoundBase::PLAYING; }
    float Loudness(const Ref<SoundBase>& sound) { return player.GetAudioSource(*sound)->GetVolume() * 255; }
    void Pass(int millis) {
        Thread::Sleep(millis);
        player.UpdateJingle();
    }

    test::ConfigScope config;
    SoundPlayer& player = SoundPlayer::GetInstance();
};

TEST_F(Sounds, AnEffectDisplacesOnlyAnotherEffect) {
    const auto music = PlayMusic();
    // Braces evaluate left to right, so effects[0] is the oldest. The music and four effects want
    // five places where there are four ports, and the oldest effect gives way.
    const std::array effects = {PlayEffect(), PlayEffect(), PlayEffect(), PlayEffect()};
    EXPECT_FALSE(Plays(effects[0]));
    EXPECT_TRUE(Plays(music) && Plays(effects[1]) && Plays(effects[3]));

    const std::array more = {PlayMusic(), PlayMusic(), PlayMusic()};
    // Four pieces of music now hold the four ports, so a new effect is turned away.
    EXPECT_FALSE(Plays(PlayEffect()));
    player.SetPortMax(6);
    EXPECT_TRUE(Plays(PlayEffect()));
    EXPECT_THROW(player.SetPortMax(-1), Exception);
    EXPECT_EQ(player.GetPortMax(), 6);
    EXPECT_TRUE(Plays(music));
    player.StopAll();
    EXPECT_FALSE(Plays(music) || Plays(more[2]));
}

TEST_F(Sounds, PlayingAgainRestartsInPlace) {
    const auto effect = PlayEffect();
    const auto track = player.GetAudioSource(*effect);
    Pass(1500);
    player.Play(effect);
    EXPECT_EQ(player.GetAudioSource(*effect), track);
    // At 3000 ms the effect would be over had it not restarted at 1500; another 600 ms take the
    // restarted one to 2100 and past its two seconds.
    Pass(1500);
    EXPECT_TRUE(Plays(effect));
    Pass(600);
    EXPECT_FALSE(Plays(effect));
}

TEST_F(Sounds, MutedMusicRunsSilentlyAndAMutedEffectIsSkipped) {
    player.SetMute(BGM, true);
    player.SetMute(SE, true);
    EXPECT_FALSE(Plays(PlayEffect()));
    const auto music = PlayMusic();
    EXPECT_EQ(Loudness(music), 0);
    player.SetMute(BGM, false);
    EXPECT_NEAR(Loudness(music), 127, 0.01);
    // The base volume scales the volume of the type: 127 * 128 / 255 is about 63.75.
    music->SetBaseVolume(128);
    EXPECT_NEAR(Loudness(music), 63.75, 0.01);
}

TEST_F(Sounds, TheMusicReturnsWhereItWasASecondAfterAJingle) {
    player.SetVolume(BGM, 200);
    const auto music = PlayMusic();
    Pass(5000);
    player.PlayJingle(Sound(SE, SoundPlayer::LOOP_NONE, 2));
    // This call and the next apply volumes anew, and neither may make the music audible during the
    // jingle.
    player.ReflectVolumeAndMute();
    player.SetMasterVolume(BGM, 1);
    // The second of silence counts from the update that notices the jingle's end, 2100 ms in, not
    // from the end itself at 2000. So 3099 ms is still silent and 3100 brings the music back.
    Pass(2100);
    Pass(999);
    EXPECT_EQ(Loudness(music), 0);
    Pass(1);
    EXPECT_NEAR(Loudness(music), 200, 0.01);
    EXPECT_NEAR(music->GetTime(), 5, 0.01);
}

// The time kept for the music's return is given up with the jingle: music that was pushed off its port meanwhile
// starts from the beginning when it is next played.
TEST_F(Sounds, MusicPushedOffItsPortDuringAJingleStartsAfreshNextTime) {
    const auto music = PlayMusic();
    PlayMusic();
    PlayMusic();
    Pass(5000);
    player.PlayJingle(Sound(SE, SoundPlayer::LOOP_NONE, 2));
    // The first takes the jingle's port, the second the music's.
    PlayMusic();
    PlayMusic();
    ASSERT_FALSE(Plays(music));
    ASSERT_TRUE(player.GetPlayingList().Contains(music));
    player.PlayJingle(nullptr);
    player.Play(music);
    EXPECT_TRUE(Plays(music));
    EXPECT_NEAR(music->GetTime(), 0, 0.01);
}

TEST_F(Sounds, AMusicVolumeChosenDuringAJingleStays) {
    const auto music = PlayMusic();
    player.PlayJingle(Sound(SE, SoundPlayer::LOOP_NONE, 2));
    player.SetVolume(BGM, 40);
    player.PlayJingle(nullptr);
    EXPECT_NEAR(Loudness(music), 40, 0.01);
}

TEST_F(Sounds, StoppingTakesALoopingSoundOffThePlayingList) {
    const auto music = PlayMusic();
    const auto cut = PlayMusic();
    // Stop goes by the loop setting of that moment: this music began as a loop but no longer is
    // one, so it stays on the list.
    cut->SetLoop(SoundPlayer::LOOP_NONE);
    music->Stop();
    cut->Stop();
    EXPECT_FALSE(player.GetPlayingList().Contains(music));
    EXPECT_TRUE(player.GetPlayingList().Contains(cut));
}

TEST_F(Sounds, AMissingSoundIsSilentAndReportedToAScript) {
    host::probe::SetActive(true);
    const auto missing = Played(SoundOGG::Load("no/such.ogg"));
    const auto reports = host::probe::TakeMissing();
    // Turned off before the assertions, because a failed ASSERT leaves the test at once and the
    // probe would stay on for later tests.
    host::probe::SetActive(false);
    EXPECT_EQ(missing->GetState(), SoundBase::NO_DATA);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].name, "no/such.ogg");
}

}  // namespace
}  // namespace quorvel
