// The marks of the base's scene, drawn over tiny pictures.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/base/scene_painters.h"
#include "game/core/app_data.h"
#include "game/core/resources/game.h"
#include "game/screen/drawing_fixture.h"

namespace test {
namespace {

using namespace game;

class WorkBar : public ScreenKit {
protected:
    static constexpr int BAR = 200;
    static constexpr int WIDTH = 40;

    WorkBar() {
        AddSeb(App().resGame_, RESGAME_BAR_FRAME, 1, {{{.frame = 0, .tex = -1}}});
        AddStrip(App().resGame_, BAR, ImageOf(Block(WIDTH, 2, 'B')), WIDTH);
    }

    /// The bar's row as it comes out at the progress `perMille`.
    static std::string Row(int perMille) {
        PaintScreen(false, [&](Graphics& g) {
            app::PaintWorkBar(g, {.type = app::GOBJTYPE_BAR, .id = perMille, .seb = BAR, .x = 10, .y = 10});
        });
        return ScreenArt(10 + WIDTH + 20, 11)[10].substr(10);
    }
};

// A car repaired to a little above its durability shows the bar full, not longer than its frame.
TEST_F(WorkBar, TheBarIsCutToTheProgressAndNeverStretched) {
    const std::string full = std::string(WIDTH, 'B') + std::string(20, '.');
    EXPECT_EQ(Row(500), std::string(WIDTH / 2, 'B') + std::string(WIDTH / 2 + 20, '.'));
    EXPECT_EQ(Row(1000), full);
    EXPECT_EQ(Row(1200), full);
}

}  // namespace
}  // namespace test
