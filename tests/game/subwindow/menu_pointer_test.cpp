// Which side of its chosen row a menu's pointer stands on.
#include <gtest/gtest.h>

#include "game/core/app_data.h"
#include "game/core/resources/com.h"
#include "game/screen/drawing_fixture.h"
#include "game/screen/game_view.h"
#include "game/staff/touch_guides.h"
#include "game/subwindow/menu_frame.h"
#include "game/subwindow/menus.h"
#include "game/subwindow/sub_form.h"
#include "game/subwindow/window_types.h"
#include "support/window_stack.h"

namespace test {
namespace {

using namespace game;

class MenuPointer : public ScreenKit, public WindowStack {
protected:
    MenuPointer() : WindowStack({TYPE_SYSTEM_MENU}) { GameView::GetInstance().SetSize(240, 240); }
};

/// A column is placed from the window's origin and kept on the screen; its pointer goes to the side of the screen
/// that has room, so a column pushed against the right edge is pointed at from the left.
TEST_F(MenuPointer, StandsOnTheSideOfTheScreenThatHasRoom) {
    AddStrip(App().resCom_, RESCOM_FINGER_L, ImageOf({"R"}), 1);
    AddStrip(App().resCom_, RESCOM_FINGER_R, ImageOf({"G"}), 1);
    AddStrip(App().resCom_, RESCOM_MENU_ROW, ImageOf({"........"}), 1);
    App().touchGuide_ = MakeGrid<int>(TGUIDE_END, TGUIDEPARAM_END);
    const Ref<SubForm> menu = Make<SubForm>(TYPE_SYSTEM_MENU);
    AddMenu(*menu, MENU_SAVE);
    AddMenu(*menu, MENU_CONFIG);
    Open(menu);
    menu->frame_ = 3;
    menu->select_ = 0;

    const auto pointers = [&](float originX) {
        PaintScreen(false, [&](Graphics& g) {
            g.SetOrigin(originX, 40);
            DrawMenu(*menu, g, MENUSTYLE_PLAIN);
        });
        std::pair<int, int> found{-1, -1};  // The screen x of the right- and of the left-pointing one.
        for (int x = 0; x < 240; x++) {
            for (int y = 0; y < 240; y++) {
                if (ScreenPixel(x, y) == 0xFFFF0000u) found.first = x;
                if (ScreenPixel(x, y) == 0xFF00FF00u) found.second = x;
            }
        }
        return found;
    };
    EXPECT_EQ(pointers(20), std::make_pair(20 + 80 + 2, -1)) << "a column on the left is pointed at from its right";
    EXPECT_EQ(pointers(200), std::make_pair(-1, 160 - 2)) << "one against the right edge, from its left";
}

}  // namespace
}  // namespace test
