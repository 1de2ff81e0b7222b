#include "game/lifecycle/title_music.h"

#include <gtest/gtest.h>

#include <atomic>

#include "framework/app/sound_base.h"
#include "framework/base/jthread.h"
#include "framework/render/resource_manager.h"
#include "game/core/app_data.h"
#include "game/core/resources/sound.h"
#include "game/core/sounds.h"
#include "support/game_state.h"

namespace game {
namespace {

/// Plays nothing, but knows whether it plays and how often it was started and stopped.
class SilentSound : public SoundBase {
public:
    SilentSound() : SoundBase(nullptr, 0, 0) {}
    void Play(int, bool) override {
        plays++;
        state = PLAYING;
    }
    void SetVolume(int, bool) override {}
    void Stop() override {
        stops++;
        state = READY;
    }
    int GetState() override { return state; }

    std::atomic<int> state = READY;
    std::atomic<int> plays = 0;
    std::atomic<int> stops = 0;
};

/// The title's introduction has ended; the music asked for last decides what follows.
class TitleMusic : public test::GameState {
protected:
    static constexpr int SOUNDS = 128;

    TitleMusic() {
        App().resSound_ = Make<ResourceManager>();
        App().resSound_->sound = Array<Ref<SoundBase>>(SOUNDS);
        for (Ref<SoundBase>& sound : App().resSound_->sound) {
            sound = Make<SilentSound>();
        }
    }

    SilentSound& Sound(int id) { return static_cast<SilentSound&>(*App().resSound_->sound[id]); }
};

TEST_F(TitleMusic, TheMarchFollowsTheIntroductionButNotTheGamesOwnMusic) {
    App().oldBgmId_ = app::NO_SOUND;
    FollowIntroduction(app::NO_SOUND);
    EXPECT_EQ(App().oldBgmId_, RESSOUND_TITLE_USHIRO);

    constexpr int BASE_MUSIC = 1;
    App().oldBgmId_ = BASE_MUSIC;
    FollowIntroduction(app::NO_SOUND);
    EXPECT_EQ(App().oldBgmId_, BASE_MUSIC);
}

// The title starts again after a change of language while its march plays: the introduction plays over the march,
// which goes on, and the march is asked for again once the introduction has ended.
TEST_F(TitleMusic, TheIntroductionPlaysOverTheMusicThatPlaysAlready) {
    app::PlayBgm(RESSOUND_TITLE_USHIRO);
    ASSERT_EQ(Sound(RESSOUND_TITLE_USHIRO).plays, 1);

    PlayIntroduction();
    EXPECT_EQ(Sound(RESSOUND_TITLE_MAE).plays, 1);
    EXPECT_EQ(Sound(RESSOUND_TITLE_USHIRO).stops, 0);
    EXPECT_EQ(App().oldBgmId_, RESSOUND_TITLE_USHIRO);

    // The march stops meanwhile; the end of the introduction starts it again.
    Sound(RESSOUND_TITLE_USHIRO).Stop();
    Sound(RESSOUND_TITLE_MAE).Stop();
    for (int wait = 0; wait < 500 && Sound(RESSOUND_TITLE_USHIRO).plays < 2; wait++) {
        JThread::Sleep(10);
    }
    EXPECT_EQ(Sound(RESSOUND_TITLE_USHIRO).plays, 2);
}

}  // namespace
}  // namespace game
