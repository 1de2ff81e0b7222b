// The team's information in the real program: which car model a tap on the page of models picks.
#include <gtest/gtest.h>

#include <string>

#include "game/core/form_stack.h"
#include "game/subwindow/sub_form.h"
#include "game/subwindow/window_types.h"
#include "support/played_window.h"

namespace game {
namespace {

constexpr int PAGE_MODELS = 1;

// The cells of a row of models stand side by side, so a tap in the middle of one picks that one and not a neighbour.
TEST(TeamInfo, ATapInTheMiddleOfAModelsCellPicksThatCell) {
    struct Case {
        int x;  ///< The middle of the cell in the window's pixels, on the first row at y 300.
        int cell;
    };
    for (const Case& c : {Case{194, 1}, {290, 2}, {388, 3}}) {
        static Ref<SubForm> window;
        static int expected;
        expected = c.cell;
        const test::PlayedWindow game{
            .open =
                [] {
                    window = Make<SubForm>(TYPE_TEAMINFO);
                    window->page_ = PAGE_MODELS;
                    app::Push(window);
                },
            .script = "wait 30\ntap " + std::to_string(c.x) + " 300\nwait 10\n",
            .check =
                [] {
                    if (window->selects_[0] == 0 && window->selects_[1] == expected) return std::string();
                    return "picked row " + std::to_string(window->selects_[0]) + " cell " +
                           std::to_string(window->selects_[1]) + " for cell " + std::to_string(expected);
                },
        };
        EXPECT_EQ(test::PlayWindow(game), 0) << c.cell;
    }
}

}  // namespace
}  // namespace game
