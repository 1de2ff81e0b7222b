// The choice of a car that the race-ready window opens: what it shows of the race to come.
#include <gtest/gtest.h>

#include "game/cars/garage_window.h"
#include "game/core/app_data.h"
#include "game/core/car.h"
#include "game/core/human.h"
#include "game/core/records/entry_data.h"
#include "game/subwindow/sub_form.h"
#include "game/subwindow/window_types.h"
#include "support/race_harness.h"

namespace game {
namespace {

TEST(RaceMachine, TheFuelShownIsThatOfTheComingRoundWhicheverRowAsks) {
    EXPECT_TRUE(test::PlayNewGame([] {
        const test::Race race({});
        const Car& car = *race.Player().car_;
        Ref<EntryData> series;
        for (const Ref<EntryData>& entry : App().entryData_) {
            // The series needs a third circuit, and that one must cost this car a different amount
            // of fuel from the first. With equal costs the check below would pass even if the
            // wrong round were read.
            if (series || !entry || entry->circuits_.Length() < 3) continue;
            if (entry->GetFuelCost(2, car) != entry->GetFuelCost(0, car)) series = entry;
        }
        ASSERT_TRUE(series);
        series->nextCircuit_ = 2;
        const auto choice = Make<SubForm>(TYPE_RACE_MACHINE);
        choice->entry_ = series;
        for (const int row : {0, 1}) {
            // Row 0 must not be taken for round 0, whose cost is known to differ from that of
            // round 2, where the series stands.
            choice->arg1_ = row;
            EXPECT_EQ(GetFuelNeeded(*choice, car), series->GetFuelCost(2, car)) << "row " << row;
        }
    }));
}

}  // namespace
}  // namespace game
