// Tools used from the warehouse, in the real program at a new team's base.
#include <string>

#include "game/core/app_data.h"
#include "game/core/form_stack.h"
#include "game/core/records/item_data.h"
#include "game/staff/group.h"
#include "game/subwindow/sub_form.h"
#include "support/paths.h"
#include "support/played_window.h"

namespace game {
namespace {

/// Restores half of a driver's energy.
constexpr int ENERGY_DRINK = 160;

// Each crew of the base loses its driver before the warehouse opens, so the drink has nobody to
// work on. The script taps the tool, waits for the refusal, closes it with enter and waits until
// the list shows the drink again.
TEST(StoreTools, ADriversToolWithNoDriverSaysSoAndKeepsTheTool) {
    const std::string shots = test::BuildFolder() + "/shots/store_no_driver_";
    const test::PlayedWindow game{
        .open =
            [] {
                // Slots without a crew are null and are passed over.
                for (const Ref<Group>& crew : App().groups_) {
                    if (crew) crew->driver_ = -1;
                }
                App().itemData_[ENERGY_DRINK]->AddStock(1);
                app::Push(Make<SubForm>(TYPE_STORE));
            },
        .script = "wait 30\ntap 316 211\nuntil \"There is no driver.\"\nwait 20\nshot " + shots +
                  "message.png\n"
                  "key enter\ngone \"There is no driver.\"\nuntil \"Energy Drink\"\n",
        .check =
            [] {
                // One drink was added and one must be left, which also needs a base that holds
                // none of its own.
                if (App().itemData_[ENERGY_DRINK]->GetStock() != 1) return std::string("the drink was used up");
                return app::IsTopForm(TYPE_STORE) ? std::string() : std::string("the warehouse is not on top");
            },
    };
    EXPECT_EQ(test::PlayWindow(game), 0);
}

}  // namespace
}  // namespace game
