// The owner's window, opened in the real program at a new team's base and photographed into BuildFolder()/shots.
#include <gtest/gtest.h>

#include "game/core/app_data.h"
#include "game/core/form_stack.h"
#include "game/subwindow/sub_form.h"
#include "game/subwindow/window_types.h"
#include "support/paths.h"
#include "support/played_window.h"

namespace game {
namespace {

class OwnerScreens : public testing::TestWithParam<const char*> {};

TEST_P(OwnerScreens, AGaugeBelowFullShowsTheTimeUntilFull) {
    const std::string language = GetParam();
    const std::string shot = test::BuildFolder() + "/shots/owner_info_" + language + ".png";
    const test::PlayedWindow game{
        .language = language,
        .open = [] { app::Push(Make<SubForm>(TYPE_OWNER_INFO)); },
        .script = "wait 40\nshot " + shot + "\nkey escape\nwait 10\n",
    };
    EXPECT_EQ(test::PlayWindow(game), 0);
}

INSTANTIATE_TEST_SUITE_P(Languages, OwnerScreens, testing::Values("en", "ja"));

}  // namespace
}  // namespace game
