// The race's gate for sounds, which fades a car's sounds with its distance from the middle of the view, and the
// murmur of a stand in view.
#include <gtest/gtest.h>

#include "game/core/save_slots.h"
#include "game/race/race_car.h"
#include "support/race_harness.h"

namespace game {
namespace {

using test::PlayNewGame;
using test::Race;

TEST(RaceSound, ACarIsHeardFullyNearTheMiddleOfTheViewAndNotAtAllFrom119PixelsOn) {
    struct Case {
        int level;
        int distance;
        bool skipping;
        int volume;
    };
    EXPECT_TRUE(PlayNewGame([] {
        Race race({});
        ASSERT_TRUE(race.RunToStart());
        RaceForm& form = race.form;
        Human& car = race.Player();
        const Ref<Human> heard = RefOf(car);
        // Each step of the sound level is worth 20, so level 5 starts from 100 and level 4 from
        // 80. Distance lowers that to 1 at 118 pixels and 0 at 119, and skipping silences even a
        // car at the very middle.
        for (const Case& sound :
             {Case{5, 0, false, 100}, Case{5, 10, false, 100}, Case{5, 118, false, 1}, Case{5, 119, false, 0},
              Case{5, 300, false, 0}, Case{4, 0, false, 80}, Case{0, 0, false, 0}, Case{5, 0, true, 0}}) {
            SysSaveInt(SYSSAVEI_SE_LEVEL) = sound.level;
            form.SetSkipMode(sound.skipping);
            // The camera's corner plus half the view is the middle, so the car lies exactly this
            // distance to the right of it.
            car.x_ = static_cast<float>(form.camX_ + form.GetGameWidth() / 2 + sound.distance);
            car.y_ = static_cast<float>(form.camY_ + form.GetGameHeight() / 2);
            EXPECT_EQ(form.GetSoundVolume(heard), sound.volume) << sound.level << " " << sound.distance;
        }
        // The last case left skipping on. A sound without a car has no distance to fade by: 3 * 20
        // = 60.
        form.SetSkipMode(false);
        SysSaveInt(SYSSAVEI_SE_LEVEL) = 3;
        EXPECT_EQ(form.GetSoundVolume(nullptr), 60);
    }));
}

TEST(RaceSound, AStandInViewRaisesTheMurmurInTenFramesAndItFadesOverTwentyOnceItIsGone) {
    EXPECT_TRUE(PlayNewGame([] {
        Race race({});
        ASSERT_TRUE(race.RunToStart());
        RaceForm& form = race.form;
        std::vector<int> frames;
        for (int frame = 0; frame < 12; frame++) {
            // Reported anew before each update, because the update uses the report up; otherwise
            // the next loop would begin with 9, not 11.
            form.zawamekiInside_ = 1;
            race::UpdateMurmur(form);
            frames.push_back(form.zawamekiFrame_);
        }
        EXPECT_EQ(frames, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 9, 10}));
        frames.clear();
        for (int frame = 0; frame < 20; frame++) {
            race::UpdateMurmur(form);
            frames.push_back(form.zawamekiFrame_);
        }
        // Out of view the count runs on from 10, reaches 29 at the nineteenth update and drops to
        // 0 at the twentieth.
        EXPECT_EQ(frames.front(), 11);
        EXPECT_EQ(frames[18], 29);
        EXPECT_EQ(frames.back(), 0);
        EXPECT_EQ(form.zawamekiInside_, 0);
    }));
}

}  // namespace
}  // namespace game
