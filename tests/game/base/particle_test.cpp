#include "game/base/particles.h"

#include "game/base/scene_list.h"
#include "game/core/resources/game.h"
#include "game/core/resources/race.h"
#include "game/core/scene_record.h"
#include "map_fixture.h"

namespace game {
namespace {

class Particles : public MapTest {
protected:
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
        App().objects_.Clear();
        app::ClearZSortObjects();
        app::AddEffectDriftSmoke(0, 0, 0, 0.0f, 0.0f, 0.0f, dir, index);
        app::DrawEffect3D(0, 0, {0, 0, 480, 800});
        ASSERT_EQ(App().gameObjectSize_[app::ZLIST_DYNAMIC], 1) << dir << "," << index;
        EXPECT_EQ(At(App().gameObjects_[app::ZLIST_DYNAMIC], 0)[app::GOBJP_SEB], seb) << dir << "," << index;
    }
}

}  // namespace
}  // namespace game
