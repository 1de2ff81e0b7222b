/*
 * Checks the job pool, the loading of image packages and the race on the title screen. The pool
 * and the loader are driven through static calls that share state from one call to the next: jobs
 * are queued and then waited for, and Init sets the package list and functions that a later Load
 * uses. The race tests need no fixture, since each builds its own TitleRace or calls a static
 * function.
 */
#include <set>
#include <vector>

#include "framework/render/image_atlas_manager.h"
#include "framework/render/resource_manager.h"
#include "game/core/thread_load_resource.h"
#include "game/core/thread_pool.h"
#include "game/core/title_race.h"
#include "support/test_application.h"

namespace game {
namespace {

using Loading = test::ApplicationTest;

TEST_F(Loading, AFailedJobIsReportedOnceSoThatARetryCanSucceed) {
    Tell([] {
        int done = 0;
        ThreadPool::QueueThread([] { throw Exception("first"); });
        ThreadPool::QueueThread([&] { done++; });
        ThreadPool::QueueThread([] { throw Exception("second"); });
        // Two jobs failed, but one throw settles both. If the second error were kept, the next
        // Wait would throw it. The final count of 2 shows that the job between the failures ran as
        // well.
        EXPECT_THROW(ThreadPool::Wait(), Exception);
        ThreadPool::QueueThread([&] { done++; });
        EXPECT_NO_THROW(ThreadPool::Wait());
        EXPECT_EQ(done, 2);

        // An error of the standard library fails its job the same way.
        ThreadPool::QueueThread([] { (void)std::vector<int>().at(1); });
        EXPECT_THROW(ThreadPool::Wait(), Exception);
        EXPECT_NO_THROW(ThreadPool::Wait());
    });
}

TEST_F(Loading, PackagesArePackedLargestFirstAndAgainByTheirHints) {
    Tell([] {
        Ref<ResourceManager> kept;
        // Runs one full load and returns its hint data. The package handed to the setter is held
        // in kept, both for the getter and for reading the atlas ids afterwards.
        const auto load = [&](const Bytes& hints) {
            ThreadLoadResource::Init(
                {{7, 300}}, [&](int) { return kept; }, [&](int, Ref<ResourceManager> package) { kept = package; });
            ThreadLoadResource::RegistLoadImage([](int, ResourceManager& package) {
                std::vector<Ref<Image>> images;
                for (const auto& [name, size] :
                     {std::pair{"mid", 300}, {"big", 400}, {"huge", 512}, {"twin", 8}, {"twin", 8}}) {
                    images.push_back(Image::CreateImage(size, size));
                    images.back()->SetName(name);
                }
                package.img = Array<Ref<Image>>::From(images);
            });
            int count = 10;
            int max = 20;
            const Bytes made = ThreadLoadResource::Load(hints, count, max);
            // One package raises the count by one and leaves the maximum as it was.
            EXPECT_EQ(std::pair(count, max), std::pair(11, 20));
            std::vector<int> atlases;
            std::ranges::transform(kept->img, std::back_inserter(atlases),
                                   [](auto image) { return image->ImageAtlasId(); });
            // The 400 image comes before the 300 one and gets atlas 0, although it is listed
            // later; 300 + 400 exceeds 512, so the other goes to atlas 1. The 512 image and the
            // two that share a name get no atlas.
            EXPECT_EQ(atlases, (std::vector{1, 0, -1, -1, -1}));
            return made;
        };
        const Bytes hints = load(nullptr);
        // The requested 300 became 512, so the hints fit that size and are refused for 256.
        EXPECT_TRUE(ImageAtlasUtil::Load(hints, {{7, 512}}));
        EXPECT_FALSE(ImageAtlasUtil::Load(hints, {{7, 256}}));
        // The checks inside load run again, so packing by hints must give the same atlas ids.
        load(hints);
        ImageAtlasManager::GetInstance().Dispose();

        // A list that is refused has taken the place of the last one all the same.
        EXPECT_THROW(ThreadLoadResource::Init({{1, 255}}, nullptr, nullptr), Exception);
        EXPECT_THROW(ThreadLoadResource::Init({{1}, {1}}, nullptr, nullptr), Exception);
        // Every size is checked before the ids, so a small atlas is told even after a repeated id.
        try {
            ThreadLoadResource::Init({{1}, {1}, {2, 255}}, nullptr, nullptr);
            ADD_FAILURE() << "accepted a small atlas";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), "アトラスサイズは256以上に設定してください");
        }
        int count = 0;
        int max = 0;
        try {
            // The refused Init passed null functions. Load meets those instead of the working ones
            // from the earlier loads, hence the message about missing settings.
            ThreadLoadResource::Load(nullptr, count, max);
            ADD_FAILURE() << "loaded with the list before";
        } catch (const Exception& error) {
            EXPECT_EQ(error.Message(), "必須情報が設定されていません");
        }
    });
}

TEST_F(Loading, AnEmptyListLoadsNothingWhereAMissingFunctionIsRefused) {
    Tell([] {
        int kept = 0;
        const auto get = [](int) { return Ref<ResourceManager>(); };
        const auto set = [&](int, const Ref<ResourceManager>&) { kept++; };
        ThreadLoadResource::Init({}, get, set);
        int count = 3;
        int max = 9;
        Bytes made;
        EXPECT_NO_THROW(made = ThreadLoadResource::Load(nullptr, count, max));
        EXPECT_EQ(std::pair(count, max), std::pair(3, 9));
        EXPECT_EQ(kept, 0);
        EXPECT_TRUE(ImageAtlasUtil::Load(made, {})) << "the hint data is that of an empty list";

        // With one package listed, the missing getter matters and Load throws.
        ThreadLoadResource::Init({{1}}, nullptr, set);
        EXPECT_THROW(ThreadLoadResource::Load(nullptr, count, max), Exception);
    });
}

TEST(AtlasSizes, ArePowersOfTwo) {
    // Sizes round up to the next power of two: 300 becomes 512, and 512 stays. Zero and negative
    // sizes give 0.
    for (const auto& [size, adjusted] : {std::pair{-5, 0}, {0, 0}, {1, 1}, {3, 4}, {300, 512}, {512, 512}}) {
        EXPECT_EQ(ThreadLoadResource::AdjustImgSize(size), adjusted) << size;
    }
    struct Case {
        int x, y, power;
    };
    // A negative exponent gives 1, as zero does, and 2 to the 31st wraps round to the smallest
    // 32-bit integer.
    for (const Case& c :
         {Case{2, 10, 1024}, Case{3, 1, 3}, Case{-2, 3, -8}, Case{5, 0, 1}, Case{5, -1, 1}, Case{2, 31, INT32_MIN}}) {
        EXPECT_EQ(ThreadLoadResource::pow(c.x, c.y), c.power) << c.x << "^" << c.y;
    }
}

TEST(TitleRace, TheGridWaitsForTheStartAndNoPictureIsEverShownTwice) {
    TitleRace race;
    race.LineUp();
    ASSERT_EQ(race.GetCars().size(), 8u);
    EXPECT_FALSE(race.AddCar(150, TitleRace::PASSING));

    int starts = 0;
    int laterCars = 0;
    for (int step = 1; step <= 3000; step++) {
        race.Step();
        starts += race.HasJustStarted();
        // The set is new in each step, so a picture may return later but not be on two cars at
        // once.
        std::set<int> pictures;
        for (const TitleRace::Car& car : race.GetCars()) {
            ASSERT_TRUE(pictures.insert(car.car_).second);
            ASSERT_TRUE(step >= TitleRace::START_FRAME || car.speed_ == 0);
            // Counts cars seen per step, not different cars. Anything above zero shows that the
            // road does not stay empty after the start.
            laterCars += step > 500;
        }
    }
    EXPECT_EQ(starts, 1);
    EXPECT_GT(laterCars, 0);
    EXPECT_EQ(race.GetStartFrame(), 3000);
}

TEST(TitleRace, WhileLoadingTheClockGivesAStepForEachWhole50Milliseconds) {
    struct Case {
        int64_t now;
        int steps;
        int64_t lastAfter;
    };
    // From a last time of 1000.
    for (const Case& c : {Case{1049, 0, 1000}, Case{1050, 1, 1050}, Case{1130, 2, 1100}, Case{1260, 5, 1250},
                          Case{2000, 5, 2000}, Case{970, 0, 1000}, Case{950, 0, 950}, Case{900, 0, 900}}) {
        int64_t last = 1000;
        EXPECT_EQ(TitleRace::CountLoadingSteps(last, c.now), c.steps) << c.now;
        EXPECT_EQ(last, c.lastAfter) << c.now;
    }
}

TEST(TitleRace, ACarInTheWayOfANewOneKeepsItOff) {
    TitleRace race;
    const TitleRace::Car* first = race.AddCar(50, 10);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->line_, 10);
    EXPECT_EQ(first->pos_, 50);
    EXPECT_FALSE(race.AddCar(61, 19)) << "9 lanes and 11 along the road still touch";
    // One more unit along the road, 12 instead of 11, is enough at 9 lanes apart. The next car
    // shows that 10 lanes are enough with no distance along the road.
    EXPECT_TRUE(race.AddCar(62, 19));
    EXPECT_TRUE(race.AddCar(50, 20));
    ASSERT_EQ(race.GetCars().size(), 3u);
    EXPECT_EQ(race.GetCars()[0].speed_, 0) << "a car of the grid stands";
}

}  // namespace
}  // namespace game
