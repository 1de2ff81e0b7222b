// The level-up window, which plays a training's scene, opened in the real program at a new team's base.
#include <string>

#include "game/core/app_data.h"
#include "game/core/form_stack.h"
#include "game/core/records/character.h"
#include "game/staff/group.h"
#include "game/subwindow/sub_form.h"
#include "game/subwindow/window_types.h"
#include "support/paths.h"
#include "support/played_window.h"

namespace game {
namespace {

// The text and the gauge of the level-up last the first 40 ticks of the scene, as a training's do.
TEST(TrainingScreens, ALevelUpsProgressShowsForTheFirst40TicksOfTheScene) {
    const std::string folder = test::BuildFolder() + "/shots/";
    const test::PlayedWindow game{
        .open =
            [] {
                const auto window = Make<SubForm>(TYPE_LEVELUP);
                window->levelUps_ = {Array<int>{App().groups_[0]->GetDriver()->id_, 1}};
                app::Push(window);
            },
        .script = "until \"Levelling up\" 60\nwait 20\nshot " + folder + "level_up_play.png\nwait 24\n" +
                  "gone \"Levelling up\" 2\nuntil \"Up to Lv.\" 120\nshot " + folder + "level_up_result.png\n",
    };
    EXPECT_EQ(test::PlayWindow(game), 0);
}

}  // namespace
}  // namespace game
