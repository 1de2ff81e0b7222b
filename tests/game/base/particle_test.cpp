/*
 * Adds particles through the effect functions, then measures how many updates they live or reads
 * the records that drawing puts into the dynamic scene list. Everything runs on the state shared
 * through App(): the live particles, the pool and the scene list. A test that looks at records
 * empties the scene list before it draws, so that index 0 is the first record of that drawing.
 */
#include "game/base/particles.h"

#include "game/base/actors.h"
#include "game/base/scene_list.h"
#include "game/core/human.h"
#include "game/core/resources/game.h"
#include "game/core/resources/race.h"
#include "game/core/scene_record.h"
#include "map_fixture.h"

namespace game {
namespace {

class Particles : public MapTest {
protected:
    // The cap of 100 turns a particle that never dies into a wrong number instead of an endless
    // loop. An empty list gives 0.
    static int TicksUntilGone() {
        int ticks = 0;
        for (; !App().objects_.IsEmpty() && ticks < 100; ticks++) {
            app::UpdateEffect3D();
        }
        return ticks;
    }
};

TEST_F(Particles, LiveTheirTimeAndShareOneRecord) {
    App().resGame_ = Make<ResourceManager>();
    App().resGame_->seb = Array<Ref<Seb>>(RESGAME_SMOKE + 1, MakeSheet(4, {{0}}));

    app::AddEffectTire(0, 0, 0, 0, 1.0f, 1.0f, 5.0f);
    EXPECT_EQ(TicksUntilGone(), 12);
    app::AddEffectNitroBoost(0, 0, 0, 1.0f, 1.0f, 0.0f, 0);
    EXPECT_EQ(TicksUntilGone(), 6);
    app::AddEffectDriftSmoke(0, 0, 0, 1.0f, 1.0f, 0.0f, 0, 0);
    EXPECT_EQ(TicksUntilGone(), 18);
    app::AddEffectRepair(0, 0, 0, 0, 10);
    EXPECT_EQ(TicksUntilGone(), 10 + 2 * 4);
    // Each effect is waited out before the next is added, so one record serves all four.
    // Overlapping lives would need more.
    EXPECT_EQ(App().objectPool_.Size(), 1);
}

TEST_F(Particles, DriftSmokeFacesItsWheelOnlyAlongTheScreenAxis) {
    // Sideways the smoke leans with the car; up and down the screen it is the wheel's own.
    const struct {
        int dir, index, seb;
    } cases[] = {{0, 1, RESRACE_EFFECT_DRIFT_SMOKE_R},    {2, 0, RESRACE_EFFECT_DRIFT_SMOKE_R},
                 {4, 0, RESRACE_EFFECT_DRIFT_SMOKE_L},    {6, 1, RESRACE_EFFECT_DRIFT_SMOKE_L},
                 {3, 0, RESRACE_EFFECT_DRIFT_SMOKE_R},    {7, 1, RESRACE_EFFECT_DRIFT_SMOKE_L},
                 {3, 2, RESRACE_EFFECT_DRIFT_SMOKE_R + 2}};
    for (const auto& [dir, index, seb] : cases) {
        // Without this the smoke of the previous case would be drawn again and the count below
        // would be 2.
        App().objects_.Clear();
        app::ClearZSortObjects();
        app::AddEffectDriftSmoke(0, 0, 0, 0.0f, 0.0f, 0.0f, dir, index);
        app::DrawEffect3D(0, 0, {0, 0, 480, 800});
        ASSERT_EQ(App().gameObjectSize_[app::ZLIST_DYNAMIC], 1) << dir << "," << index;
        EXPECT_EQ(At(App().gameObjects_[app::ZLIST_DYNAMIC], 0)[app::GOBJP_SEB], seb) << dir << "," << index;
    }
}

TEST_F(Particles, AHealMarkFollowsItsActorAndGoesUnseenOnceTheActorHasLeft) {
    const Ref<Human> patient = app::CreateHuman(Human::TYPE_HUMAN, 4);
    patient->x_ = 120.0f;
    patient->y_ = 200.0f;
    app::AddEffectHeal(4);
    app::AddEffectHeal(5);  // Nobody of that character is on the base.
    app::AddEffectSmoke(10, 20, 0, 0.0f, 0.0f, 0.0f);
    app::ClearZSortObjects();
    app::DrawEffect3D(0, 0, {0, 0, 480, 800});

    ASSERT_EQ(App().gameObjectSize_[app::ZLIST_DYNAMIC], 2);
    const app::SceneRecord& mark = At(App().gameObjects_[app::ZLIST_DYNAMIC], 0);
    // The depth comes from the row just below the actor's y of 200: (200 + 1) * 500.
    EXPECT_EQ((std::array{mark[app::GOBJP_SEB], mark[app::GOBJP_X], mark[app::GOBJP_Y], mark[app::GOBJP_DEPTH]}),
              (std::array{RESGAME_REACTION, 120, 200, 201 * 500}));
    EXPECT_EQ(At(App().gameObjects_[app::ZLIST_DYNAMIC], 1)[app::GOBJP_SEB], RESRACE_EFFECT_BLACKSMOKE);
}

}  // namespace
}  // namespace game
