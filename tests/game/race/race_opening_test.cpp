// The presentation between the set-up of a race and its start.
#include <gtest/gtest.h>

#include "game/core/app_data.h"
#include "game/race/race_flow.h"
#include "game/screen/race_form.h"
#include "support/race_harness.h"

namespace game {
namespace {

TEST(RaceOpening, APanTowardsAPointBeyondTheMapEndsWhereTheEdgeStopsIt) {
    EXPECT_TRUE(test::PlayNewGame([] {
        const test::Race race({});
        RaceForm& form = race.form;
        constexpr int FAR_AWAY = 1'000'000;
        form.mode_ = RaceForm::MODE_PRE_CAMERA;
        form.modeFrame_ = 0;
        form.camParam_[1] = {FAR_AWAY, FAR_AWAY};
        int steps = 0;
        while (form.mode_ == RaceForm::MODE_PRE_CAMERA && steps < 100'000) {
            race::StepOpeningPan(form);
            steps++;
        }
        EXPECT_NE(form.mode_, RaceForm::MODE_PRE_CAMERA) << "still panning after " << steps << " steps";
    }));
}

/// A race that starts again because a car is stuck goes on, in the same sub-step, with the first step of its opening.
TEST(RaceOpening, ARestartedRaceBeginsItsOpeningInTheStepThatRestartsIt) {
    EXPECT_TRUE(test::PlayNewGame([] {
        test::Race race({});
        RaceForm& form = race.form;
        ASSERT_TRUE(race.RunToStart());
        ASSERT_TRUE(race.RunUntil([&] {
            race.Player().irregularCount_ = 40;  // held against a wall
            race.Player().irregularWait_ = 4;
            return form.state_ == RaceForm::STATE_PRELIMINARY;
        }));
        EXPECT_EQ(form.mode_, RaceForm::MODE_PRE_CAMERA);
        EXPECT_GE(form.modeFrame_, 1);
    }));
}

}  // namespace
}  // namespace game
