// The attention that flies from the followed car to the gauge, and from other cars straight to them, and the
// control tower's goal flashes.
#include <gtest/gtest.h>

#include "game/race/audience.h"
#include "game/race/race_car.h"
#include "game/race/race_flow.h"
#include "support/race_harness.h"

namespace game {
namespace {

using test::PlayNewGame;
using test::Race;

Ref<AttentionEffect> Fly(RaceForm& form, const Ref<Human>& car, int frame, int points) {
    const auto effect = Make<AttentionEffect>(car->x_, car->y_, 0.0f, 0.0f, 0.0f, 4.0f);
    effect->Car = car;
    effect->Frame = frame;
    effect->Points = points;
    form.attentionEffects_.Add(effect);
    return effect;
}

TEST(RaceEffects, AttentionReachesTheGaugeOnlyFromTheFollowedCar) {
    EXPECT_TRUE(PlayNewGame([] {
        Race race({});
        ASSERT_TRUE(race.RunToStart());
        RaceForm& form = race.form;
        form.attentionEffects_.Clear();
        const Ref<Human> followed = form.GetFocusCar();
        Ref<Human> other;
        for (const Ref<Human>& car : RaceCars()) {
            if (car != followed && !other) other = car;
        }
        ASSERT_TRUE(other);
        const int otherBefore = other->attention_;
        const int followedBefore = followed->attentionAdd_;

        const Ref<AttentionEffect> waiting = Fly(form, followed, -3, 5);
        const Ref<AttentionEffect> late = Fly(form, followed, 20, 7);
        Fly(form, other, 0, 9);
        race::UpdateAttentionEffects(form);
        // Another car's attention is its own at once.
        EXPECT_EQ(other->attention_, otherBefore + 9);
        EXPECT_EQ(form.attentionEffects_.Size(), 2);
        EXPECT_EQ(waiting->Frame, -2);
        EXPECT_EQ(waiting->Mode, 0);

        for (int step = 0; step < 17 && waiting->Mode == 0; step++) {
            race::UpdateAttentionEffects(form);
        }
        EXPECT_EQ(waiting->Mode, 1);
        EXPECT_EQ(waiting->Frame, 15);
        // The one that began beyond the turn is gone once it passes 29 steps, without its points.
        EXPECT_FALSE(form.attentionEffects_.Contains(late));

        for (int step = 0; step < 200 && form.attentionEffects_.Contains(waiting); step++) {
            race::UpdateAttentionEffects(form);
        }
        EXPECT_FALSE(form.attentionEffects_.Contains(waiting));
        EXPECT_EQ(followed->attentionAdd_, followedBefore + 5);
        EXPECT_EQ(form.attentionUpFrame_, 1);
    }));
}

TEST(RaceEffects, TowerFlashesQueuedTogetherShowOneAfterAnotherForFourteenSteps) {
    EXPECT_TRUE(PlayNewGame([] {
        Race race({});
        RaceForm& form = race.form;
        form.controlTower_.Clear();
        for (int car = 0; car < 3; car++)
            form.controlTower_.Add(Array<int>{0});
        const Array<int> first = form.controlTower_[0];
        const Array<int> second = form.controlTower_[1];

        std::vector<int> sizes;
        for (int step = 0; step < 45; step++) {
            race::UpdateControlTower(form);
            sizes.push_back(form.controlTower_.Size());
        }
        // Each leaves in the step that its count, before the step, was 13: 14 steps shown, the next one starting
        // in the step after.
        EXPECT_EQ(sizes[12], 3);
        EXPECT_EQ(sizes[13], 2);
        EXPECT_EQ(first[0], 14);
        EXPECT_EQ(second[0], 14);
        EXPECT_EQ(sizes[27], 1);
        EXPECT_EQ(sizes[41], 0);
        EXPECT_EQ(sizes[40], 1);
    }));
}

}  // namespace
}  // namespace game
