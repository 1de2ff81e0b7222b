// The strength by which a match race chooses the team's racer comes from the race preparation, installed at start.
#include <gtest/gtest.h>

#include "game/calendar/preparation.h"
#include "game/online/performance_rater.h"

namespace game {
namespace {

TEST(PerformanceRater, AskingForItInstallsThePreparationsOwn) {
    using Rate = int (*)(const Ref<EntryData>&, const Ref<TeamData>&, const Car&, const Character&, int, int, int, int);
    EXPECT_EQ(GetPerformanceRater(), static_cast<Rate>(app::GetPerformancePoint));
}

}  // namespace
}  // namespace game
