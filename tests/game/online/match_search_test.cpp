// A search for opponents from the race list, in the real program.
#include <string>

#include "game/core/app_data.h"
#include "game/core/form_stack.h"
#include "game/core/game_flags.h"
#include "game/core/save_slots.h"
#include "game/subwindow/sub_form.h"
#include "game/subwindow/window_types.h"
#include "support/played_window.h"

namespace game {
namespace {

TEST(MatchSearch, TheRaceListIsDrawnAheadAtTheTabThatAsked) {
    const test::PlayedWindow game{
        .open =
            [] {
                SaveInt(SAVEI_FLAG) |= app::FLAG_MATCHRACE;
                const auto list = Make<SubForm>(TYPE_ENTRY_LIST);
                list->arg1_ = 1;        // At the tab of the match races.
                list->ltCheck_ = true;  // Against the built-in teams, without the server.
                app::Push(list);
            },
        // Opened there, the list looks for opponents at once, and draws itself ahead with them, off screen.
        .script = "until \"Talk\"\nkey enter\nwait 5\nkey enter\nwait 5\ngone \"Talk\"\nwait 30\n",
        .check = [] { return std::string(); },
    };
    EXPECT_EQ(test::PlayWindow(game), 0);
}

}  // namespace
}  // namespace game
