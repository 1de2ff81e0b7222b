// Bullets in flight: which car they strike, which they pass by, and where they end.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "game/core/human.h"
#include "game/race/race_car.h"
#include "game/race/race_flow.h"
#include "game/screen/race_form.h"
#include "support/race_harness.h"

namespace game {
namespace {

using test::PlayNewGame;
using test::Race;

/// Direction 0 heads at 45 degrees on a grid twice as wide as high.
const Vec2 HEADING = Vec2(2 * std::sin(std::numbers::pi_v<float> / 4), -std::cos(std::numbers::pi_v<float> / 4)).Unit();

Ref<RaceForm::Bullet> Shoot(RaceForm& form, int team, Vec2 from, float h, int frame) {
    form.ShotBullet(team, from.x, from.y, h, 0, 10);
    const Ref<RaceForm::Bullet> bullet = form.bulltes_.LastElement();
    bullet->frame_ = frame;
    return bullet;
}

struct Target {
    const char* name;
    float behind;  ///< how far before the car the bullet starts
    int frame;     ///< steps the bullet has flown
    bool sameTeam;
    bool blownAlready;
    float above;  ///< the bullet's height over the car's
    bool struck;
};

// A bullet strikes a rival's car on its way, also one just behind the muzzle on its first step, and passes by a car
// of the shooter's team, one already blown away, and one out of its height.
TEST(RaceBullets, ABulletStrikesOnlyARivalWithinItsReach) {
    EXPECT_TRUE(PlayNewGame([] {
        Race race({});
        ASSERT_TRUE(race.RunToStart());
        RaceForm& form = race.form;
        const Ref<Human> car = RaceCars().back();
        constexpr Target TARGETS[] = {
            {"ahead", 6, 5, false, false, 4, true},
            {"behind the muzzle on the first step", -15, 0, false, false, 4, true},
            {"behind the muzzle later", -15, 5, false, false, 4, false},
            {"own team", 6, 5, true, false, 4, false},
            {"blown away", 6, 5, false, true, 4, false},
            {"at the top of its height", 6, 5, false, false, 18, true},
            {"over it", 6, 5, false, false, 19, false},
            {"under it", 6, 5, false, false, -1, false},
        };
        for (const Target& target : TARGETS) {
            SCOPED_TRACE(target.name);
            form.bulltes_.Clear();
            for (const Ref<Human>& other : RaceCars())
                other->blow_ = other == car ? 0 : 1;
            if (target.blownAlready) car->blow_ = 5;
            car->rapid_ = 20;
            const Vec2 at = GetPosition(*car);
            const int team = target.sameTeam ? car->team_ : car->team_ + 1;
            const Ref<RaceForm::Bullet> bullet =
                Shoot(form, team, at - HEADING * target.behind, car->h_ + target.above, target.frame);

            race::FlyBullets(form);

            EXPECT_EQ(car->blow_ == 1, target.struck);
            EXPECT_FLOAT_EQ(car->rapid_, target.struck ? 2 : 20);
            if (target.struck) {
                EXPECT_TRUE(form.bulltes_.IsEmpty());
                EXPECT_EQ(car->blowTime_, 20);
                // It ends beside the car, on its own line of flight.
                EXPECT_NEAR(bullet->x_, at.x, 0.01);
                EXPECT_NEAR(bullet->y_, at.y, 0.01);
            }
        }
    }));
}

}  // namespace
}  // namespace game
