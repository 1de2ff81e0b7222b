// The flier's clip and the sprite objects that animated windows are built of.
#include <gtest/gtest.h>

#include <vector>

#include "drawing_fixture.h"
#include "framework/app/sound_base.h"
#include "framework/render/resource_fixture.h"
#include "game/screen/movie.h"
#include "game/screen/my_object.h"
#include "runtime/clock.h"
#include "support/scratch_folders.h"

namespace test {
namespace {

using namespace game;

// Supplies the movie with an archive of 59 pictures. They are all the same image, since the tests
// look at the picture's number and not at what it shows.
class Clip : public ScreenKit {
protected:
    Clip() {
        const Bytes picture = PngOf(Block(10, 2, 'R'));
        std::vector<std::pair<std::string, Bytes>> files;
        for (int frame = 1; frame <= 59; frame++) {
            files.emplace_back((frame < 10 ? "frame-0" : "frame-") + std::to_string(frame) + ".png", picture);
        }
        folders_.Package("movie.dat", ArchiveOf(files));
    }

    /// Plays one 50 ms tick after another until the loop ends; the pictures shown, in order, 0 for black.
    std::vector<int> PlayLoop() {
        // A picture stays for several ticks, so a number is noted when it differs from the last
        // one. The tick that ends the loop is not noted.
        std::vector<int> shown;
        while (!Tick(50)) {
            if (shown.empty() || shown.back() != movie_.Picture()) shown.push_back(movie_.Picture());
        }
        return shown;
    }

    // True when this step ended the loop. The clock has to move before Update, which goes by the
    // time passed.
    bool Tick(int64_t millis) {
        Clock::Advance(millis);
        return movie_.Update();
    }

    ScratchFolders folders_;
    Movie movie_;
};

TEST_F(Clip, ShowsEveryPictureThenBlackAndStartsAgain) {
    std::vector<int> expected;
    for (int picture = 1; picture <= 59; picture++) {
        expected.push_back(picture);
    }
    expected.push_back(0);
    EXPECT_EQ(PlayLoop(), expected);
    Tick(50);
    EXPECT_EQ(movie_.Picture(), 1);
}

TEST_F(Clip, ALongStepIsCutToASecondAndTheNextLoopStartsAtItsFirstPicture) {
    Tick(50);
    // The 5000 ms count as 1000, or twenty ticks. With the tick before, that is 21 thirds, seven
    // whole frames past picture 1, hence 8; uncut it would be past 30.
    Tick(5000);
    EXPECT_EQ(movie_.Picture(), 8) << "a third of a frame a tick, for at most twenty ticks";

    while (movie_.Picture() != 59) {
        Tick(50);
    }
    // Twenty ticks are more than six frames, enough to overrun picture 59 and the black after it.
    // The surplus is dropped: the next tick shows picture 1.
    EXPECT_TRUE(Tick(1000)) << "past the last black frame at once";
    Tick(50);
    EXPECT_EQ(movie_.Picture(), 1);
}

class SpriteObjects : public ScreenKit {
protected:
    /// Counts how often it is played.
    class Sound : public SoundBase {
    public:
        Sound() : SoundBase(nullptr, 0, 0) {}
        void Play(int /*volume*/, bool /*mute*/) override { plays++; }
        void SetVolume(int /*volume*/, bool /*mute*/) override {}
        void Stop() override {}
        int plays = 0;
    };

    SpriteObjects() {
        AddSeb(App().resCom_, 1, 3, {});
        App().resSound_ = Make<ResourceManager>();
        App().resSound_->sound = Array<Ref<SoundBase>>(8);
        // Slot 7 is the one that the sound object asks for by its id.
        App().resSound_->sound[7] = sound_;
    }

    const Ref<Sound> sound_ = Make<Sound>();

    // Members are initialised before the constructor's body runs AddSeb, so this has to be a
    // reference to the slot; a copy would hold what stood there before.
    const Ref<Seb>& threeFrames_ = App().resCom_->seb[1];
};

TEST_F(SpriteObjects, AnimateFromTheirSecondUpdateOnceTheirCountReachesZero) {
    MyObjectManager objects;
    const Ref<MyObject> late = objects.Add(0, 0, 0, 0, 0, 0, 0, threeFrames_, 0, 0);
    // Five updates pass at frame 0 while the count climbs from -5; the sixth, seventh and eighth
    // show frames 1, 2 and 3.
    late->count = -5;
    const Ref<MyObject> still = objects.Add(0, 1, 0, 0, 0, 0, 0, threeFrames_, 0, -1);
    std::vector<int> frames;
    for (int update = 1; update <= 8; update++) {
        late->Update();
        still->Update();
        frames.push_back(late->frame);
    }
    EXPECT_EQ(frames, (std::vector<int>{0, 0, 0, 0, 0, 1, 2, 3}));
    EXPECT_TRUE(late->kill) << "at the animation's last frame";
    EXPECT_EQ(still->frame, 0);
    EXPECT_FALSE(still->kill);
}

TEST_F(SpriteObjects, ASoundPlaysOnceAndEqualDepthsKeepTheirOrder) {
    MyObjectManager objects;
    const Ref<MyObject> sound = objects.Add(MyObject::TYPE_SOUND, 7, 0, 0, 0, 0, 0, nullptr, 0, -1);
    // Added as 1, 2, 3 with y of 2, 1, 1. Sorting by y puts 2 and 3 first, in the order they were
    // added, and 1 last.
    for (const auto& [id, y] : {std::pair{1, 2}, {2, 1}, {3, 1}}) {
        objects.Add(0, id, 0, y, 0, 0, 0, nullptr, 0, -1);
    }
    sound->Update();
    sound->Update();
    EXPECT_EQ(sound_->plays, 1);
    EXPECT_TRUE(sound->kill);
    // Takes out the spent sound object, whose id 7 would otherwise turn up in the order below.
    objects.CheckAndKill();
    objects.ZSort();
    std::vector<int> order;
    for (const Ref<MyObject>& object : objects.list_) {
        order.push_back(object->id);
    }
    EXPECT_EQ(order, (std::vector<int>{2, 3, 1}));
}

}  // namespace
}  // namespace test
