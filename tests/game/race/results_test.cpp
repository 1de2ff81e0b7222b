// What a race leaves behind: times, points and prizes, a retry, and the books at the base.
#include <gtest/gtest.h>

#include "framework/app/touch_component.h"
#include "framework/app/touch_event.h"
#include "game/calendar/entry_record.h"
#include "game/core/car.h"
#include "game/core/chip_ids.h"
#include "game/core/data_lists.h"
#include "game/core/event_ids.h"
#include "game/core/map.h"
#include "game/core/map_chip.h"
#include "game/core/records/character.h"
#include "game/core/records/circuit_data.h"
#include "game/core/records/entry_data.h"
#include "game/mainscreen/scripts.h"
#include "game/online/my_coin.h"
#include "game/race/race_car.h"
#include "game/screen/form_manager.h"
#include "game/screen/game_form.h"
#include "game/screen/game_view.h"
#include "game/staff/economy.h"
#include "game/subwindow/sub_form.h"
#include "game/subwindow/window_types.h"
#include "support/race_harness.h"

namespace game {
namespace {

using namespace race;
using test::PlayNewGame;
using test::Race;

// A series of several rounds, so that a round can be booked on its own and a final told from the
// rounds before it.
constexpr int SERIES = EntryData::ID_FIRST_GP;
// The tests count on a car of this strength coming first. LOSER, by contrast, must end low enough
// for a retry to be offered and still score points.
constexpr int WINNER = 400;
constexpr int LOSER = 50;

// Hands out the game's live record: what a race or its booking changes shows through it, and what
// a test changes is what the booking finds.
EntryData& Entry(int id) {
    return *App().entryData_[id];
}

// The place that FindPlace returns is used as an index unchecked, so the entry must already have a
// record_ with a row for the player's team.
int GetPlayerPoints(const EntryData& entry) {
    return entry.record_->temas_[entry.record_->FindPlace(PLAYER_TEAM)][EntryRecord::TEAM_POINT];
}

// The race is a temporary that is gone at the end of its statement. RaceResult therefore books
// from what the race left in the records and the save, not from a race still open.
void RunAndBook(const test::RacePlan& plan) {
    EXPECT_TRUE(Race(plan).RunToEnd());
    App().frmGame_->RaceResult();
}

/// Runs every round of the series but its last.
void WinUpToTheFinal() {
    // The question comes after the booking, because the booking is what moves the series on to its
    // next round. A series of four rounds thus has three run here, and at least one is run in any
    // case.
    do {
        RunAndBook({.entry = SERIES, .strength = WINNER});
    } while (!IsLastRound(Entry(SERIES)));
}

TEST(Results, PlacesFollowTheTimesAndPointsThePlaces) {
    // The body is a lambda without a result, as a failed ASSERT returns from the function it
    // stands in. It leaves only the lambda, and control still comes back to the test through
    // PlayNewGame.
    EXPECT_TRUE(PlayNewGame([] {
        Race race({.entry = SERIES, .strength = WINNER});
        ASSERT_TRUE(race.RunToStart());
        int steps = 0;
        // The second half of the condition is there to count: from zero upwards ++steps is not
        // below zero, so it adds one for each check while the car is still out. Once goal_ is set
        // the short circuit stops the count.
        race.RunUntil([&] { return race.Player().goal_ || ++steps < 0; });
        ASSERT_EQ(race.form.state_, RaceForm::STATE_RESULT);
        // A step is 50 ms of race time, so 1200 counted steps must give a time of about 60'000.
        // The tolerance of 100 is two steps.
        EXPECT_NEAR(race.Player().goalTime_, steps * 50, 100);

        int timeAhead = 0;
        for (int place = 0; place < race.form.racerInfo_.Length(); place++) {
            const Array<int>& racer = race.form.racerInfo_[place];
            EXPECT_EQ(racer[RaceForm::RACERINFO_RESULT_RANK], place);
            EXPECT_EQ(racer[RaceForm::RACERINFO_RESULT_POINT], Entry(SERIES).GetPoint(place));
            // Compared in hundredths of a second rather than milliseconds. Times of 60'050 and
            // 60'055 differ, yet both come to 6005 and would fail here.
            EXPECT_GT(racer[RaceForm::RACERINFO_RESULT_TIME] / 10, timeAhead / 10);
            timeAhead = racer[RaceForm::RACERINFO_RESULT_TIME];
        }
        // After the loop timeAhead is the time of the last place, so this bounds the times of the
        // whole field and not only that of the car just behind the winner.
        EXPECT_LT(timeAhead, 2 * race.Player().goalTime_);
        EXPECT_EQ(GetPlayerPoints(Entry(SERIES)), EntryData::RANK_POINTS[0]);
        EXPECT_FALSE(race.form.showRetryButton_);
    }));
}

TEST(Results, ALeaderWhoRetiresComesLastWithNothing) {
    EXPECT_TRUE(PlayNewGame([] {
        Race race({.entry = SERIES, .strength = WINNER});
        ASSERT_TRUE(race.RunToStart());
        // The car has to lead when it retires. One that was last already would end up last anyway
        // and show nothing about the others moving up.
        ASSERT_TRUE(race.RunUntil([&race] { return race.Player().rank_ == 0; }));
        // The argument true gives the race up for the player; the tests of an ordinary finish pass
        // false.
        race.form.Goal(true);

        const Array<int> last = race.form.racerInfo_[race.form.racerInfo_.Length() - 1];
        EXPECT_TRUE(IsPlayerRow(last));
        EXPECT_EQ(last[RaceForm::RACERINFO_RESULT_TIME], NO_RESULT);
        EXPECT_EQ(GetPlayerPoints(Entry(SERIES)), 0);
        // Everyone behind it has moved up a place, so that the places run without a gap.
        for (int place = 0; place < race.form.racerInfo_.Length(); place++) {
            EXPECT_EQ(race.form.racerInfo_[place][RaceForm::RACERINFO_RESULT_RANK], place);
        }
        EXPECT_TRUE(race.RunToEnd());
        // -1 marks a circuit without a best time, so the NO_RESULT of the retired car must not
        // have been entered as one.
        EXPECT_EQ(race.form.circuit_->bestTime_, -1);
    }));
}

/// Finishes every car at once: the car of each row of `racerInfo_` in its order takes the place of that row, with the
/// time that `times` gives that place, or 70 s and a second a place beyond it.
void FinishInGridOrder(RaceForm& form, const std::vector<int>& times) {
    for (int place = 0; place < form.racerInfo_.Length(); place++) {
        // GetActor gives the car itself and not a copy. Only the cars are changed here; the result
        // columns of the rows are left for Goal to fill in.
        Human& car = GetActor(form.racerInfo_[place]);
        car.rank_ = place;
        car.goal_ = true;
        // With times of {60'000} the first car gets 60'000, the second 71'000 and the third
        // 72'000. An empty list starts the first at 70'000.
        car.goalTime_ = place < std::ssize(times) ? times[place] : 70'000 + 1'000 * place;
    }
}

TEST(Goal, NoTimeBeatsABetterPlaceAndNoTwoShowTheSameHundredth) {
    EXPECT_TRUE(PlayNewGame([] {
        Race race({.entry = SERIES});
        ASSERT_TRUE(race.RunToStart());
        ASSERT_GE(race.form.racerInfo_.Length(), 5);
        FinishInGridOrder(race.form, {60'000, 59'990, 61'000, 62'001, 62'008});
        race.form.Goal(false);

        // The second car's 59'990 would beat the 60'000 ahead of it and becomes 60'050. The
        // fifth's 62'008 falls in the same hundredth as 62'001, 6200 for both, and moves on by ten
        // to 62'018. Times already in order stay as they are.
        const std::vector<int> expected{60'000, 60'050, 61'000, 62'001, 62'018};
        for (int place = 0; place < race.form.racerInfo_.Length(); place++) {
            const Array<int>& row = race.form.racerInfo_[place];
            const int time = place < std::ssize(expected) ? expected[place] : 70'000 + 1'000 * place;
            EXPECT_EQ(row[RaceForm::RACERINFO_RESULT_TIME], time) << place;
            // The corrected time has to reach the car as well as its row, or the two would
            // disagree about the same finish.
            EXPECT_EQ(GetActor(row).goalTime_, time) << place;
        }
    }));
}

TEST(Goal, ACarJustOverTheLineAfterItsLastLapIsTimedOnItsLapsAlone) {
    EXPECT_TRUE(PlayNewGame([] {
        Race race({.entry = SERIES});
        ASSERT_TRUE(race.RunToStart());
        FinishInGridOrder(race.form, {60'000});
        Human& last = GetActor(race.form.racerInfo_[race.form.racerInfo_.Length() - 1]);
        last.goal_ = false;
        last.startLine_ = true;
        for (int lap = 0; lap < last.lapTime_.Length(); lap++) {
            // At 100 s a lap this car is well behind the others, which take 70-odd seconds for the
            // whole race. Its time thus needs no correction for its place, and the plain sum of
            // its laps can be expected.
            last.lapTime_[lap] = 100'000;
        }
        // One past the last index of lapTime_: every lap is complete, and there is no entry for a
        // lap still running.
        last.thisLap_ = last.lapTime_.Length();
        // Exactly the full distance, so that nothing remains to be driven for which time could be
        // added.
        last.movingTotalPosition_ = last.GetTotalLapsDistance();
        race.form.Goal(false);
        EXPECT_EQ(last.goalTime_, 100'000 * last.lapTime_.Length());
    }));
}

TEST(Goal, AWreckedLeaderKeepsItsPlaceWithoutATimeAndItsTeamScoresNothing) {
    EXPECT_TRUE(PlayNewGame([] {
        Race race({.entry = SERIES});
        ASSERT_TRUE(race.RunToStart());
        RaceForm& form = race.form;
        // Two rivals race for the first one's team, which leaves the second one's team without a car.
        SortRows(form.racerInfo_, RaceForm::RACERINFO_TEAM);
        ASSERT_GE(form.racerInfo_.Length(), 3);
        // The sort has to bring the player to the front, because the next two rows are taken for
        // rivals without another check.
        ASSERT_TRUE(IsPlayerRow(form.racerInfo_[0]));
        const int team = form.racerInfo_[1][RaceForm::RACERINFO_TEAM];
        const int absent = form.racerInfo_[2][RaceForm::RACERINFO_TEAM];
        ASSERT_NE(team, absent);
        // The team is kept both in the row and in the car, and the two must be changed together.
        form.racerInfo_[2][RaceForm::RACERINFO_TEAM] = team;
        GetActor(form.racerInfo_[2]).team_ = team;
        // They lead, and the first is wrecked.
        std::ranges::rotate(form.racerInfo_, form.racerInfo_.begin() + 1);
        // The 0 is only a filler for the leader, whose goal_ is taken back below. The car behind
        // it, of the same team, finishes in 60 s.
        FinishInGridOrder(form, {0, 60'000});
        Human& wrecked = GetActor(form.racerInfo_[0]);
        wrecked.goal_ = false;
        wrecked.destroy_ = true;
        form.Goal(false);

        EXPECT_EQ(form.racerInfo_[0][RaceForm::RACERINFO_RESULT_TIME], NO_RESULT);
        EXPECT_EQ(form.racerInfo_[0][RaceForm::RACERINFO_RESULT_POINT], 0);
        EXPECT_EQ(form.racerInfo_[1][RaceForm::RACERINFO_RESULT_TIME], 60'000);
        EXPECT_GT(form.racerInfo_[1][RaceForm::RACERINFO_RESULT_POINT], 0);
        // The round is still the entry's nextCircuit_, since nothing has booked the race and moved
        // the series on.
        const Ref<RaceRecord> record = Entry(SERIES).record_->GetRaceRecord(Entry(SERIES).nextCircuit_);
        ASSERT_TRUE(record);
        // The second car has points in its own row, and still its team is booked with 0 points and
        // a best rank of -1, just like the team that had no car in the race. Both teams must have
        // a row all the same.
        for (const int scoreless : {team, absent}) {
            const Array<int> scored = record->GetTeamRecord(scoreless);
            ASSERT_TRUE(scored) << scoreless;
            EXPECT_EQ(scored[RaceRecord::TEAM_POINT], 0) << scoreless;
            EXPECT_EQ(scored[RaceRecord::TEAM_BESTRANK], -1) << scoreless;
        }
        // The form keeps a table of its own beside the record, and the two have to agree.
        EXPECT_EQ(form.GetTeamInfo(team)[RaceForm::TEAMINFO_POINT], 0);
    }));
}

TEST(Goal, TwoCarsAreOfferedARetryUnlessTheyTookTheFirstTwoPlaces) {
    struct Case {
        int first;
        int second;
        bool retry;
    };
    EXPECT_TRUE(PlayNewGame([] {
        // Each case gets a new race, because Goal ends the one it is called on. The second case is
        // the first with the places swapped, so the order of the two cars must not matter.
        for (const Case& places : {Case{0, 1, false}, Case{1, 0, false}, Case{0, 2, true}, Case{1, 2, true}}) {
            Race race({.entry = SERIES});
            ASSERT_TRUE(race.RunToStart());
            RaceForm& form = race.form;
            FinishInGridOrder(form, {});
            // A rival's car races for the team as its second.
            const auto rival =
                std::ranges::find_if(form.racerInfo_, [](const Array<int>& row) { return !IsPlayerRow(row); });
            // The iterator is used unchecked: the field must hold at least one car that is not the
            // player's.
            Human& second = GetActor(*rival);
            second.team_ = PLAYER_TEAM;
            form.players_ = {form.players_[0], RefOf(second)};
            Human& first = *form.players_[0];
            // The other cars fill the other places in their order.
            int place = 0;
            for (const Array<int>& row : form.racerInfo_) {
                Human& car = GetActor(row);
                if (&car == &first || &car == &second) continue;
                // A loop and not a single test, as the two places can be neighbours: with 0 and 1
                // taken, the first of the other cars goes straight to 2. With 0 and 2 taken, the
                // others get 1, 3, 4 and so on.
                while (place == places.first || place == places.second)
                    place++;
                car.rank_ = place++;
            }
            first.rank_ = places.first;
            second.rank_ = places.second;
            // The rows still stand in the order of the grid here, so the outcome has to come from
            // the rank_ of the cars.
            form.Goal(false);
            EXPECT_EQ(form.showRetryButton_, places.retry) << places.first << " " << places.second;
        }
    }));
}

TEST(Results, AWinIsPaidAndBookedOnce) {
    EXPECT_TRUE(PlayNewGame([] {
        const EntryData& entry = Entry(test::FIRST_RACE);
        const int64_t money = SaveLong(SAVEL_MONEY);
        const int fuel = app::GetFuel();
        {
            // The plan names no entry, and the race is then the one of test::FIRST_RACE, whose
            // prize is expected below. The block ends the race before it is booked.
            Race race({.strength = WINNER});
            ASSERT_TRUE(race.RunToEnd());
            // The prize is paid by the end of the race itself, before RaceResult has been called.
            EXPECT_EQ(SaveLong(SAVEL_MONEY), money + entry.prizeMoney_);
            EXPECT_LT(app::GetFuel(), fuel);
            EXPECT_EQ(race.form.circuit_->bestTime_, race.Player().goalTime_);
        }
        App().frmGame_->RaceResult();
        // The second call must find nothing left to book, or championCount_ would be 2.
        App().frmGame_->RaceResult();
        EXPECT_EQ(entry.championCount_, 1);
        // Ranks count from zero, so 0 is a win; -1 is the value for none.
        EXPECT_EQ(entry.highRank_, 0);
        EXPECT_TRUE(entry.winningRecord_);
        EXPECT_EQ(SaveInt(SAVEI_OPEN_RACE), -1);
    }));
}

TEST(Results, ARoundWhoseRecordIsMissingIsStillBookedAndTheSeriesGoesOn) {
    EXPECT_TRUE(PlayNewGame([] {
        EntryData& entry = Entry(SERIES);
        ASSERT_TRUE(Race({.entry = SERIES, .strength = WINNER}).RunToEnd());
        const int round = entry.nextCircuit_;
        // The record is taken away between the race and its booking, so RaceResult meets a null
        // where it would look the round up.
        entry.record_->records_[round] = nullptr;
        App().frmGame_->RaceResult();
        EXPECT_EQ(entry.nextCircuit_, round + 1);
        // The result is used up even so; left in the save, it could be booked again for the next
        // round.
        EXPECT_EQ(SaveInt(SAVEI_RACE_RESULT), -1);
    }));
}

TEST(Results, ARoundCountsWhenTheGameIsClosedAfterItsGoalButNotBefore) {
    EXPECT_TRUE(PlayNewGame([] {
        for (const bool finished : {true, false}) {
            // The second case needs a game of its own: otherwise the round and the points of the
            // first would still be there, and nextCircuit_ would go on from 1.
            test::BeginNewGame();
            {
                Race race({.entry = SERIES, .strength = WINNER});
                // The race is dropped at the end of this block without being finished, which
                // stands for closing the game at that point.
                ASSERT_TRUE(finished ? race.RunToGoal() : race.RunToStart());
            }
            App().frmGame_->RaceResult();
            // The series moves on in both cases. What an unfinished round loses is its points.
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
        // In a final the gauge might be filled for the title, so the round must be an earlier one.
        ASSERT_FALSE(IsLastRound(Entry(SERIES)));
        ASSERT_EQ(race.Player().rank_, 0);
        Character& guest = *App().characters_[race.form.racerInfo_[0][RaceForm::RACERINFO_DRIVER]];
        // With the gauge empty and only this guest in the audience, publicity_[0] is what the
        // guest gains from the race.
        guest.fanGauge_ = 0;
        race.form.audiences_ = {};
        race.form.audiences_.Add(guest.id_);

        EnterPublicity(race.form);
        const int share = race.form.publicity_[0];
        // The plain share has to be less than the whole gauge, or the flag would make no visible
        // difference.
        ASSERT_LT(share, guest.GetFanGaugeMax());
        guest.flag_ |= Character::FLAG_FORCE_AUDIENCE;
        EnterPublicity(race.form);
        // Exactly the full gauge: the second call sets the value anew and does not add to the
        // first share.
        EXPECT_EQ(race.form.publicity_[0], guest.GetFanGaugeMax());
    }));
}

TEST(Results, AFirstRaceJustAheadOfTheTeamsOtherCarIsCommentedOnAndBooked) {
    EXPECT_TRUE(PlayNewGame([] {
        EntryData& entry = Entry(test::FIRST_RACE);
        ASSERT_TRUE(Race({.strength = WINNER}).RunToEnd());
        // Second, with the team's other car right behind: no team has its best car in third place.
        RaceRecord& round = *entry.record_->GetRaceRecord(entry.nextCircuit_);
        // Three rows are rearranged below, which has to leave at least one rival behind them.
        ASSERT_GE(round.racers_.Length(), 4);
        const Array<int> winner = round.racers_[0];
        round.racers_[0] = round.racers_[1];
        round.racers_[1] = winner;
        round.racers_[2][RaceRecord::RACER_TEAMID] = PLAYER_TEAM;
        for (const Array<int>& team : round.teams_) {
            // Each team row holds its best rank as a value of its own, which no longer fits once
            // racers have changed places. It is worked out again from the changed rows: 1 for the
            // player, and 2 for no team.
            team[RaceRecord::TEAM_BESTRANK] = round.FindBestRank(team[RaceRecord::TEAM_TEAMID]);
        }
        ASSERT_EQ(entry.GetRaceRank(entry.nextCircuit_, PLAYER_TEAM), 1);
        // The saved result has to tell the same story as the edited record: 1 is second place,
        // counted from zero.
        SaveInt(SAVEI_RACE_RESULT) = 1;

        App().frmGame_->RaceResult();
        // A second place in the first race counts for this event too.
        EXPECT_TRUE(app::CheckAlreadyEvent(EVENT_FIRST_RACE_WIN));
        EXPECT_EQ(entry.highRank_, 1);
        EXPECT_EQ(SaveInt(SAVEI_OPEN_RACE), -1);
    }));
}

TEST(Results, ASeriesIsClosedWhenItsFinalIsAbandoned) {
    EXPECT_TRUE(PlayNewGame([] {
        WinUpToTheFinal();
        // The final is started and then dropped with the temporary, before any car has a result.
        ASSERT_TRUE(Race({.entry = SERIES}).RunToStart());
        App().frmGame_->RaceResult();
        // The checks follow a repeated booking, so the state of the closed series must also hold
        // when RaceResult finds nothing new.
        App().frmGame_->RaceResult();
        EXPECT_NE(Entry(SERIES).highRank_, -1);
        // Winning all the earlier rounds is not enough for a winningRecord_, though the series
        // does get a highRank_.
        EXPECT_FALSE(Entry(SERIES).winningRecord_);
        EXPECT_EQ(SaveInt(SAVEI_OPEN_RACE), -1);
    }));
}

TEST(Results, AVisitForTheTitleCeremonyIsNoRace) {
    EXPECT_TRUE(PlayNewGame([] {
        WinUpToTheFinal();
        RunAndBook({.entry = SERIES, .strength = WINNER});
        ASSERT_EQ(Entry(SERIES).championCount_, 1);
        // These three values are what a real race could change, so they are noted after the final
        // has been booked and before the visit begins.
        const int bestTime = Entry(SERIES).bestTime_;
        const int entries = SaveInt(SAVEI_TOTAL_ENTRY);
        const int fuel = app::GetFuel();

        RaceForm& form = *App().frmRace_;
        // Both the entry and the flag must be set before Init, which picks the form's state by
        // them.
        SaveInt(SAVEI_CELEMONY_ENTRY) = SERIES;
        form.championshipCelemony_ = true;
        form.Init();
        EXPECT_EQ(form.state_, RaceForm::STATE_CELEMONY);
        // The form is led out by its normal closing, so that Finish has its chance to book
        // something.
        StartClosingSequence(form);
        form.Finish();
        EXPECT_EQ(Entry(SERIES).bestTime_, bestTime);
        EXPECT_EQ(SaveInt(SAVEI_TOTAL_ENTRY), entries);
        EXPECT_EQ(app::GetFuel(), fuel);
    }));
}

TEST(Retry, APaidOneAnnulsTheRound) {
    EXPECT_TRUE(PlayNewGame([] {
        // The medals are added before the balance is noted, so the balance covers at least one
        // retry.
        app::AddMedal(app::GetRetryCost(), MyCoin::LOGTYPE_GAME);
        const int medals = app::GetMedal();
        Race race({.entry = SERIES, .strength = LOSER});
        // Read before the race has started, to be compared with the fuel after the second start.
        const int fuel = app::GetFuel();
        ASSERT_TRUE(race.RunToGoal());
        ASSERT_TRUE(race.form.showRetryButton_);
        // Without points at this stage, the zero expected after the payment would prove nothing.
        ASSERT_GT(GetPlayerPoints(Entry(SERIES)), 0);

        race.form.retryMode_ = RETRY_PAYING;
        // The mode is set directly instead of through the dialog, and the change in medals is the
        // sign that the payment has gone through.
        ASSERT_TRUE(race.RunUntil([&] { return app::GetMedal() != medals; }));
        EXPECT_EQ(app::GetMedal(), medals - app::GetRetryCost());
        EXPECT_EQ(SaveInt(SAVEI_RACE_INTERIM_RESULT), -1);
        EXPECT_EQ(GetPlayerPoints(Entry(SERIES)), 0);

        ASSERT_TRUE(race.RunToStart());
        // The fuel is back at the level from before the first start: the annulled run has cost
        // none. Nor does the second start count as another entry.
        EXPECT_EQ(app::GetFuel(), fuel);
        EXPECT_EQ(SaveInt(SAVEI_TOTAL_ENTRY), 1);
        EXPECT_EQ(race.Player().car_->durability_, race.Player().car_->GetDurabilityMax());
        ASSERT_TRUE(race.RunToGoal());
        // Only the points of the second run, not the sum of both.
        EXPECT_EQ(GetPlayerPoints(Entry(SERIES)), Entry(SERIES).GetPoint(race.Player().rank_));
    }));
}

TEST(Retry, AStuckCarRestartsARaceUnlessItIsOver) {
    EXPECT_TRUE(PlayNewGame([] {
        Race race({});
        // Calls hinder before each update, for at most 300 steps, which is 15 s at 50 ms each, and
        // stops as soon as the form is back in STATE_PRELIMINARY. That state is what tells a
        // restart.
        const auto restartsWhile = [&race](const std::function<void(int)>& hinder) {
            for (int step = 0; step < 300 && race.form.state_ != RaceForm::STATE_PRELIMINARY; step++) {
                hinder(step);
                race.form.RaceUpdate();
            }
            return race.form.state_ == RaceForm::STATE_PRELIMINARY;
        };
        ASSERT_TRUE(race.RunToStart());
        const Vec2 spot = GetPosition(race.Player());
        // The offset runs from 0 to 5.8 pixels and repeats every 59 steps. Three seconds are 60
        // steps, so step 60 stands at 0.1, where step 1 stood: the car moves in each step and
        // still gets nowhere.
        EXPECT_TRUE(restartsWhile([&](int step) {
            // It creeps a few pixels, and is back where it was three seconds ago.
            race.Player().x_ = spot.x + static_cast<float>(step % 59) / 10;
            race.Player().y_ = spot.y;
            race.Player().rapid_ = 0;
        }));

        // A wrecked car stands still by right while the race is still on: no banner comes in for it.
        ASSERT_TRUE(race.RunToStart());
        race.Player().destroy_ = true;
        race.Player().destroyFrame_ = 0;
        for (int step = 0; step < 10; step++) {
            // Set again before each update, so that the update cannot bring the count down between
            // the steps.
            race.Player().irregularCount_ = 100;
            race.form.RaceUpdate();
        }
        EXPECT_EQ(race.form.state_, RaceForm::STATE_RACE);
        EXPECT_EQ(race.form.restartMode_, RaceForm::RESTARTMODE_NONE);

        ASSERT_TRUE(race.RunToGoal());
        race.Player().destroy_ = true;
        // The same count now lasts for all 300 steps, and after the goal it must not restart the
        // race.
        EXPECT_FALSE(restartsWhile([&](int) { race.Player().irregularCount_ = 100; }));
    }));
}

TEST(Opening, APanEndsAtTheEdgeOfTheMap) {
    EXPECT_TRUE(PlayNewGame([] {
        Race race({});
        // A point far outside the map, which the camera cannot get to. The opening has to end at
        // the edge, as RunToStart waits for it to be over.
        race.form.camParam_[1] = race.form.camParam_[2] = {-100'000, -100'000};
        EXPECT_TRUE(race.RunToStart());
    }));
}

int CountGuestStands() {
    int count = 0;
    const Map& map = RaceMap();
    map.ForEachCell([&](int xi, int yi) {
        // The grid is indexed by row first, while the callback is given the column first.
        const ChipStack& chips = map.mapchips_[yi][xi];
        if (!chips || chips.Length() == 0) return;
        // Only the lowest chip of a cell is looked at, so a stand on top of something else is not
        // counted.
        const int model = chips[0]->GetModelId();
        if (model == app::CHIP_TOVIK_AUDIENCE_H || model == app::CHIP_TOVIK_AUDIENCE_W) count++;
    });
    return count;
}

// A car whose entry has no crew does not race, so it does not bring its guests' stands either.
TEST(Opening, TheStandsDressForTheGuestsCarOnlyWhereACrewEntersIt) {
    EXPECT_TRUE(PlayNewGame([] {
        // The size before the car is added is the index it is about to get, so its id and its slot
        // in the garage agree.
        const auto guest = Make<Car>(PLAYER_TEAM, App().garage_.Size(), CarData::ID_TOVIK);
        App().garage_.Add(guest);
        const auto enter = [&](int crewSlot, int carSlot) {
            // The closure runs later, when the race sets up its entry, and so it copies the slots
            // and the id rather than referring to parameters that are gone by then.
            return [=, id = guest->id_] {
                SaveInt(crewSlot) = 0;
                SaveInt(carSlot) = id;
            };
        };
        struct Case {
            const char* what;
            std::function<void()> entered;
            bool dressed;
        };
        const Case cases[] = {
            {"entered with the first crew", enter(SAVEI_RACE_GROUP1, SAVEI_RACE_MACHINE1), true},
            {"named by an entry without a crew", [id = guest->id_] { SaveInt(SAVEI_RACE_MACHINE2) = id; }, false},
        };
        for (const Case& c : cases) {
            const Race race({.entered = c.entered});
            // On the circuit of that id stands might be there without the car, and counting them
            // would say nothing about it.
            ASSERT_NE(race.form.circuit_->id_, CircuitData::ID_TOVIK);
            EXPECT_EQ(CountGuestStands() > 0, c.dressed) << c.what;
        }
    }));
}

TEST(Opening, RivalsGetCarsHoweverFewAreMeantForThem) {
    EXPECT_TRUE(PlayNewGame([] {
        const EntryData& entry = Entry(EntryData::ID_MASTER_GP);
        for (const Ref<CarData>& body : app::Records(App().carData_)) {
            // The flags stay cleared from one pass to the next, so the choice shrinks by one body
            // at a time. In the last pass no body has the flag, and still no car may be null.
            body->flag_ &= ~CarData::FLAG_MOB;
            for (const Ref<CarData>& car : ChooseDefaultCars(entry, *entry.GetCircuit(0))) {
                ASSERT_TRUE(car);
            }
        }
    }));
}

TEST(Retry, OneTapOnTheButtonAsksOnce) {
    EXPECT_TRUE(PlayNewGame([] {
        app::AddMedal(app::GetRetryCost(), MyCoin::LOGTYPE_GAME);
        Race race({});
        ASSERT_TRUE(race.RunToGoal());
        FormManager& forms = FormManager::GetInstance();
        const auto countRetryDialogs = [&forms] {
            int count = 0;
            for (int index = 0; index < forms.GetFormsNum(); index++) {
                const Ref<SubForm> window = As<SubForm>(forms.GetForm(index));
                // The cast gives null for a form of another kind, which has to be ruled out before
                // dialogId_ is read.
                if (window && window->dialogId_ == DLGID_RETRY) count++;
            }
            return count;
        };
        const auto button = Make<TouchComponent>();
        button->id = GameView::ID_RETRY;
        // One tap reaches the form as three events. Answering more than one of them would open
        // several dialogs.
        for (const int type : {TouchEvent::TYPE_DOWN, TouchEvent::TYPE_UP, TouchEvent::TYPE_CLICK}) {
            TouchEvent tap(type, button);
            race.form.OnTouchEvent(tap);
        }
        // Lets the manager carry out its pending openings and closings, so that each dialog asked
        // for is in the list when they are counted.
        forms.ExecuteInitAndFinish();
        EXPECT_EQ(countRetryDialogs(), 1);
        ASSERT_TRUE(race.form.dialog_);
        EXPECT_EQ(race.form.dialog_->dialogId_, DLGID_RETRY);
    }));
}

}  // namespace
}  // namespace game
