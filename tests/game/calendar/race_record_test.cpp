// A round's record as a series keeps it.
#include <gtest/gtest.h>

#include "framework/base/byte_array_input_stream.h"
#include "framework/base/byte_array_output_stream.h"
#include "game/calendar/entry_record.h"

namespace game {
namespace {

TEST(RaceRecord, ABestRankComesBackFromTheFinishingOrder) {
    constexpr int DNF = RaceRecord::TIME_NOT_FINISHED;
    RaceRecord round;
    round.teams_ = {Array<int>{3, 10, 1}, Array<int>{5, 6, 0}, Array<int>{7, 0, 3}, Array<int>{9, 0, -1}};
    round.racers_ = {Array<int>{5, 1, 61'000}, Array<int>{3, 2, 62'500}, Array<int>{5, 3, 63'000},
                     Array<int>{7, 4, DNF}};
    ByteArrayOutputStream saved;
    round.Serialize(saved);

    RaceRecord loaded;
    ByteArrayInputStream stream(saved.ToByteArray());
    loaded.Deserialize(stream);
    const struct {
        int team;
        int bestRank;
        const char* why;
    } cases[] = {
        {3, 1, "its only car came second"},
        {5, 0, "its first car won"},
        {7, -1, "its car did not finish"},
        {9, -1, "it had no car in the race"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(loaded.GetTeamRecord(c.team)[RaceRecord::TEAM_BESTRANK], c.bestRank) << c.why;
    }
    EXPECT_EQ(stream.Available(), 0);
}

}  // namespace
}  // namespace game
