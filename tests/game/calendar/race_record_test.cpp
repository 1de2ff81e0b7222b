// A round's record as a series keeps it.
#include <gtest/gtest.h>

#include "framework/base/byte_array_input_stream.h"
#include "framework/base/byte_array_output_stream.h"
#include "game/calendar/entry_record.h"
#include "game/core/records/entry_data.h"

namespace game {
namespace {

TEST(RaceRecord, ABestRankComesBackFromTheFinishingOrder) {
    constexpr int DNF = RaceRecord::TIME_NOT_FINISHED;
    RaceRecord round;
    // Each row holds a team, its points and a best rank counted from 0. Team 7's row says 3, yet
    // -1 is expected after loading, because its car, last in the finishing order below, has no
    // time. Team 5 stands at places 0 and 2 there and gets the better one.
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
    // The record must read back exactly as many bytes as it wrote, or whatever follows it in a
    // save would be read from the wrong place.
    EXPECT_EQ(stream.Available(), 0);
}

Ref<RaceRecord> Round(const Array<Array<int>>& teams) {
    const auto round = Make<RaceRecord>();
    round->teams_ = teams;
    return round;
}

TEST(EntryRecord, TiesGoToThePlayerThenToMoreWinsThenToTheHigherId) {
    EntryRecord standings;
    standings.temas_ = {{0, 0}, {3, 0}, {5, 0}, {7, 0}, {8, 0}, {9, 0}};
    standings.records_ = {Make<RaceRecord>(), Make<RaceRecord>(), Make<RaceRecord>(), Make<RaceRecord>()};
    EntryData series(0);
    // Points add up over the rounds: team 3 gets 10 + 10 + 0 and team 5 gets 5 + 5 + 10. The third
    // number is the place from 0, so team 3 won twice and team 5 once.
    const Array<Ref<RaceRecord>> rounds = {
        Round({{3, 10, 0}, {5, 5, 1}, {7, 5, 2}, {0, 5, 3}}),
        Round({{3, 10, 0}, {5, 5, 1}, {0, 5, 2}, {7, 5, 3}}),
        Round({{5, 10, 0}, {7, 0, 1}, {3, 0, 2}, {0, 0, 3}}),
    };
    for (int round = 0; round < rounds.Length(); round++) {
        // The series tells the standings which round is being added, so it has to be moved on
        // before the call.
        series.nextCircuit_ = round;
        standings.AddRaceRecord(rounds[round], series);
    }

    // 3 and 5 have 20 points, 3 with two wins; the player and 7 have 10; 8 and 9 raced in no round.
    const std::vector<int> expected = {3, 5, 0, 7, 9, 8};
    std::vector<int> order;
    for (const Array<int>& row : standings.temas_) {
        order.push_back(row[EntryRecord::TEAM_TEAMID]);
    }
    EXPECT_EQ(order, expected);
    EXPECT_EQ(standings.progress_, 3);
    EXPECT_FALSE(standings.CheckEnd());
    EXPECT_EQ(standings.GetRaceRecord(2), rounds[2]);
    // Slot 3 was given an empty record at the start, but no round was added there, so the look-up
    // gives null.
    EXPECT_FALSE(standings.GetRaceRecord(3));
}

}  // namespace
}  // namespace game
