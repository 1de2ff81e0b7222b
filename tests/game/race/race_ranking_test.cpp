// The order of the field: finishers by time, the rest by distance, and what passing cars earns.
#include <gtest/gtest.h>

#include "game/core/map.h"
#include "game/race/race_car.h"
#include "support/race_harness.h"

namespace game {
namespace {

TEST(RaceRanking, APlayerWhoPassesThreeCarsInOneStepLearnsFromEachOfThem) {
    EXPECT_TRUE(test::PlayNewGame([] {
        test::Race race({});
        ASSERT_TRUE(race.RunToStart());
        RaceForm& form = race.form;
        const std::vector<Ref<Human>>& cars = RaceCars();
        ASSERT_GE(cars.size(), 6u);
        Human& player = race.Player();
        // The rivals are spread out in list order; the player was fifth and is now ahead of every one of them.
        int rank = 0;
        for (const Ref<Human>& car : cars) {
            car->goalTime_ = -1;
            if (car.Get() == &player) continue;
            car->movingTotalPosition_ = 10'000.0f - 10.0f * static_cast<float>(rank);
            car->rank_ = rank < 4 ? rank : rank + 1;
            rank++;
        }
        player.rank_ = 4;
        player.movingTotalPosition_ = 20'000.0f;
        // A finisher comes first whatever its distance.
        Human& finisher = *cars.back();
        ASSERT_NE(&finisher, &player);
        finisher.goalTime_ = 90'000;
        finisher.movingTotalPosition_ = 0.0f;

        std::vector<Int2> before(player.acquireExpCount_.begin(), player.acquireExpCount_.end());
        race::RankField(form);
        EXPECT_EQ(finisher.rank_, 0);
        EXPECT_EQ(player.rank_, 1);

        int grants = 0;
        for (int index = 0; index < player.acquireExpCount_.Length(); index++) {
            const int passed = player.acquireExpCount_[index][0] - before[index][0];
            grants += passed;
            const Human& racer = *RaceMap().racers_[index];
            // Those that it was behind and now leads: the places from its new one down to its old one.
            EXPECT_EQ(passed, racer.rank_ >= 2 && racer.rank_ <= 4 ? 1 : 0) << index;
        }
        EXPECT_EQ(grants, 3);
    }));
}

// A counter rolls what is pending on only as its round ends: an amount that comes while the last figure is still shown
// waits until the display has run out and the counter starts again.
TEST(RaceRanking, ACounterShowingItsLastFigureLeavesANewAmountUntilItRunsOut) {
    EXPECT_TRUE(test::PlayNewGame([] {
        test::Race race({});
        ASSERT_TRUE(race.RunToStart());
        Human& player = race.Player();
        player.acquireExpFrame_ = 10;
        player.acquireExpAdd_ = 10;
        player.attentionFrame_ = 10;
        player.attentionAdd_ = 10;
        race::RankField(race.form);
        race::CountAttention(player);
        EXPECT_EQ(player.acquireExpFrame_, 11);
        EXPECT_EQ(player.acquireExpAdd_, 10);
        EXPECT_EQ(player.attentionFrame_, 11);
        EXPECT_EQ(player.attentionAdd_, 10);
        // At the end of its round it starts again at once.
        player.acquireExpFrame_ = 4;
        player.attentionFrame_ = 3;
        race::RankField(race.form);
        race::CountAttention(player);
        EXPECT_EQ(player.acquireExpFrame_, 1);
        EXPECT_EQ(player.attentionFrame_, 1);
    }));
}

}  // namespace
}  // namespace game
