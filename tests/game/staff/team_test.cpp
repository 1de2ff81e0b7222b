// The team's resources, rank, sponsors, history and owner.
#include <gmock/gmock.h>

#include "game/cars/car_record.h"
#include "game/core/chip_ids.h"
#include "game/core/map.h"
#include "game/core/rank_points.h"
#include "game/core/records/career_data.h"
#include "game/core/records/sponsor_data.h"
#include "game/core/records/technology_data.h"
#include "game/staff/delay_event.h"
#include "game/staff/economy.h"
#include "game/staff/reserve_task.h"
#include "game/staff/sponsors.h"
#include "game/staff/team_rank.h"
#include "staff_fixture.h"

namespace game {
namespace {

using testing::ElementsAre;
using Type = History::RecordType;

// Adds a sponsor to the blank team, for the tests of fees and satisfaction.
class Team : public StaffTest {
protected:
    /// Hopes for 100, pays 1234 and 100 more at each level, and has no rewards.
    static SponsorData& AddSponsor() {
        // Replaces the whole table, so there is one sponsor, with id 0, and a second call drops
        // the first.
        App().sponsorData_ = {Make<SponsorData>(
            0, TableLine(0, "Acme", 0, 1, 100, 100, 1234, 100, 0, "Boss", "", -1, 0, 0, "", 0, "", "", "", "", 0))};
        // Sets the state directly, without going through the signing of a contract.
        App().sponsorData_[0]->state_ = SponsorData::STATE_CONTRACT;
        return *App().sponsorData_[0];
    }
};

TEST_F(Team, ATankTakesWhatFitsAndGivesWhatItHas) {
    app::SetFactoryTankTotal(app::CHIP_FUEL_TANK, 0);
    // Each change starts from the content the previous one left: 0 + 1, 1 + 299, then a cap at
    // 500, 500 - 123 = 377, and a floor at 0. The INT_MAX and INT_MIN cases require that the sum
    // does not wrap around.
    for (const auto& [change, content] : {std::pair{1, 1}, {299, 300}, {INT_MAX, 500}, {-123, 377}, {INT_MIN, 0}}) {
        app::AddTank(app::CHIP_FUEL_TANK, change);
        EXPECT_EQ(app::GetFactoryTankTotal(app::CHIP_FUEL_TANK), content);
    }
}

TEST_F(Team, NitroBeyondTheTanksIsLostWithOrWithoutTheLimit) {
    App().mapFactory_ = Make<Map>("factory00.mab", true);
    App().eventData_ = Table<EventData>(0);
    app::SetFactoryTankTotal(app::CHIP_NITRO_TANK, 450);
    // 450 + 100 would be 550, so 50 are lost; the second call starts with full tanks and loses all
    // 100.
    app::AddNitro(100);
    EXPECT_EQ(app::GetNitro(), 500);
    app::AddNitro(100, false);
    EXPECT_EQ(app::GetNitro(), 500);
    EXPECT_EQ(app::GetNitroMax(), 500);
}

TEST_F(Team, MoneyScoresLessAndLess) {
    App().mainGrandprix_ = Table<EntryData>(0);
    // Debt scores 0. Up to a million, each full 1000 brings a point, so 999'999 gives 999. At that
    // rate five million would give 5000, but it gives only 2500.
    for (const auto& [money, points] : {std::pair{-5000, 0}, {999'999, 999}, {5'000'000, 2500}}) {
        SaveLong(SAVEL_MONEY) = money;
        EXPECT_EQ(app::GetPlayPoint(), points);
    }
}

TEST_F(Team, RanksGrowDearerWithinEachBand) {
    app::InitRankPointTable();
    // The -1 at 250 means that there is no next rank to reach.
    for (const auto& [rank, points] : {std::pair{1, 15}, {98, 500}, {99, 756}, {250, -1}}) {
        EXPECT_EQ(app::GetNextRankPoint(rank), points);
    }
    // Each first rank is compared with the one 19 above it, which is still in the same band, for
    // example 99 with 118, just before the band that starts at 120.
    for (const int first : {99, 120, 150, 200}) {
        EXPECT_GT(app::GetNextRankPoint(first + 19), app::GetNextRankPoint(first));
    }
}

TEST_F(Team, ATechnologyEndsAtItsLastCost) {
    TechnologyData technology(0, TableLine("GT", 0, "-1,1", "100,200,-1,-1", 0, 30, 0, "", "", "", 0));
    technology.NewGame();
    EXPECT_FALSE(technology.CheckNotFind());
    EXPECT_EQ(technology.GetReinforceValue(1), 15);
    // The first -1 in the cost list ends the levels, so two costs give a maximum of 2, where the
    // next cost reads as -1.
    technology.level_ = technology.GetLevelMax();
    EXPECT_EQ(technology.level_, 2);
    EXPECT_EQ(technology.GetLevelUpCost(), -1);
}

TEST_F(Team, AttentionAtMostDoublesTheFee) {
    SponsorData& sponsor = AddSponsor();
    // The base fee of 1234 is cut to 1230 before attention is added: 1230 * 1.5 = 1845, paid as
    // 1840. Attention above 100 counts as 100, so 300 gives 1230 * 2 = 2460.
    for (const auto& [attention, total] : {std::pair{0, 1230}, {50, 1840}, {300, 2460}}) {
        sponsor.attention_ = attention;
        EXPECT_EQ(app::BeginSponsorPay(), total);
    }
    // The first level raises the target by half, from 250 to 375, and a very high level stops at
    // INT_MAX instead of overflowing.
    for (const auto& [level, target] : {std::pair{0, 250}, {1, 375}, {4, 1262}, {1000, INT_MAX}}) {
        sponsor.satisfactionCount_ = level;
        EXPECT_EQ(sponsor.GetSatisfactionMax(), target);
    }
}

TEST_F(Team, OnlyFullSatisfactionRaisesTheFee) {
    SponsorData& sponsor = AddSponsor();
    // The cases build on each other. 249 misses the target of 250 and loses a tenth, leaving 224.
    // 250 reaches it, so satisfaction restarts at 0 and the fee becomes 1334, cut to 1330. The
    // same 250 then falls short of the new target of 375 and drops to 225.
    for (const auto& [satisfaction, left, fee] : {std::tuple{249, 224, 1230}, {250, 0, 1330}, {250, 225, 1330}}) {
        sponsor.satisfaction_ = satisfaction;
        app::SettleSponsorPay();
        EXPECT_EQ(sponsor.satisfaction_, left);
        EXPECT_EQ(sponsor.GetBasePay(), fee);
    }
}

TEST_F(Team, HistoryKeepsTheFirstOfEachMilestoneFromTheFoundingOn) {
    History& history = *App().history_;
    // Leaves no record, because the history has not started yet.
    history.RankUp(2);
    history.Start(Owner(1, 2, 3));
    history.Start(Owner());
    // While stop_ is set, rank 3 is not recorded. Of the four ranks tried, only 4 remains, and
    // only once.
    history.stop_ = true;
    history.RankUp(3);
    history.stop_ = false;
    history.RankUp(4);
    history.RankUp(4);
    history.Friend(77, "Pals", nullptr);
    history.AddRecord(Type::Victory, AddCar(*AddBody({})), RefOf(Hire(DRIVER)), {5});

    History loaded;
    Reload(history, loaded);
    EXPECT_EQ(loaded.GetRecords(Type::Start).Size(), 1);
    EXPECT_EQ(loaded.GetRecords(Type::Rank).Size(), 1);
    EXPECT_TRUE(loaded.Contains(Type::Rank, {4}));
    // The arguments must match in number too: {4, 0} is not {4}.
    EXPECT_FALSE(loaded.Contains(Type::Rank, {4, 0}));
    EXPECT_EQ(loaded.GetRecord(Type::Friend, {77, -1})->str_, "Pals");
    // The hired driver is the first person of this test and so has id 0.
    EXPECT_EQ(loaded.GetRecord(Type::Victory, {5})->car_->driver_, 0);
    // Loading from no bytes at all empties a history that already held records.
    ReadAll(Bytes(0), [&](InputStream& in) { loaded.Deserialize(in); });
    EXPECT_TRUE(loaded.GetRecords(Type::Start).IsEmpty());
}

TEST_F(Team, TheOwnersGaugeCarriesPartOfAPointOverButBanksNothingWhenFull) {
    Owner owner;
    owner.NewGame();
    // The gauge gains 2.5 an hour: 2.5 reads as 2, and the kept half makes 5 after the second
    // hour. A clock set back takes nothing away, and 500 hours stop at 300.
    for (const auto& [hours, gauge] : {std::pair{1, 2}, {1, 5}, {-1, 5}, {500, 300}}) {
        Clock::Advance(hours * HOUR);
        owner.UpdateSkillGague();
        EXPECT_EQ(ToInt(owner.skillGauge_), gauge);
    }
    EXPECT_EQ(owner.GetSkillLevel(), Owner::SKILL_LEVEL_MAX);
    // No time passes between the two updates, so any hours left over from the full gauge would
    // show up here.
    owner.skillGauge_ = 0;
    owner.UpdateSkillGague();
    EXPECT_EQ(ToInt(owner.skillGauge_), 0);
}

TEST_F(Team, AnotherPlayersOwnerLooksLikeSomebodyWhoExists) {
    const auto career = Make<CareerData>(TableLine(1, "Cook", "Chef", "0,0", "-1,-1", 0, 0, 0, 0, "", 0));
    // Two entries make 0 and 1 the valid careers.
    App().careerData_ = {career, career};
    using Look = std::array<int, 3>;
    // The first case holds the highest values accepted; the second is one above each of them and
    // the third is below zero. A value out of range is read as 0.
    for (const auto& [sent, seen] :
         {std::pair<Look, Look>{{1, 99, 1}, {1, 99, 1}}, {{2, 100, 2}, {}}, {{-1, -1, -1}, {}}}) {
        const Owner sender(sent[0], sent[1], sent[2]);
        Owner owner;
        ReadAll(Written([&](OutputStream& os) { sender.SerializeUpload(os); }),
                [&](InputStream& in) { owner.DeserializeUpload(in); });
        EXPECT_EQ((Look{owner.gender_, owner.head_, owner.career_}), seen);
    }
}

TEST_F(Team, WhatWaitsSurvivesASave) {
    // The two null arguments come back as an empty string and an empty array, not as null.
    DelayEvent event(10'003, 2, 40, -1, 7, nullptr, nullptr, 20);
    DelayEvent loadedEvent;
    Reload(event, loadedEvent);
    EXPECT_EQ(loadedEvent.args_, "");
    EXPECT_EQ(loadedEvent.argi_.Length(), 0);

    ReserveTask task(ReserveTask::Type::Training, nullptr);
    task.AddArgs(Array<int>{1, -2});
    // Too large for 32 bits, so it survives only if the task saves these arguments as 64-bit
    // values, apart from the int array before them.
    task.AddArgs(Array<int64_t>{5'000'000'000});
    ReserveTask loadedTask;
    Reload(task, loadedTask);
    EXPECT_THAT(loadedTask.args_, ElementsAre(ElementsAre(1, -2), ElementsAre(5'000'000'000)));
}

}  // namespace
}  // namespace game
