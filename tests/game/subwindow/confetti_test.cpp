// The confetti of the celebration windows.
#include <gtest/gtest.h>

#include <map>

#include "game/core/app_data.h"
#include "game/core/resources/game.h"
#include "game/screen/drawing_fixture.h"
#include "game/screen/game_view.h"
#include "game/subwindow/sub_form.h"
#include "game/subwindow/window_types.h"
#include "support/window_stack.h"

namespace test {
namespace {

using namespace game;

/// The window stack brings the idle application that the game view asks for its scale.
class Confetti : public ScreenKit, public WindowStack {
protected:
    Confetti() { GameView::GetInstance().SetSize(240, 240); }
};

TEST_F(Confetti, ABurstThinsOutUpwardsAndFallsOutOfTheBox) {
    const Ref<SubForm> form = Make<SubForm>(TYPE_FAME_EVENT);
    SubForm& window = *form;
    window.CreateConfetti();
    // Each row lies six pixels above the last, scattered by up to three: the rows do not overlap.
    std::map<int, std::vector<int>> rows;
    for (const Array<int>& piece : window.confetti_) {
        rows[(-12 - piece[1]) / 6].push_back(piece[0]);
        EXPECT_TRUE(piece[2] >= 0 && piece[2] < 9 && piece[3] >= 0 && piece[3] < 20);
    }
    ASSERT_EQ(rows.size(), 23u);
    EXPECT_EQ(rows[0].size(), 58u) << "every fourth pixel from 10 to 238";
    EXPECT_GE(*std::ranges::min_element(rows[0]), 7);
    EXPECT_LE(*std::ranges::max_element(rows[0]), 240);
    ASSERT_EQ(rows[22].size(), 4u) << "70 apart";
    EXPECT_NEAR(rows[22][1] - rows[22][0], 70, 5);

    int updates = 0;
    for (; !window.confetti_.IsEmpty(); updates++) {
        ASSERT_LT(updates, 1000);
        window.UpdateConfetti();
    }
    // The highest pieces start about 150 above the top and fall one or two a step, slower at the sway's turns.
    EXPECT_GT(updates, 100);
}

TEST_F(Confetti, IsClippedToItsBox) {
    AddStrip(App().resGame_, RESGAME_CONFETTI, ImageOf({"RB"}), 1);
    const Ref<SubForm> form = Make<SubForm>(TYPE_FAME_EVENT);
    SubForm& window = *form;
    // Drawn 20 to the left of their x: one inside the box, one beyond it.
    window.confetti_ = {Array<int>{22, 1, 0, 0}, Array<int>{26, 1, 1, 0}};
    ExpectArt([&](Graphics& g) { window.DrawConffetti(g, 0, 0, 4, 4); }, {"........", "..R.....", "........"});
}

}  // namespace
}  // namespace test
