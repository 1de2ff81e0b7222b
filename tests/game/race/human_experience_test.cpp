// The experience that a player's car earns on the track, and how raw value becomes points.
#include <gtest/gtest.h>

#include "game/core/human.h"
#include "game/core/map.h"
#include "game/core/records/entry_data.h"
#include "game/race/race_car.h"
#include "support/race_harness.h"

namespace game {
namespace {

using ExpType = Human::AcquireExpType;

/// The raw value that one event adds.
int Earned(Human& car, ExpType type, const Array<int>& args = Array<int>(0)) {
    // The car's total carries over from call to call, so each event is measured as a difference.
    const int before = car.acquireExpValue_;
    car.AddAcquireExpValue(type, args);
    return car.acquireExpValue_ - before;
}

// Repeats earn less, longer races less for all but the last spurt, rivals nothing; large values are softened.
TEST(RaceExperience, RepeatsEarnLessAndLongRacesCutAllButTheLastSpurt) {
    EXPECT_TRUE(test::PlayNewGame([] {
        test::Race race({});
        ASSERT_TRUE(race.RunToStart());
        Human& car = race.Player();
        RaceMap().laps_ = 1;

        // The row fits 5 times 0.75 for each earlier hit, cut to a whole number only at the end:
        // 5, 3.75, 2.81, 2.11, 1.58. Cutting at every step would give 5, 3, 2, 1, 0.
        for (const int expected : {5, 3, 2, 2, 1}) {
            EXPECT_EQ(Earned(car, ExpType::HitCar), expected);
            EXPECT_EQ(car.acquireExpHitCarWait_, 200);
        }
        EXPECT_EQ(car.acquireExpHitCarCount_, 5);
        EXPECT_EQ(Earned(car, ExpType::HitObject), 5) << "walls count apart from cars";

        const Array<Ref<Human>>& racers = RaceMap().racers_;
        int rival = 0;
        while (rival < racers.Length() && racers[rival].Get() == &car)
            rival++;
        ASSERT_LT(rival, racers.Length());
        // An overtake names the rival by its index in racers_, and repeats are counted per rival.
        // A first gain of 5 would be followed by 2 and 1.
        const int first = Earned(car, ExpType::Overtake, {rival});
        EXPECT_GE(first, 5);
        EXPECT_EQ(Earned(car, ExpType::Overtake, {rival}), first / 2);
        EXPECT_EQ(Earned(car, ExpType::Overtake, {rival}), first / 4);
        EXPECT_EQ(car.acquireExpCount_[rival][0], 3);

        RaceMap().laps_ = 3;
        // Clears the wall hit made above, so that only the three laps lower the next gain: 5 to 3,
        // then 3 to 2.
        car.acquireExpHitObjCount_ = 0;
        EXPECT_EQ(Earned(car, ExpType::HitObject), 5 * 75 / 100 * 75 / 100);
        EXPECT_EQ(Earned(car, ExpType::LastSpurt), EntryData::GetRankExpRatio(car.rank_) / 2);

        Human& other = *racers[rival];
        EXPECT_EQ(Earned(other, ExpType::HitCar), 0) << "a rival car never earns";

        const int whole = car.GetAcquireExpFromValue(100, nullptr);
        ASSERT_GT(whole, 0);
        // Up to 100 counts in full, the next 200 by half and the 400 after that by a quarter: 700
        // gives 100 + 100 + 100.
        for (const auto& [ratio, softened] : {std::pair{100, 100}, {150, 125}, {300, 200}, {700, 300}}) {
            EXPECT_EQ(car.GetAcquireExpFromValue(ratio, nullptr), softened * whole / 100) << ratio;
        }
    }));
}

}  // namespace
}  // namespace game
