// The window that sets friends' orbs into the bonus slots, played in the real program.
#include <gtest/gtest.h>

#include "game/core/app_data.h"
#include "game/core/data_lists.h"
#include "game/core/form_stack.h"
#include "game/core/records/aub_bonus_data.h"
#include "game/core/save_slots.h"
#include "game/subwindow/sub_form.h"
#include "game/subwindow/window_types.h"
#include "support/paths.h"
#include "support/played_window.h"

namespace game {
namespace {

TEST(OrbWindow, ATouchSetsOrClearsASlotAndTheConfirmKeyAloneChangesNone) {
    const std::string shot = test::BuildFolder() + "/shots/orb_edit_";
    const test::PlayedWindow game{
        .open =
            [] {
                for (int kind = 0; kind < AUB_END; kind++)
                    SaveInt(SAVEI_AUB_SPHERE + kind) = 10;
                app::Push(Make<SubForm>(TYPE_FRIENDAUB_EDIT));
            },
        // The explanation that the window opens with is read to its end first.
        .script =
            "wait 20\nkey enter\nwait 10\nkey enter\nwait 10\nkey enter\nwait 10\nkey enter\nwait 10\n"
            "until \"Touch a socket\"\nwait 10\ntap 68 299\nwait 10\nshot " +
            shot +
            "set.png\nuntil \"Speed + 0.8%\" 1\nkey enter\nwait 10\nuntil \"Speed + 0.8%\" 2\ntap 68 299\nuntil "
            "\"Speed + 0.0%\" 10\nkey escape\nwait 10\n",
    };
    EXPECT_EQ(test::PlayWindow(game), 0);
}

}  // namespace
}  // namespace game
