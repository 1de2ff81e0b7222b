// The end of a race: final places and times, the record for the series, and which results follow.
#include <numeric>

#include "game/calendar/entry_record.h"
#include "game/core/event_ids.h"
#include "game/core/game_save.h"
#include "game/core/map.h"
#include "game/core/records/character.h"
#include "game/core/records/circuit_data.h"
#include "game/core/records/entry_data.h"
#include "game/core/records/license_data.h"
#include "game/core/records/team_data.h"
#include "game/mainscreen/scripts.h"
#include "game/race/race_car.h"
#include "game/race/race_flow.h"

namespace game {
namespace {

using namespace race;

// Settles a race when RaceForm::Goal is called. Player cars that dropped out go to the last places
// first, because wins, points and prizes are read from rank_, which counts from 0. The rows of
// racerInfo_ then get their result columns, are sorted by place, and have their times brought into
// line with that order. The sorted rows feed the team scores, which go into the record of the
// entry, and the podium. StartResults queues the first result screens in modeStack_ and
// QueueEnding appends the last ones, so those two must run in that order.
constexpr int PODIUM = 3;

// A car that has reached the goal keeps its result even if it is wrecked or retired afterwards.
// Retiring takes out the player's cars only; rivals still on their way get an estimated time in
// FixResult.
bool HasDroppedOut(const Human& car, bool retire) {
    return !car.goal_ && (car.destroy_ || (retire && IsPlayers(car)));
}

// Closes the gap before taking the last place, so the ranks stay a gapless run from 0. With 6
// racers and the car at rank 2, ranks 3, 4 and 5 become 2, 3 and 4, and the car gets 5. A second
// car sent back afterwards ends up behind the first.
void SendToBack(Human& car, int racers) {
    for (const Ref<Human>& other : RaceCars()) {
        if (other->rank_ > car.rank_) other->rank_--;
    }
    car.rank_ = racers - 1;
    car.goalCamX_ = car.goalX_ = car.x_;
    car.goalCamY_ = car.goalY_ = car.y_;
}

void EndAuras(const RaceForm& form) {
    for (const Ref<Human>& car : form.players_) {
        Character& driver = *car->driver_;
        // Only the kind that lasts for one race is cleared; a driver with another value in
        // useAuraType_ keeps it.
        if (driver.useAuraType_ == Character::USEAURA_RACE) driver.useAuraType_ = -1;
    }
}

void CreditWin(const RaceForm& form) {
    for (const Ref<Human>& car : form.players_) {
        // Must follow SendToBack, or a player who retired while leading would be credited with the
        // win.
        if (car->rank_ != 0) continue;
        car->driver_->entryWin_++;
        SaveInt(SAVEI_TOTAL_WIN)++;
    }
}

void LearnCircuit(const RaceForm& form) {
    for (const Ref<Human>& car : form.players_) {
        // Counts for each player car whatever its place, so a race that was given up still adds
        // one.
        car->driver_->circuitLearning_[form.circuit_->id_]++;
    }
}

void RecordPlacings(const RaceForm& form) {
    for (const Ref<Human>& car : form.players_) {
        car->driver_->AddRaceRecord(form.entry_->id_, form.entry_->nextCircuit_, car->rank_);
    }
}

bool CouldDoBetter(const RaceForm& form) {
    if (form.entry_->type_ == EntryData::TYPE_LICENSE) {
        const int limit = form.entry_->GetLicense()->passTime_;
        // A time equal to the limit passes. This has to be asked before FixResult, which replaces
        // the -1 of an unfinished car with an estimate or NO_RESULT.
        return std::ranges::any_of(
            form.players_, [limit](const Ref<Human>& car) { return car->goalTime_ == -1 || car->goalTime_ > limit; });
    }
    // The best that n cars can do is to fill ranks 0 to n - 1. With two cars, ranks 0 and 1 leave
    // nothing to gain, while a car at rank 2 makes this true.
    return std::ranges::any_of(form.players_,
                               [&form](const Ref<Human>& car) { return car->rank_ >= form.players_.Length(); });
}

void StartResults(RaceForm& form) {
    const EntryData& entry = *form.entry_;
    form.ChangeState(RaceForm::STATE_RESULT);
    StartSequence(form, {RaceForm::MODE_WAIT, RaceForm::MODE_OPENWINDOW, RaceForm::MODE_RESULT_RACE});
    form.resultRacers_.Clear();
    form.resultTeams_.Clear();

    const Vector<int>& modes = form.modeStack_;
    // A licence exam shows its own verdict and none of the prize, team, experience or sponsor
    // screens.
    if (entry.type_ == EntryData::TYPE_LICENSE) {
        modes.Add(RaceForm::MODE_RESULT_LICENSE);
        return;
    }
    if (entry.prizeMoney_ >= 1) modes.Add(RaceForm::MODE_RESULT_PRIZE);
    if (entry.IsGrandPrix()) {
        modes.Add(RaceForm::MODE_RESULT_TEAM_POINT);
        modes.Add(RaceForm::MODE_RESULT_TEAM_RANK);
    }
    modes.Add(RaceForm::MODE_RESULT_EXP);
    if (!form.audiences_.IsEmpty()) modes.Add(RaceForm::MODE_RESULT_SPONSOR);
}

/// What a car that is still on its way would have needed.
int EstimateTime(const Human& car, int qualifyingTime) {
    const int laps = car.lapTime_.Length();
    // Too short a drive gives no useful average, so below a third of totalDistance_ the qualifying
    // time stands in for every lap.
    if (!car.startLine_ || car.movingTotalPosition_ < RaceMap().totalDistance_ / 3) return qualifyingTime * laps;
    // A car that has just crossed the line after its last lap counts one lap beyond the table.
    const auto begun = car.lapTime_.begin() + std::min(car.thisLap_ + 1, laps);
    // Adds up the laps begun so far, the current one included, in 64 bits so that the sum cannot
    // overflow an int.
    const int64_t driven = std::accumulate(car.lapTime_.begin(), begun, int64_t{0});
    // Assumes the average pace so far for the whole distance: 60000 ms for 2000 units of 3000
    // gives 90000 ms.
    return ToInt(static_cast<float>(driven) * car.GetTotalLapsDistance() / car.movingTotalPosition_);
}

void FixResult(const EntryData& entry, const Array<int>& racer, bool retire) {
    const Ref<Human> car = App().allHumans_[racer[RaceForm::RACERINFO_HUMAN_INDEX]];
    if (!car->goal_) {
        // HasDroppedOut tests goal_, so the time has to be chosen before goal_ is set below. Cars
        // that finished skip this block and keep their real time.
        car->goalTime_ =
            HasDroppedOut(*car, retire) ? NO_RESULT : EstimateTime(*car, racer[RaceForm::RACERINFO_PRE_TIME]);
        car->goal_ = true;
        if (car->nitroSwitch_) car->NitroBoost(false);
    }
    // The elements are written through a const reference to the array, so the results land in the
    // form's own racerInfo_ row.
    racer[RaceForm::RACERINFO_RESULT_RANK] = car->rank_;
    racer[RaceForm::RACERINFO_RESULT_TIME] = car->goalTime_;
    // Without a time there are no points, even for a wrecked rival that still holds a good rank.
    racer[RaceForm::RACERINFO_RESULT_POINT] = car->goalTime_ == NO_RESULT ? 0 : entry.GetPoint(car->rank_);
    racer[RaceForm::RACERINFO_RESULT_PRIZE] = entry.GetPrize(entry.nextCircuit_, car->rank_, car);
}

/// No time beats that of a better place, and no two look the same in hundredths.
void SeparateTimes(const Array<Array<int>>& racers) {
    constexpr int STEP_MS = 50;
    constexpr int HUNDREDTH = 10;
    // Returns a reference into the row, so assigning to time(place) changes the result itself. The
    // rows must already be sorted by rank.
    const auto time = [&racers](int place) -> int& { return racers[place][RaceForm::RACERINFO_RESULT_TIME]; };
    for (int place = 1; place < racers.Length(); place++) {
        // A rival that was wrecked keeps its place with no time: one step beyond that would wrap round to a negative
        // time, so the cars behind it keep their own.
        if (time(place) < time(place - 1) && time(place - 1) != NO_RESULT) time(place) = time(place - 1) + STEP_MS;
    }
    for (int place = 0; place < racers.Length(); place++) {
        for (int later = place + 1; later < racers.Length() && time(place) != NO_RESULT; later++) {
            // The screen shows hundredths, so 61003 and 61007 would look like a tie; the later one
            // becomes 61017. Each place is compared with all those behind it, which catches ties
            // that an earlier shift has created.
            if (time(later) != NO_RESULT && time(later) / HUNDREDTH == time(place) / HUNDREDTH)
                time(later) += HUNDREDTH;
        }
        // The car gets the corrected time too, so that it agrees with its row.
        GetActor(racers[place]).goalTime_ = time(place);
    }
}

/// The team's best-placed row of the sorted results, or -1 for a team that has no car in them.
int FindFirstRow(const RaceForm& form, int team) {
    for (int row = 0; row < form.racerInfo_.Length(); row++) {
        if (form.racerInfo_[row][RaceForm::RACERINFO_TEAM] == team) return row;
    }
    return -1;
}

/// A team scores with its best car only.
Ref<RaceRecord> ScoreTeams(const RaceForm& form) {
    const auto record = Make<RaceRecord>();
    record->racers_ = Array<Array<int>>(form.racerInfo_.Length());
    std::ranges::transform(form.racerInfo_, record->racers_.begin(), [](const Array<int>& racer) {
        return Array<int>{racer[RaceForm::RACERINFO_TEAM], racer[RaceForm::RACERINFO_DRIVER],
                          racer[RaceForm::RACERINFO_RESULT_TIME]};
    });
    record->teams_ = Array<Array<int>>(form.teamInfo_.Length());
    std::ranges::transform(form.teamInfo_, record->teams_.begin(), [&form](const Array<int>& team) {
        const int id = team[RaceForm::TEAMINFO_TEAM];
        // The entry for a team that scored nothing: no points and -1 as its best rank.
        const Array<int> scored{id, 0, -1};
        const int row = FindFirstRow(form, id);
        if (row == -1) return scored;
        const Array<int>& best = form.racerInfo_[row];
        // The form's own row is filled here as well, before the check for a missing time, so the
        // best driver is known even when the record keeps the empty entry.
        team[RaceForm::TEAMINFO_POINT] = best[RaceForm::RACERINFO_RESULT_POINT];
        team[RaceForm::TEAMINFO_BESTDRIVER] = best[RaceForm::RACERINFO_DRIVER];
        if (best[RaceForm::RACERINFO_RESULT_TIME] == NO_RESULT) return scored;
        scored[RaceRecord::TEAM_POINT] = best[RaceForm::RACERINFO_RESULT_POINT];
        // The row index serves as the rank, which holds because the rows are sorted and the ranks
        // have no gaps.
        scored[RaceRecord::TEAM_BESTRANK] = row;
        return scored;
    });
    // Highest points first; teams with equal points keep their order from teamInfo_.
    std::ranges::stable_sort(record->teams_, std::greater(),
                             [](const Array<int>& team) { return team[RaceRecord::TEAM_POINT]; });
    return record;
}

// Goal calls this on both sides of AddRaceRecord with different columns, so that the standings
// before and after the race can be compared. A team missing from the series keeps its columns
// untouched.
void CopyStandings(const RaceForm& form, int rankColumn, int pointColumn) {
    const EntryRecord& series = *form.entry_->record_;
    for (const Array<int>& team : form.teamInfo_) {
        const int place = series.FindPlace(team[RaceForm::TEAMINFO_TEAM]);
        if (place == -1) continue;
        team[rankColumn] = place;
        team[pointColumn] = series.temas_[place][EntryRecord::TEAM_POINT];
    }
}

void QueueEnding(const RaceForm& form) {
    const EntryData& entry = *form.entry_;
    const Vector<int>& modes = form.modeStack_;
    const int best = GetBestPlayerRank(form);
    if (entry.type_ == EntryData::TYPE_RIVAL) {
        modes.Add(RaceForm::MODE_RESULT_RIVAL);
    } else if (entry.type_ == EntryData::TYPE_MATCH) {
        modes.Add(RaceForm::MODE_RESULT_MATCH);
    } else if (entry.id_ == EntryData::ID_HOLLIN) {
        // This entry shows the rival's result only after a win; otherwise it goes straight to the
        // common ending below.
        if (best == 0) modes.Add(RaceForm::MODE_RESULT_RIVAL);
    } else if (entry.type_ != EntryData::TYPE_LICENSE) {
        // A ceremony closes the race by itself.
        if (best < PODIUM) return modes.Add(RaceForm::MODE_CELEMONY);
        // Reached only when no player car is on the podium. The standing already includes this
        // race, since Goal adds the record before it queues the ending.
        const bool champion = entry.IsGrandPrix() && IsLastRound(entry) && entry.record_->FindPlace(PLAYER_TEAM) <= 0;
        if (champion) return modes.Add(RaceForm::MODE_WCHAMPCELEMONY);
    }
    for (const int mode : {RaceForm::MODE_FIN, RaceForm::MODE_FADE_OUT, RaceForm::MODE_SCENE_CHANGE}) {
        modes.Add(mode);
    }
}

void FillPodium(RaceForm& form) {
    // A race with fewer than three cars has a shorter podium, which also keeps the span within
    // racerInfo_.
    const int places = std::min(PODIUM, form.racerInfo_.Length());
    form.winners_ = Array<Array<int>>::From(std::span(form.racerInfo_.begin(), places));
    form.winnersFrame_ = Array<int>(places);
    const auto first = std::ranges::find_if(form.winners_, IsPlayerRow);
    form.bestPlayer_ = first == form.winners_.end() ? -1 : static_cast<int>(first - form.winners_.begin());
}

/// A round of a championship counts even if the game is closed during its results.
void SaveInterimResult(RaceForm& form) {
    const EntryData& entry = *form.entry_;
    RecordBestTimes(form);
    // The last round stores the final standing in the series, other rounds the best place in this
    // race. Both need the race to be in the record and the ranks to be final.
    SaveInt(SAVEI_RACE_INTERIM_RESULT) = IsLastRound(entry) ? GetPlayerStanding(entry) : GetBestPlayerRank(form);
    app::AutoSave();
}

}  // namespace

void RaceForm::Goal(bool retire) {
    signalMode_ = SIGNAL_HIDDEN;
    EndAuras(*this);
    for (const Array<int>& racer : racerInfo_) {
        Human& car = GetActor(racer);
        if (IsPlayers(car) && HasDroppedOut(car, retire)) SendToBack(car, racerInfo_.Length());
    }
    CreditWin(*this);
    if (players_.Length() == 2 && !app::CheckAlreadyEvent(EVENT_FIRST_TWIN_DEBUT))
        app::ExecEvent(EVENT_FIRST_TWIN_DEBUT);
    LearnCircuit(*this);
    showRetryButton_ = CouldDoBetter(*this);
    StartResults(*this);

    for (const Array<int>& racer : racerInfo_) {
        FixResult(*entry_, racer, retire);
    }
    // SeparateTimes, FindFirstRow and FillPodium all take the row order as the order of places.
    SortRows(racerInfo_, RACERINFO_RESULT_RANK);
    SeparateTimes(racerInfo_);
    CopyStandings(*this, TEAMINFO_BEFORE_RANK, TEAMINFO_BEFORE_POINT);
    entry_->record_->AddRaceRecord(ScoreTeams(*this), *entry_);
    CopyStandings(*this, TEAMINFO_AFTER_RANK, TEAMINFO_AFTER_POINT);

    QueueEnding(*this);
    RecordPlacings(*this);
    FillPodium(*this);
    // Cleared before SaveInterimResult, so the flag is already down when the automatic save runs.
    SaveInt(SAVEI_DURING_RACE) = 0;
    if (entry_->IsGrandPrix()) SaveInterimResult(*this);
}

Ref<Human> RaceForm::GetCarObject(TeamData& team) const {
    // A team may have more than one car here; the first in RaceCars() is returned, or null if
    // there is none.
    const auto found = std::ranges::find(RaceCars(), team.id_, [](const Ref<Human>& car) { return car->team_; });
    return found == RaceCars().end() ? nullptr : *found;
}

Array<int> RaceForm::GetTeamInfo(int team) const {
    const auto found = std::ranges::find(teamInfo_, team, [](const Array<int>& row) { return row[TEAMINFO_TEAM]; });
    return found == teamInfo_.end() ? nullptr : *found;
}

}  // namespace game
