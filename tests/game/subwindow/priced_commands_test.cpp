// The commands priced in medals or research points: how wide their frame is for the price they show.
#include <gtest/gtest.h>

#include "game/core/app_data.h"
#include "game/core/resources/com.h"
#include "game/screen/drawing_fixture.h"
#include "game/subwindow/sub_form.h"
#include "game/subwindow/window_drawing.h"
#include "game/subwindow/window_types.h"
#include "support/gl_test.h"

namespace test {
namespace {

using namespace game;

class PricedCommands : public ScreenKit {
protected:
    PricedCommands() {
        // Digits 5 pixels wide, and one-pixel icons.
        for (const int digits : {RESCOM_NUM_MEDAL, RESCOM_NUM_POINT, RESCOM_NUM30}) {
            AddStrip(App().resCom_, digits, ImageOf({std::string(5 * 10, 'R')}), 5);
        }
        AddStrip(App().resCom_, RESCOM_MEDAL, ImageOf({"GG"}), 1);
        AddStrip(App().resCom_, RESCOM_RESEARCH_DATA, ImageOf({"G"}), 1);
    }

    static int FrameWidth(bool medal, int price) {
        SubForm form(TYPE_DIALOG);
        int width = -1;
        PaintScreen(false, [&](Graphics& g) {
            const Rect frame = medal ? DrawCommandMedal(form, g, 120, 100, price, "", 0, 0, true)
                                     : DrawCommandPoint(form, g, 120, 100, price, "", 0, 0, true);
            width = frame.Width;
        });
        return width;
    }
};

// The room for the price counts its digits, not its sign: the icon and its gap (17 for a medal, 21 for points) and
// 5 pixels a digit.
TEST_F(PricedCommands, TheFrameHoldsTheDigitsOfThePriceWhateverItsSign) {
    const struct {
        bool medal;
        int price;
        int width;
    } cases[] = {
        {true, 0, 17 + 5},  {true, 45, 17 + 10},  {true, -45, 17 + 10},  {true, 100, 17 + 15},
        {false, 0, 21 + 5}, {false, 45, 21 + 10}, {false, -45, 21 + 10},
    };
    for (const auto& [medal, price, width] : cases) {
        EXPECT_EQ(FrameWidth(medal, price), width) << (medal ? "medals " : "points ") << price;
    }
}

}  // namespace
}  // namespace test
