// What contact costs a race car: damage in thousandths of a durability point, and in the end the wreck.
#include <gtest/gtest.h>

#include "game/core/car.h"
#include "game/core/human.h"
#include "game/race/race_car.h"
#include "game/screen/race_form.h"
#include "support/race_harness.h"

namespace game {
namespace {

// Both tests run a race to its start, set the wear fields by hand and call the contact methods
// directly, so each check sees the effect of one call. The first follows damage_ through ApplyWear
// into the body's durability_ and on to the wreck, which restartMode_ can hold back. The second
// follows DamageCar and DamageWall into damage_ and the sound counter hitSeFrame_.
TEST(CarDamage, WholeThousandsCostDurabilityAndNoCarIsWreckedWhileItIsPutBack) {
    EXPECT_TRUE(test::PlayNewGame([] {
        test::Race race({});
        ASSERT_TRUE(race.RunToStart());
        Human& car = race.Player();
        Car& body = *car.car_;
        body.durability_ = 10;
        car.damage_ = 2500;
        // 2500 holds two whole thousands, so durability falls from 10 to 8 and the remaining 500
        // waits for later damage.
        EXPECT_FALSE(car.ApplyWear());
        EXPECT_EQ(body.durability_, 8);
        EXPECT_FLOAT_EQ(car.damage_, 500);

        for (const int restart : {RaceForm::RESTARTMODE_IN, RaceForm::RESTARTMODE_RUN}) {
            race.form.restartMode_ = restart;
            body.durability_ = 1;
            car.damage_ = 1000;
            EXPECT_FALSE(car.ApplyWear()) << restart;
            EXPECT_EQ(body.durability_, 0) << restart;
            EXPECT_FALSE(car.destroy_) << restart;
        }
        race.form.restartMode_ = RaceForm::RESTARTMODE_NONE;
        // Durability is still 0 from the loop, so with the restart mode cleared the next whole
        // thousand wrecks the car.
        car.damage_ = 1000;
        EXPECT_TRUE(car.ApplyWear());
        EXPECT_TRUE(car.destroy_);
        EXPECT_EQ(body.state_, Car::STATE_DESTROY);
        EXPECT_EQ(car.goalFrame_, 100);
        EXPECT_EQ(car.changeLine_, -1);
    }));
}

TEST(CarDamage, OnlyThePlayersCarsAreHurtAndTheHitSoundWaitsItsTurn) {
    EXPECT_TRUE(test::PlayNewGame([] {
        test::Race race({});
        ASSERT_TRUE(race.RunToStart());
        Human& car = race.Player();
        car.damage_ = 0;
        car.hitSeFrame_ = 0;
        car.DamageCar(1.0f);
        EXPECT_GT(car.damage_, 0);
        EXPECT_EQ(car.hitSeFrame_, 1);

        const float hurt = car.damage_;
        car.hitSeFrame_ = 5;
        car.DamageCar(1.0f);
        EXPECT_GT(car.damage_, hurt);
        EXPECT_EQ(car.hitSeFrame_, 5) << "the sound waits until its counter has run out";

        const float before = car.damage_;
        // Neither 4 to 4 nor 3 to 4 is a loss of speed, so both calls must leave the damage alone.
        car.DamageWall(4, 4);
        car.DamageWall(3, 4);
        EXPECT_FLOAT_EQ(car.damage_, before) << "a wall that costs no speed costs nothing";

        for (const Ref<Human>& other : RaceCars()) {
            if (IsPlayers(*other)) continue;
            other->damage_ = 0;
            other->hitSeFrame_ = 0;
            other->DamageCar(1.0f);
            // From 10 to 0 is a real loss of speed, so zero damage here comes from the car not
            // being the player's.
            other->DamageWall(10, 0);
            EXPECT_FLOAT_EQ(other->damage_, 0);
            EXPECT_EQ(other->hitSeFrame_, 0);
        }
    }));
}

}  // namespace
}  // namespace game
