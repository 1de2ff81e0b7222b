// What a race event pays: prize money by place, team-rank points and the experience figure.
#include <gtest/gtest.h>

#include "game/core/records/character.h"
#include "game/core/records/entry_data.h"
#include "support/game_state.h"

namespace game {
namespace {

class EntryRewards : public test::GameState {
protected:
    EntryRewards() { App().characters_ = Table<Character>(0); }

    /// A one-off race led by a rival of these specs, with five rival teams.
    static Ref<EntryData> Race(int speed, int accel, int curve) {
        const Ref<EntryData> entry = Make<EntryData>();
        entry->type_ = EntryData::TYPE_FREE;
        entry->entries_ = 5;
        entry->circuits_ = {Array<int>(EntryData::CIRCUIT_END)};
        entry->racers_ = {Array<int>(EntryData::RACER_END)};
        entry->racers_[0][EntryData::RACER_SPEED] = speed;
        entry->racers_[0][EntryData::RACER_ACCEL] = accel;
        entry->racers_[0][EntryData::RACER_CURVE] = curve;
        return entry;
    }
};

TEST_F(EntryRewards, APrizeRisesTenPercentPerLevelAndPaysAtLeastTenByItsPlaceRatio) {
    EXPECT_EQ(EntryData::GetBasePrize(60, 50, 45), 1200);
    const Ref<EntryData> race = Race(60, 50, 45);
    race->prizeMoney_ = 1200;
    race->levelupCount_ = 2;
    EXPECT_EQ(race->GetPrize(0, 0, nullptr), 1440);
    EXPECT_EQ(race->GetPrize(0, 1, nullptr), 720);
    race->flag_ |= EntryData::FLAG_PRIZE_REVISE;
    EXPECT_EQ(race->GetPrize(0, 1, nullptr), 1290);

    race->prizeMoney_ = 50;
    race->levelupCount_ = 0;
    EXPECT_EQ(race->GetPrize(0, 11, nullptr), 10);
}

TEST_F(EntryRewards, OnlyAWinOfTheLastRoundStillToRunPaysTheFullTeamRankPoints) {
    const Ref<EntryData> race = Race(60, 50, 45);
    race->ResetRankPoint();
    EXPECT_EQ(race->rankPoint_, 14);
    EXPECT_EQ(race->GetRankPoint(0), 14);
    race->rankPointDown_ = true;
    EXPECT_EQ(race->GetRankPoint(0), 4);

    // Once its round is booked the race has no round left to win at full value.
    race->rankPointDown_ = false;
    race->nextCircuit_ = 1;
    EXPECT_EQ(race->GetRankPoint(0), 4);
}

TEST_F(EntryRewards, TheExperienceFigureGrowsAtHalfPaceAboveAHundred) {
    EXPECT_EQ(Race(400, 400, 400)->GetExperience(), 103);
    EXPECT_EQ(Race(60, 50, 45)->GetExperience(), 1);
}

}  // namespace
}  // namespace game
