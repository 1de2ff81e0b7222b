// What a race leaves behind: times, points and prizes, a retry, and the books at the base.
#include <gtest/gtest.h>

#include "game/calendar/circuit_data.h"
#include "game/calendar/entry_data.h"
#include "game/calendar/entry_record.h"
#include "game/cars/car.h"
#include "game/core/data_lists.h"
#include "game/core/event_ids.h"
#include "game/mainscreen/game_form.h"
#include "game/mainscreen/scripts.h"
#include "game/online/my_coin.h"
#include "game/race/race_car.h"
#include "game/staff/character.h"
#include "game/staff/economy.h"
#include "support/race_harness.h"

namespace game {
namespace {

using namespace race;
using test::PlayNewGame;
using test::Race;

constexpr int SERIES = EntryData::ID_FIRST_GP;
constexpr int WINNER = 400;
constexpr int LOSER = 50;

EntryData& Entry(int id) {
    return *App().entryData_[id];
}

int GetPlayerPoints(const EntryData& entry) {
    return entry.record_->temas_[entry.record_->FindPlace(PLAYER_TEAM)][EntryRecord::TEAM_POINT];
}

void RunAndBook(const test::RacePlan& plan) {
    EXPECT_TRUE(Race(plan).RunToEnd());
    App().frmGame_->RaceResult();
}

/// Runs every round of the series but its last.
void WinUpToTheFinal() {
    do {
        RunAndBook({.entry = SERIES, .strength = WINNER});
    } while (!IsLastRound(Entry(SERIES)));
}

TEST(Results, PlacesFollowTheTimesAndPointsThePlaces) {
    EXPECT_TRUE(PlayNewGame([] {
        Race race({.entry = SERIES, .strength = WINNER});
        ASSERT_TRUE(race.RunToStart());
        int steps = 0;
        race.RunUntil([&] { return race.Player().goal_ || ++steps < 0; });
        ASSERT_EQ(race.form.state_, RaceForm::STATE_RESULT);
        EXPECT_NEAR(race.Player().goalTime_, steps * 50, 100);

        int timeAhead = 0;
        for (int place = 0; place < race.form.racerInfo_.Length(); place++) {
            const Array<int>& racer = race.form.racerInfo_[place];
            EXPECT_EQ(racer[RaceForm::RACERINFO_RESULT_RANK], place);
            EXPECT_EQ(racer[RaceForm::RACERINFO_RESULT_POINT], Entry(SERIES).GetPoint(place));
            EXPECT_GT(racer[RaceForm::RACERINFO_RESULT_TIME] / 10, timeAhead / 10);
            timeAhead = racer[RaceForm::RACERINFO_RESULT_TIME];
        }
        EXPECT_LT(timeAhead, 2 * race.Player().goalTime_);
        EXPECT_EQ(GetPlayerPoints(Entry(SERIES)), EntryData::RANK_POINTS[0]);
        EXPECT_FALSE(race.form.showRetryButton_);
    }));
}

TEST(Results, ALeaderWhoRetiresComesLastWithNothing) {
    EXPECT_TRUE(PlayNewGame([] {
        Race race({.entry = SERIES, .strength = WINNER});
        ASSERT_TRUE(race.RunToStart());
        ASSERT_TRUE(race.RunUntil([&race] { return race.Player().rank_ == 0; }));
        race.form.Goal(true);

        const Array<int> last = race.form.racerInfo_[race.form.racerInfo_.Length() - 1];
        EXPECT_TRUE(IsPlayerRow(last));
        EXPECT_EQ(last[RaceForm::RACERINFO_RESULT_TIME], NO_RESULT);
        EXPECT_EQ(GetPlayerPoints(Entry(SERIES)), 0);
        EXPECT_TRUE(race.RunToEnd());
        EXPECT_EQ(race.form.circuit_->bestTime_, -1);
    }));
}

TEST(Results, AWinIsPaidAndBookedOnce) {
    EXPECT_TRUE(PlayNewGame([] {
        const EntryData& entry = Entry(test::FIRST_RACE);
        const int64_t money = SaveLong(SAVEL_MONEY);
        const int fuel = app::GetFuel();
        {
            Race race({.strength = WINNER});
            ASSERT_TRUE(race.RunToEnd());
            EXPECT_EQ(SaveLong(SAVEL_MONEY), money + entry.prizeMoney_);
            EXPECT_LT(app::GetFuel(), fuel);
            EXPECT_EQ(race.form.circuit_->bestTime_, race.Player().goalTime_);
        }
        App().frmGame_->RaceResult();
        App().frmGame_->RaceResult();
        EXPECT_EQ(entry.championCount_, 1);
        EXPECT_EQ(entry.highRank_, 0);
        EXPECT_TRUE(entry.winningRecord_);
        EXPECT_EQ(SaveInt(SAVEI_OPEN_RACE), -1);
    }));
}

TEST(Results, ARoundCountsWhenTheGameIsClosedAfterItsGoalButNotBefore) {
    EXPECT_TRUE(PlayNewGame([] {
        for (const bool finished : {true, false}) {
            test::BeginNewGame();
            {
                Race race({.entry = SERIES, .strength = WINNER});
                ASSERT_TRUE(finished ? race.RunToGoal() : race.RunToStart());
            }
            App().frmGame_->RaceResult();
            EXPECT_EQ(Entry(SERIES).nextCircuit_, 1);
            EXPECT_EQ(GetPlayerPoints(Entry(SERIES)), finished ? EntryData::RANK_POINTS[0] : 0);
            EXPECT_EQ(SaveInt(SAVEI_DURING_RACE), 0);
        }
    }));
}

TEST(Results, AGuestWhoMustComeIsWonOverByAWinInAnyRoundOfASeries) {
    EXPECT_TRUE(PlayNewGame([] {
        Race race({.entry = SERIES, .strength = WINNER});
        ASSERT_TRUE(race.RunToGoal());
        ASSERT_FALSE(IsLastRound(Entry(SERIES)));
        ASSERT_EQ(race.Player().rank_, 0);
        Character& guest = *App().characters_[race.form.racerInfo_[0][RaceForm::RACERINFO_DRIVER]];
        guest.fanGauge_ = 0;
        race.form.audiences_ = {};
        race.form.audiences_.Add(guest.id_);

        EnterPublicity(race.form);
        const int share = race.form.publicity_[0];
        ASSERT_LT(share, guest.GetFanGaugeMax());
        guest.flag_ |= Character::FLAG_FORCE_AUDIENCE;
        EnterPublicity(race.form);
        EXPECT_EQ(race.form.publicity_[0], guest.GetFanGaugeMax());
    }));
}

TEST(Results, AFirstRaceJustAheadOfTheTeamsOtherCarIsCommentedOnAndBooked) {
    EXPECT_TRUE(PlayNewGame([] {
        EntryData& entry = Entry(test::FIRST_RACE);
        ASSERT_TRUE(Race({.strength = WINNER}).RunToEnd());
        // Second, with the team's other car right behind: no team has its best car in third place.
        RaceRecord& round = *entry.record_->GetRaceRecord(entry.nextCircuit_);
        ASSERT_GE(round.racers_.Length(), 4);
        const Array<int> winner = round.racers_[0];
        round.racers_[0] = round.racers_[1];
        round.racers_[1] = winner;
        round.racers_[2][RaceRecord::RACER_TEAMID] = PLAYER_TEAM;
        for (const Array<int>& team : round.teams_) {
            team[RaceRecord::TEAM_BESTRANK] = round.FindBestRank(team[RaceRecord::TEAM_TEAMID]);
        }
        ASSERT_EQ(entry.GetRaceRank(entry.nextCircuit_, PLAYER_TEAM), 1);
        SaveInt(SAVEI_RACE_RESULT) = 1;

        App().frmGame_->RaceResult();
        EXPECT_TRUE(app::CheckAlreadyEvent(EVENT_FIRST_RACE_WIN));
        EXPECT_EQ(entry.highRank_, 1);
        EXPECT_EQ(SaveInt(SAVEI_OPEN_RACE), -1);
    }));
}

TEST(Results, ASeriesIsClosedWhenItsFinalIsAbandoned) {
    EXPECT_TRUE(PlayNewGame([] {
        WinUpToTheFinal();
        ASSERT_TRUE(Race({.entry = SERIES}).RunToStart());
        App().frmGame_->RaceResult();
        App().frmGame_->RaceResult();
        EXPECT_NE(Entry(SERIES).highRank_, -1);
        EXPECT_FALSE(Entry(SERIES).winningRecord_);
        EXPECT_EQ(SaveInt(SAVEI_OPEN_RACE), -1);
    }));
}

TEST(Results, AVisitForTheTitleCeremonyIsNoRace) {
    EXPECT_TRUE(PlayNewGame([] {
        WinUpToTheFinal();
        RunAndBook({.entry = SERIES, .strength = WINNER});
        ASSERT_EQ(Entry(SERIES).championCount_, 1);
        const int bestTime = Entry(SERIES).bestTime_;
        const int entries = SaveInt(SAVEI_TOTAL_ENTRY);
        const int fuel = app::GetFuel();

        RaceForm& form = *App().frmRace_;
        SaveInt(SAVEI_CELEMONY_ENTRY) = SERIES;
        form.championshipCelemony_ = true;
        form.Init();
        EXPECT_EQ(form.state_, RaceForm::STATE_CELEMONY);
        StartClosingSequence(form);
        form.Finish();
        EXPECT_EQ(Entry(SERIES).bestTime_, bestTime);
        EXPECT_EQ(SaveInt(SAVEI_TOTAL_ENTRY), entries);
        EXPECT_EQ(app::GetFuel(), fuel);
    }));
}

TEST(Retry, APaidOneAnnulsTheRound) {
    EXPECT_TRUE(PlayNewGame([] {
        app::AddMedal(app::GetRetryCost(), MyCoin::LOGTYPE_GAME);
        const int medals = app::GetMedal();
        Race race({.entry = SERIES, .strength = LOSER});
        const int fuel = app::GetFuel();
        ASSERT_TRUE(race.RunToGoal());
        ASSERT_TRUE(race.form.showRetryButton_);
        ASSERT_GT(GetPlayerPoints(Entry(SERIES)), 0);

        race.form.retryMode_ = RETRY_PAYING;
        ASSERT_TRUE(race.RunUntil([&] { return app::GetMedal() != medals; }));
        EXPECT_EQ(app::GetMedal(), medals - app::GetRetryCost());
        EXPECT_EQ(SaveInt(SAVEI_RACE_INTERIM_RESULT), -1);
        EXPECT_EQ(GetPlayerPoints(Entry(SERIES)), 0);

        ASSERT_TRUE(race.RunToStart());
        EXPECT_EQ(app::GetFuel(), fuel);
        EXPECT_EQ(SaveInt(SAVEI_TOTAL_ENTRY), 1);
        EXPECT_EQ(race.Player().car_->durability_, race.Player().car_->GetDurabilityMax());
        ASSERT_TRUE(race.RunToGoal());
        EXPECT_EQ(GetPlayerPoints(Entry(SERIES)), Entry(SERIES).GetPoint(race.Player().rank_));
    }));
}

TEST(Retry, AStuckCarRestartsARaceUnlessItIsOver) {
    EXPECT_TRUE(PlayNewGame([] {
        Race race({});
        const auto restartsWhile = [&race](const std::function<void(int)>& hinder) {
            for (int step = 0; step < 300 && race.form.state_ != RaceForm::STATE_PRELIMINARY; step++) {
                hinder(step);
                race.form.RaceUpdate();
            }
            return race.form.state_ == RaceForm::STATE_PRELIMINARY;
        };
        ASSERT_TRUE(race.RunToStart());
        const Vec2 spot = GetPosition(race.Player());
        EXPECT_TRUE(restartsWhile([&](int step) {
            // It creeps a few pixels, and is back where it was three seconds ago.
            race.Player().x_ = spot.x + static_cast<float>(step % 59) / 10;
            race.Player().y_ = spot.y;
            race.Player().rapid_ = 0;
        }));

        ASSERT_TRUE(race.RunToGoal());
        race.Player().destroy_ = true;
        EXPECT_FALSE(restartsWhile([&](int) { race.Player().irregularCount_ = 100; }));
    }));
}

TEST(Opening, APanEndsAtTheEdgeOfTheMap) {
    EXPECT_TRUE(PlayNewGame([] {
        Race race({});
        race.form.camParam_[1] = race.form.camParam_[2] = {-100'000, -100'000};
        EXPECT_TRUE(race.RunToStart());
    }));
}

TEST(Opening, RivalsGetCarsHoweverFewAreMeantForThem) {
    EXPECT_TRUE(PlayNewGame([] {
        const EntryData& entry = Entry(EntryData::ID_MASTER_GP);
        for (const Ref<CarData>& body : app::Records(App().carData_)) {
            body->flag_ &= ~CarData::FLAG_MOB;
            for (const Ref<CarData>& car : ChooseDefaultCars(entry, *entry.GetCircuit(0))) {
                ASSERT_TRUE(car);
            }
        }
    }));
}

}  // namespace
}  // namespace game
