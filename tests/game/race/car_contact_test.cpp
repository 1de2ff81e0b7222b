// Contact between race cars: how the velocities are exchanged, and which cars take part.
#include <gtest/gtest.h>

#include "game/core/car.h"
#include "game/core/human.h"
#include "game/core/records/skill_script.h"
#include "game/race/race_car.h"
#include "support/race_harness.h"

namespace game {
namespace {

/// Two rival cars of equal tackle strength, alone on the road and already touching, with given velocities.
struct Pair {
    // The pointers are borrowed from the references in RaceCars(), so a Pair must not be used
    // after its race.
    Human* a = nullptr;
    Human* b = nullptr;

    // Clears what an earlier contact left behind, such as exVX_ and blow_, so each call starts a
    // fresh case. Both cars end at y 100, with a at x 100 and b at x 105.
    void Place(float avx, float avy, float bvx, float bvy) const {
        for (Human* car : {a, b}) {
            car->x_ = 100;
            car->y_ = 100;
            car->h_ = 0;
            car->jump_ = 0;
            car->blow_ = 0;
            car->exVX_ = 0;
            car->exVY_ = 0;
            car->tackleCar_ = nullptr;
        }
        b->x_ += 5;
        a->vx_ = avx;
        a->vy_ = avy;
        b->vx_ = bvx;
        b->vy_ = bvy;
    }
};

// The first eligible rival becomes a, and the next with the same Tackle value becomes b; the
// player and the rivals left over are marked destroyed to keep them out of the contact. If no
// value matches, b stays null, so callers must check the pair.
Pair TakeTwoRivals(Human& player) {
    Pair pair;
    player.destroy_ = true;
    for (const Ref<Human>& each : RaceCars()) {
        if (each.Get() == &player || each->IsRocketHeadButt()) continue;
        if (!pair.a) {
            pair.a = each.Get();
        } else if (!pair.b && each->GetSkillValue(SkillScript::Tackle) == pair.a->GetSkillValue(SkillScript::Tackle)) {
            pair.b = each.Get();
        } else {
            each->destroy_ = true;
        }
    }
    return pair;
}

TEST(CarContact, EqualCarsThatAlreadyTouchExchangeTheirVelocitiesButAThrownCarIsNotHit) {
    EXPECT_TRUE(test::PlayNewGame([] {
        test::Race race({});
        ASSERT_TRUE(race.RunToStart());
        const Pair pair = TakeTwoRivals(race.Player());
        ASSERT_TRUE(pair.a && pair.b);
        Human& a = *pair.a;
        Human& b = *pair.b;

        pair.Place(2, 0, -1, 1);
        EXPECT_EQ(a.GetImpact(b), -1) << "cars that overlap before the step cannot be told apart";
        const int durability = b.car_ ? b.car_->durability_ : 0;
        a.CollisionCar(1);
        EXPECT_FLOAT_EQ(a.vx_, -1);
        EXPECT_FLOAT_EQ(a.vy_, 1);
        EXPECT_FLOAT_EQ(b.vx_, 2);
        EXPECT_FLOAT_EQ(b.vy_, 0);
        // The change in a's velocity is kept as well: from 2 to -1 is -3.
        EXPECT_FLOAT_EQ(a.exVX_, -3);
        if (b.car_) {
            EXPECT_EQ(b.car_->durability_, durability) << "rivals take no damage from each other";
        }

        pair.Place(2, 0, -1, 1);
        // Set after Place, which resets blow_ to 0. It is the only difference from the case above,
        // so the unchanged velocities are due to it.
        b.blow_ = 1;
        a.CollisionCar(1);
        EXPECT_FLOAT_EQ(a.vx_, 2) << "a car that is being thrown is no one's hit";
        EXPECT_FLOAT_EQ(b.vx_, -1);
    }));
}

}  // namespace
}  // namespace game
