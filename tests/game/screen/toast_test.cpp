// The short messages that float up from the middle of the game view.
#include "game/screen/toast.h"

#include <gtest/gtest.h>

#include "drawing_fixture.h"
#include "game/screen/game_view.h"
#include "game/subwindow/sub_form.h"
#include "runtime/clock.h"
#include "support/window_stack.h"

namespace test {
namespace {

using namespace game;

// The messages are static and outlive a test, so they are cleared on both sides of each case.
class Toasts : public ScreenKit, public WindowStack {
protected:
    Toasts() {
        GameView::GetInstance().SetSize(240, 240);
        Toast::Clear();
    }
    ~Toasts() override { Toast::Clear(); }

    /// The rows, from the top, at which some red of the messages shows.
    static std::vector<int> RedTops() {
        PaintScreen(false, [](Graphics& g) { Toast::Draw(g); });
        std::vector<int> tops;
        bool inside = false;
        for (int y = 0; y < 240; y++) {
            bool red = false;
            for (int x = 0; x < 240 && !red; x++) {
                const uint32_t pixel = ScreenPixel(x, y);
                // Only nearly pure red counts, so a message that has faded into its background
                // would go unseen.
                red = (pixel >> 16 & 0xFF) > 200 && (pixel >> 8 & 0xFF) < 80 && (pixel & 0xFF) < 80;
            }
            // Only the first row of a red run is noted. Messages that touch or overlap therefore
            // count as one.
            if (red && !inside) tops.push_back(y);
            inside = red;
        }
        return tops;
    }
};

TEST_F(Toasts, AMessageRisesTenPixelsASecondAndGoesAfterTwoSeconds) {
    Toast::Add("■");
    const std::vector<int> fresh = RedTops();
    ASSERT_EQ(fresh.size(), 1u) << "a message is drawn in red";
    Clock::Advance(1000);
    Toast::Add("■");
    const std::vector<int> both = RedTops();
    ASSERT_EQ(both.size(), 2u);
    EXPECT_EQ(both[0], fresh[0] - 10) << "the older one stands higher";
    EXPECT_EQ(both[1], fresh[0]);
    Clock::Advance(500);
    const std::vector<int> fading = RedTops();
    ASSERT_EQ(fading.size(), 2u) << "at one and a half seconds it is still whole";
    EXPECT_EQ(fading, (std::vector{fresh[0] - 15, fresh[0] - 5}));
    // This makes 2001 milliseconds for the older message, just past its two seconds, and 1001 for
    // the younger, which has risen by 10.
    Clock::Advance(501);
    EXPECT_EQ(RedTops(), (std::vector{fresh[0] - 10})) << "only the younger one is left";
}

TEST_F(Toasts, AMessageOfAFormLastsOnlyWhileThatFormIsOnTop) {
    const Ref<SubForm> window = Make<SubForm>(0);
    Toast::Add("■");
    // Put in directly, past Add, so that the message can be tied to a window that was never opened
    // and so is not on top.
    Toast::messages_.emplace_back("■", Toast::COLOR_RED);
    Toast::messages_.back().Form = window;
    EXPECT_EQ(RedTops().size(), 1u) << "a form that is not on top takes its message with it";
    // Both messages are equally old and would cover the same rows, so the picture alone cannot
    // tell one from two. The count can, but only after the drawing above, which is what drops the
    // message.
    EXPECT_EQ(Toast::messages_.size(), 1u);
}

}  // namespace
}  // namespace test
