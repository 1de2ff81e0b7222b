// The starting grid that the qualifying times give, and the table of the teams that race.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/core/human.h"
#include "game/core/records/character.h"
#include "game/core/records/circuit_data.h"
#include "game/core/records/entry_data.h"
#include "game/core/records/team_data.h"
#include "game/online/online_team.h"
#include "game/race/race_flow.h"
#include "game/screen/race_form.h"
#include "game/staff/group.h"
#include "support/race_harness.h"

namespace game {
namespace {

using test::PlayNewGame;
using test::Race;

TEST(Grid, AMatchAgainstATeamWithoutACarRacesItsBlankCarAndLeavesTheOtherRowsAsTheyAre) {
    EXPECT_TRUE(PlayNewGame([] {
        EntryData& entry = *App().entryData_[test::FIRST_RACE];
        std::vector<int> speeds;
        Race race({.entered = [&] {
            entry.type_ = EntryData::TYPE_MATCH;
            const Array<int>& first = entry.racers_[0];
            const auto opponent = Make<OnlineTeam>();
            opponent->driver_ = App().characters_[first[EntryData::RACER_CHARA]];
            App().teamData_[first[EntryData::RACER_TEAM]]->onlineTeam_ = opponent;
            for (const Array<int>& row : entry.racers_)
                speeds.push_back(row[EntryData::RACER_SPEED]);
        }});
        ASSERT_TRUE(race.RunToStart());
        std::vector<int> after;
        for (const Array<int>& row : entry.racers_)
            after.push_back(row[EntryData::RACER_SPEED]);
        EXPECT_EQ(after, speeds);
    }));
}

// The circuit is learnt by the player's team: a rival row that races for it eases its car as the player's own are,
// while the other rivals run at their full pace.
TEST(Grid, EveryCarOfThePlayersTeamDrivesAsFarAsItsDriverHasLearntTheCircuit) {
    EXPECT_TRUE(PlayNewGame([] {
        EntryData& entry = *App().entryData_[test::FIRST_RACE];
        Race race({.entered = [&] {
            Array<int>& first = entry.racers_[0];
            first[EntryData::RACER_TEAM] = race::PLAYER_TEAM;
            // A driver of the player's who has raced here once.
            const Ref<Character> driver = App().groups_[SaveInt(SAVEI_RACE_GROUP1)]->GetDriver();
            first[EntryData::RACER_CHARA] = driver->id_;
            driver->circuitLearning_[entry.GetCircuit(-1)->id_] = 1;
        }});
        // The spectators of a race look for the crews of the player's team, which a rival row does not have: the
        // field is looked at as soon as it has been built.
        ASSERT_TRUE(race.RunUntil([&race] { return race.form.racerInfo_.Length() > 0; }));
        for (const Array<int>& row : race.form.racerInfo_) {
            const Human& car = race::GetActor(row);
            const float expected = car.team_ == race::PLAYER_TEAM ? 0.975f : 1.0f;
            EXPECT_FLOAT_EQ(car.learningRevision_, expected) << car.dataRank_;
        }
    }));
}

TEST(Grid, PlacesFollowTheQualifyingTimesAndEveryTeamIsCountedOnceInRunningOrder) {
    EXPECT_TRUE(PlayNewGame([] {
        const Race race({.entry = EntryData::ID_FIRST_GP});
        const RaceForm& form = race.form;
        const Array<Array<int>>& rows = form.racerInfo_;
        ASSERT_GE(rows.Length(), 2);
        std::vector<int> teams;
        std::vector<int> drivers;
        for (int j = 0; j < rows.Length(); j++) {
            // Equal times keep the running order.
            int place = 0;
            for (int k = 0; k < rows.Length(); k++) {
                const int time = rows[k][RaceForm::RACERINFO_PRE_TIME];
                const int own = rows[j][RaceForm::RACERINFO_PRE_TIME];
                if (time < own || (time == own && k < j)) place++;
            }
            EXPECT_EQ(rows[j][RaceForm::RACERINFO_RESULT_RANK], place) << j;
            EXPECT_EQ(race::GetActor(rows[j]).rank_, place) << j;

            const int team = rows[j][RaceForm::RACERINFO_TEAM];
            const auto seen = std::ranges::find(teams, team);
            if (seen == teams.end()) {
                teams.push_back(team);
                drivers.push_back(1);
            } else {
                drivers[seen - teams.begin()]++;
            }
        }
        ASSERT_EQ(form.teamInfo_.Length(), std::ssize(teams));
        for (int t = 0; t < form.teamInfo_.Length(); t++) {
            EXPECT_EQ(form.teamInfo_[t][RaceForm::TEAMINFO_TEAM], teams[t]) << t;
            EXPECT_EQ(form.teamInfo_[t][RaceForm::TEAMINFO_DRIVERS], drivers[t]) << t;
            EXPECT_EQ(form.teamInfo_[t].Length(), RaceForm::TEAMINFO_END);
        }
    }));
}

}  // namespace
}  // namespace game
