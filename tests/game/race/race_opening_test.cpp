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

}  // namespace
}  // namespace game
