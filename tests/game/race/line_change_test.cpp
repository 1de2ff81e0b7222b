// Whether a race car's change of line finds the road clear of the others.
#include <gtest/gtest.h>

#include "game/core/human.h"
#include "game/race/race_car.h"
#include "support/race_harness.h"

namespace game {
namespace {

// A car abreast in the way blocks a change towards its line unless the two run at one speed, where they never close.
TEST(LineChange, ACarAbreastBlocksTheChangeUnlessItRunsAtTheSameSpeed) {
    EXPECT_TRUE(test::PlayNewGame([] {
        test::Race race({});
        ASSERT_TRUE(race.RunToStart());
        Human& car = race.Player();
        Human* other = nullptr;
        for (const Ref<Human>& each : RaceCars()) {
            if (each.Get() == &car) continue;
            if (!other) {
                other = each.Get();
            } else {
                each->destroy_ = true;
            }
        }
        ASSERT_TRUE(other);
        car.tackleCar_ = nullptr;
        car.movingLine_ = 50;
        other->movingLine_ = 80;
        other->movingPosition_ = car.movingPosition_;
        car.rapid_ = 5;
        for (const auto& [speed, clear] : {std::pair{5.0f, true}, {5.5f, false}, {4.5f, false}}) {
            other->rapid_ = speed;
            EXPECT_EQ(car.CheckLineChange(80), clear) << speed;
        }
    }));
}

}  // namespace
}  // namespace game
