// Which side of a menu its pointer stands on, and of the main menu its share button.
#include <gtest/gtest.h>

#include "game/core/app_data.h"
#include "game/core/game_services.h"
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

/// On a screen too short for the share button beneath the main menu's column, the button stands beside the column,
/// its foot level with the column's, so measured by the button's own size.
class MainMenuShare : public ScreenKit, public WindowStack {};

TEST_F(MainMenuShare, OnAShortScreenStandsBesideTheColumnLevelWithItsFoot) {
    AddStrip(App().resCom_, RESCOM_MENU_ROW, ImageOf({"........"}), 1);
    AddStrip(App().resCom_, RESCOM_ICON, ImageOf({std::string(64 * 16, '.')}), 16);
    AddStrip(App().resCom_, RESCOM_NEW, ImageOf({"."}), 1);
    AddStrip(App().resCom_, RESCOM_TOUCH_GUIDE, ImageOf({"...."}), 1);
    ScreenKit::AddSeb(App().resCom_, RESCOM_SHARE_BUTTON, 1, {{{.w = 96, .h = 32}}});
    ScreenKit::AddSeb(App().resCom_, RESCOM_SHARE_BUTTON_BOUNDS, 1, {{{.w = 96, .h = 32}}});
    ScreenKit::AddSeb(App().resCom_, RESCOM_BRISEL_POINT, 1, {{{.w = 18, .h = 18}}});
    App().touchGuide_ = MakeGrid<int>(TGUIDE_END, TGUIDEPARAM_END);
    SaveLong(SAVEL_LAST_SHARE_BONUS_TIME) = app::GetTimeMillis();  // No medals beside its label.
    GameView& view = GameView::GetInstance();
    const float scale = view.GetScaleRatio();
    const Finally restore([&] {
        view.SetScaleRatio(scale);
        view.SetTouchRegistEnable(false);
    });
    view.SetScaleRatio(100);
    view.SetSize(240, 160);
    view.SetTouchRegistEnable(true);
    view.ClearTouchComponent();

    const Ref<SubForm> menu = Make<SubForm>(TYPE_MAIN_MENU, 5, 25);
    for (const int item : {MENU_OFFICE, MENU_INFO, MENU_RANK, MENU_STAFF}) {
        AddMenu(*menu, item);
    }
    menu->frame_ = 3;
    Rect column;
    PaintScreen(false, [&](Graphics& g) {
        WindowStack::HooksOf(TYPE_MAIN_MENU).draw(*menu, g);
        column = GetMenuRect(*menu, g, MENUSTYLE_MAIN);
    });
    const Ref<TouchComponent> share = view.GetComponent(GameView::ID_SHARE_BUTTON, 0);
    ASSERT_TRUE(share);
    // The touch area has a margin around the button's 96 x 32.
    const int marginX = (share->width - 96) / 2;
    const int marginY = (share->height - 32) / 2;
    EXPECT_EQ(share->x + marginX, column.X + column.Width + 3);
    EXPECT_EQ(share->y + share->height - marginY, column.Y + column.Height + 3);
}

}  // namespace
}  // namespace test
