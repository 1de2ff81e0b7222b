// The facility window of the real program over the carpenter office of a new team.
#include "game/core/app_data.h"
#include "game/core/building.h"
#include "game/core/chip_ids.h"
#include "game/core/form_stack.h"
#include "game/core/game_services.h"
#include "game/core/map.h"
#include "game/core/records/chip_model.h"
#include "game/subwindow/sub_form.h"
#include "support/paths.h"
#include "support/played_window.h"

namespace game {
namespace {

// An object's window offers only its kind's buttons: a construction that runs there shows no medal skip.
TEST(FacilityWindowScreens, AnObjectUnderConstructionOffersNoSkip) {
    const test::PlayedWindow office{
        .open =
            [] {
                Ref<Building> carpenters;
                for (const Ref<Building>& facility : App().mapFactory_->GetBuildings(ChipModel::FLAG_BUILDING)) {
                    if (facility->model_->id_ == app::CHIP_CARPENTER_OFFICE) carpenters = facility;
                }
                // An hour's work, begun now.
                carpenters->model_->buildTime_ = 3'600'000;
                carpenters->isConstruct_ = true;
                carpenters->lastConstructTime_ = app::GetTimeMillis();
                const auto window = Make<SubForm>(TYPE_BUILD_INFO);
                window->building_ = carpenters;
                app::Push(window);
            },
        .script = "until \"Facility\"\nwait 10\nshot " + test::BuildFolder() +
                  "/shots/facility_object_building.png\ngone \"Finish now\" 5\n",
    };
    EXPECT_EQ(test::PlayWindow(office), 0);
}

}  // namespace
}  // namespace game
