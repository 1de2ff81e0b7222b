#include "game/lifecycle/title_music.h"

#include <gtest/gtest.h>

#include "framework/app/sound_base.h"
#include "framework/render/resource_manager.h"
#include "game/core/app_data.h"
#include "game/core/resources/sound.h"
#include "game/core/sounds.h"
#include "support/game_state.h"

namespace game {
namespace {

class SilentSound : public SoundBase {
public:
    SilentSound() : SoundBase(nullptr, 0, 0) {}
    void Play(int, bool) override {}
    void SetVolume(int, bool) override {}
    void Stop() override {}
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
};

TEST_F(TitleMusic, TheMarchFollowsTheIntroductionButNotTheGamesOwnMusic) {
    App().oldBgmId_ = RESSOUND_TITLE_MAE;
    FollowIntroduction();
    EXPECT_EQ(App().oldBgmId_, RESSOUND_TITLE_USHIRO);

    constexpr int BASE_MUSIC = 1;
    App().oldBgmId_ = BASE_MUSIC;
    FollowIntroduction();
    EXPECT_EQ(App().oldBgmId_, BASE_MUSIC);
}

}  // namespace
}  // namespace game
