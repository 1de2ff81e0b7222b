// The buttons that the collaborations put beside the menus, in the real program at a new team's base.
#include <string>

#include "game/core/app_data.h"
#include "game/core/event_ids.h"
#include "game/core/form_stack.h"
#include "game/mainscreen/scripts.h"
#include "game/subwindow/sub_form.h"
#include "game/subwindow/window_types.h"
#include "support/paths.h"
#include "support/played_window.h"

namespace game {
namespace {

TEST(CollaborationButtons, TheShareButtonTakesATouchOnItsLabel) {
    const std::string shots = test::BuildFolder() + "/shots/share_button_";
    const test::PlayedWindow game{
        .open = [] { app::Push(Make<SubForm>(TYPE_MAIN_MENU)); },
        .script = "until \"Share\"\nwait 20\nshot " + shots + "menu.png\ntap \"Share\"\nwait 30\n",
        .check =
            [] {
                return app::CheckAlreadyEvent(EVENT_SHARE_EXPLAIN) ? std::string()
                                                                   : std::string("sharing was not explained");
            },
    };
    EXPECT_EQ(test::PlayWindow(game), 0);
}

}  // namespace
}  // namespace game
