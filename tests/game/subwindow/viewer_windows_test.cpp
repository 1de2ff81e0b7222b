/*
 * Checks three viewer windows: that their pages go round in both directions, that the design
 * remarks show their whole table, and that a missing hint is drawn as an empty board. The windows
 * are made directly and driven through their init and draw hooks or through Update, without being
 * opened on the stack. The hints come from App().hintData_, which each test that needs them fills
 * before the window reads it.
 */
#include <gtest/gtest.h>

#include "framework/app/canvas.h"
#include "game/core/app_data.h"
#include "game/core/records/hint_data.h"
#include "game/core/resources/com.h"
#include "game/screen/drawing_fixture.h"
#include "game/screen/fukidashi.h"
#include "game/subwindow/sub_form.h"
#include "game/subwindow/window_types.h"
#include "support/game_state.h"
#include "support/window_stack.h"

namespace game {
namespace {

class ViewerWindows : public test::GameState, public test::WindowStack {};

TEST_F(ViewerWindows, TheirPagesWrapBothWays) {
    App().hintData_ = {Make<HintData>(), Make<HintData>(), Make<HintData>()};
    struct Case {
        int type;
        int pages;
    };
    // A page count of -1 means that it is only known after init, from the length of the window's
    // text array.
    for (const Case c : {Case{TYPE_LT_002, 3}, {TYPE_LT_003, -1}, {TYPE_LT_004, app::FUKIDASHI_END}}) {
        const auto window = Make<SubForm>(c.type);
        // A window type may have no init hook, so it is tested before it is called.
        if (const auto init = HooksOf(c.type).init) init(*window);
        // The remarks of a car's design are as many as the strings of their table.
        const int pages = c.pages == -1 ? window->textAry_.Length() : c.pages;
        // With a single page every press would stay on page 0 and the wrap could not be seen. With
        // three pages the presses below go 0, 2, 0, 1.
        ASSERT_GT(pages, 1) << c.type;
        const auto press = [&window](int key) {
            Canvas::GetInstance().KeyClick(key);
            Canvas::GetInstance().DecideKeyState();
            Update(*window);
            Canvas::GetInstance().DecideKeyState();
        };
        press(Canvas::KEY_LEFT);
        EXPECT_EQ(window->page_, pages - 1) << c.type;
        press(Canvas::KEY_RIGHT);
        EXPECT_EQ(window->page_, 0) << c.type;
        press(Canvas::KEY_RIGHT);
        EXPECT_EQ(window->page_, 1) << c.type;
    }
}

TEST_F(ViewerWindows, TheDesignRemarksAreEveryLineOfTheirTable) {
    const auto window = Make<SubForm>(TYPE_LT_003);
    HooksOf(TYPE_LT_003).init(*window);
    // Three lines for each of the eighteen phase rows, one for each of the three skill rows.
    ASSERT_EQ(window->textAry_.Length(), 18 * 3 + 3);
    // Index 53 is the last of the 54 phase lines, 54 the first skill line and 56 the last, so the
    // seam and the end of the table are both checked.
    EXPECT_EQ(window->textAry_[53], String("優勝を目指しましょう!!"));
    EXPECT_EQ(window->textAry_[54], String("身に付けたスキルを使って…"));
    EXPECT_EQ(window->textAry_[56], String("匠の技をくらえ!!"));
}

class HintViewer : public test::ScreenKit, public test::WindowStack {};

TEST_F(HintViewer, APageWithoutAHintDrawsAnEmptyBoard) {
    AddStrip(App().resCom_, RESCOM_BOARD, test::ImageOf({"RGB"}), 1);
    const auto window = Make<SubForm>(TYPE_LT_002);
    // Draws the window and returns all 240 x 240 pixels, so two pictures can be compared as a
    // whole.
    const auto screen = [&] {
        test::PaintScreen(false, [&](Graphics& g) { HooksOf(TYPE_LT_002).draw(*window, g); });
        std::vector<uint32_t> pixels;
        for (int y = 0; y < 240; ++y) {
            for (int x = 0; x < 240; ++x)
                pixels.push_back(test::ScreenPixel(x, y));
        }
        return pixels;
    };
    App().hintData_ = {Make<HintData>(), Make<HintData>()};
    // The picture with a blank hint on the first page is the standard. A null hint in the same
    // place must give the same picture; both lists have two entries, so nothing else differs.
    const auto emptyText = screen();
    App().hintData_ = {nullptr, Make<HintData>()};  // A gap in the ids.
    EXPECT_EQ(screen(), emptyText);
}

}  // namespace
}  // namespace game
