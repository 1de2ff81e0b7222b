#include "game/base/particles.h"

#include "game/core/resources/game.h"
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

}  // namespace
}  // namespace game
