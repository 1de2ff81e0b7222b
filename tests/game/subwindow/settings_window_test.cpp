// The settings window, updated by hand.
#include <gtest/gtest.h>

#include "framework/app/canvas.h"
#include "game/core/app_data.h"
#include "game/core/save_slots.h"
#include "game/subwindow/sub_form.h"
#include "game/subwindow/window_types.h"
#include "support/game_state.h"
#include "support/window_stack.h"

namespace game {
namespace {

class SettingsWindow : public test::GameState, public test::WindowStack {
protected:
    void Press(SubForm& window, int key) {
        Canvas::GetInstance().KeyClick(key);
        Canvas::GetInstance().DecideKeyState();
        Update(window);
        Canvas::GetInstance().DecideKeyState();
    }
};

TEST_F(SettingsWindow, TheArrowsStepAVolumeRoundAndASwitchBackAndForth) {
    const auto window = Make<SubForm>(TYPE_CONFIG);
    SysSaveInt(SYSSAVEI_BGM_LEVEL) = 5;
    Press(*window, Canvas::KEY_DOWN);
    ASSERT_EQ(window->select_, 1);
    Press(*window, Canvas::KEY_RIGHT);
    EXPECT_EQ(SysSaveInt(SYSSAVEI_BGM_LEVEL), 0) << "from the loudest to silence";
    Press(*window, Canvas::KEY_LEFT);
    EXPECT_EQ(SysSaveInt(SYSSAVEI_BGM_LEVEL), 5);

    Press(*window, Canvas::KEY_UP);
    Press(*window, Canvas::KEY_UP);
    ASSERT_EQ(window->select_, 3) << "round to the last";
    SysSaveInt(SYSSAVEI_VIBRATION) = 1;
    Press(*window, Canvas::KEY_RIGHT);
    EXPECT_EQ(SysSaveInt(SYSSAVEI_VIBRATION), 0);
    Press(*window, Canvas::KEY_RIGHT);
    EXPECT_EQ(SysSaveInt(SYSSAVEI_VIBRATION), 1);
}

}  // namespace
}  // namespace game
