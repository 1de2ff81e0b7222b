// The nitro boost of a shooter, whose ignition fires its guns.
#include <gtest/gtest.h>

#include <cmath>

#include "game/core/app_data.h"
#include "game/core/car.h"
#include "game/core/human.h"
#include "game/core/records/car_data.h"
#include "game/screen/race_form.h"
#include "support/race_harness.h"

namespace game {
namespace {

/// The shots that one full ignition of the player's car fires, standing still.
int FireFromAStandstill(test::Race& race) {
    Human& car = race.Player();
    race.form.bulltes_.Clear();
    car.car_->nitro_ = car.car_->GetNitroTankCapacity();
    car.NitroBoost(true);
    for (int frame = 0; frame < 12; frame++) {
        car.oldVX_ = car.oldVY_ = 0;
        car.NitroUpdate();
    }
    car.NitroBoost(false);
    return race.form.bulltes_.Size();
}

// A shooter at a standstill fires shots at the guns' own speed, and a body drawn without its guns fires none.
TEST(Nitro, AShooterFiresFiniteShotsAtAStandstillAndNoneWithoutGuns) {
    EXPECT_TRUE(test::PlayNewGame([] {
        test::Race race({});
        ASSERT_TRUE(race.RunToStart());
        const int plainBody = race.Player().car_->GetData()->sebId_;
        race.Player().car_->base_ = CarData::ID_SHOOTER;

        ASSERT_EQ(FireFromAStandstill(race), 2);
        for (const Ref<RaceForm::Bullet>& bullet : race.form.bulltes_) {
            EXPECT_TRUE(std::isfinite(bullet->speed_));
            EXPECT_FLOAT_EQ(bullet->speed_, 10.0f);
        }

        App().carData_[CarData::ID_SHOOTER]->sebId_ = plainBody;
        EXPECT_EQ(FireFromAStandstill(race), 0);
    }));
}

}  // namespace
}  // namespace game
