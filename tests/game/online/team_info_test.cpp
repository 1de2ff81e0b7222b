// The team's information in the real program: which car model a tap on the page of models picks, and how the history
// lays out its records.
#include <gtest/gtest.h>

#include <string>

#include "game/core/app_data.h"
#include "game/core/form_stack.h"
#include "game/staff/history.h"
#include "game/subwindow/sub_form.h"
#include "game/subwindow/window_types.h"
#include "host/script_probe.h"
#include "support/played_window.h"

namespace game {
namespace {

constexpr int PAGE_MODELS = 1;
constexpr int PAGE_HISTORY = 3;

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

// A record too long for its line is wrapped at the page's font size, in both languages, where it was once shrunk to
// one line in a size of its own; a short one keeps a single line of the same size.
TEST(TeamInfo, TheHistoryWrapsALongRecordAtThePagesSize) {
    for (const char* language : {"ja", "en"}) {
        const test::PlayedWindow game{
            .language = language,
            .open =
                [] {
                    App().history_->Friend(7, "The Very Long Named Racing Team", nullptr);
                    const Ref<SubForm> window = Make<SubForm>(TYPE_TEAMINFO);
                    window->page_ = PAGE_HISTORY;
                    app::Push(window);
                },
            .script = "until \"The Very Long Named Racing Team\"\nwait 10\n",
            .check =
                [] {
                    float friendHeight = 0;
                    float foundedHeight = 0;
                    for (const host::probe::VisibleText& text : host::probe::GetTexts()) {
                        if (text.text.Contains(String("The Very Long Named Racing Team"))) {
                            friendHeight = text.place.height;
                        } else if (text.text.Contains(String("設立")) || text.text.Contains(String("founded"))) {
                            foundedHeight = text.place.height;
                        }
                    }
                    if (foundedHeight > 0 && friendHeight >= 2 * foundedHeight) return std::string();
                    return "the founding is " + std::to_string(foundedHeight) + " high, the long record " +
                           std::to_string(friendHeight);
                },
        };
        EXPECT_EQ(test::PlayWindow(game), 0) << language;
    }
}

}  // namespace
}  // namespace game
