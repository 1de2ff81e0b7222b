// The tables and verdicts that follow the goal: places, prize money, series points, and the special races.
#include "game/calendar/entry_record.h"
#include "game/core/event_ids.h"
#include "game/core/records/character.h"
#include "game/core/records/circuit_data.h"
#include "game/core/records/entry_data.h"
#include "game/core/records/license_data.h"
#include "game/core/records/team_data.h"
#include "game/core/save_slots.h"
#include "game/mainscreen/scripts.h"
#include "game/online/league.h"
#include "game/race/race_flow.h"
#include "game/screen/form_text.h"
#include "game/staff/economy.h"
#include "game/staff/history.h"
#include "game/subwindow/sub_form.h"

namespace game::race {
namespace {

/// The step on which the verdict of a duel is given; the next one ends its mode.
constexpr int VERDICT_STEP = 5;
/// `modeFrame_` counts from here while the new standings are listed.
constexpr int RELISTING = 100;

template <class Test>
int GetBestRank(const RaceForm& form, Test isWanted) {
    // `NO_RESULT` has to be larger than any real rank, because it is the start value of a minimum.
    // A side without a wanted car thus compares as worse than one that finished.
    int best = NO_RESULT;
    for (const Array<int>& racer : form.racerInfo_) {
        const TeamData& team = *App().teamData_[racer[RaceForm::RACERINFO_TEAM]];
        if (isWanted(team)) best = std::min(best, racer[RaceForm::RACERINFO_RESULT_RANK]);
    }
    return best;
}

bool HasPointsToCount(const RaceForm& form) {
    return std::ranges::any_of(form.resultTeams_.List(),
                               [](const Array<int>& team) { return team[RaceForm::TEAMINFO_POINT] > 0; });
}

bool AreAllTeamsShown(const RaceForm& form) {
    return form.resultTeams_.Size() == form.teamInfo_.Length();
}

/// The old standings vanish from the bottom.
void UnlistTeam(RaceForm& form) {
    constexpr int PAUSE = 5;
    // The caller has already raised the frame, so 1 is the first step after a reset. Each removal
    // sets it back to 0 and one team vanishes per step; once the list is empty the frame runs on
    // to the pause.
    if (form.modeFrame_ == 1 && !form.resultTeams_.IsEmpty()) {
        form.resultTeams_.RemoveElementAt(form.resultTeams_.Size() - 1);
        form.modeFrame_ = 0;
    } else if (form.modeFrame_ == PAUSE) {
        // Sorted while nothing is listed, so the change of order is not seen until the teams are
        // added again.
        SortRows(form.teamInfo_, RaceForm::TEAMINFO_AFTER_RANK);
        form.modeFrame_ = RELISTING;
    }
}

/// A title that was missed is commented on first.
void LeaveStandings(RaceForm& form) {
    const EntryData& entry = *form.entry_;
    const int place = entry.record_->FindPlace(PLAYER_TEAM);
    // The flag makes the comment a single event: the first press opens it, and the next one finds
    // the flag set and goes on to the next mode.
    const bool comment = !form.gpResultComment_ && entry.IsGrandPrix() && IsLastRound(entry) && place != 0;
    form.gpResultComment_ = true;
    if (comment) {
        app::ExecEvent(EVENT_GP_CHAMPION_MISS, JoinArgs(GetRaceName(entry), Place(place + 1)));
    } else {
        form.NextMode();
    }
}

bool IsSingleRace(const EntryData& entry) {
    return entry.type_ == EntryData::TYPE_FREE || entry.type_ == EntryData::TYPE_SPECIAL ||
           entry.type_ == EntryData::TYPE_WEEK || entry.type_ == EntryData::TYPE_COLLABO_RACE;
}

// Words the result without paying anything; the money is booked by `StepPrize`. At least one
// player car must be present, as the first one's rank is read without a test.
void AnnouncePrize(const RaceForm& form) {
    const EntryData& entry = *form.entry_;
    int64_t total = 0;
    for (const Ref<Human>& car : form.players_) {
        total += entry.GetPrize(entry.nextCircuit_, car->rank_, car);
    }
    const int first = form.players_[0]->rank_ + 1;
    if (form.players_.Length() == 1) {
        app::ExecEvent(EVENT_RACE_RESULT_ONE_CAR, JoinArgs(Place(first), YEN(total)));
    } else {
        app::ExecEvent(EVENT_RACE_RESULT_TWO_CARS,
                       JoinArgs(Place(first), Place(form.players_[1]->rank_ + 1), YEN(total)));
    }
}

}  // namespace

int GetBestPlayerRank(const RaceForm& form) {
    return GetBestRank(form, [](const TeamData& team) { return team.id_ == PLAYER_TEAM; });
}

// The row number is itself the standing, with 0 for the leader, so the table must already be
// sorted.
int GetPlayerStanding(const EntryData& entry) {
    const Array<Array<int>>& standings = entry.record_->temas_;
    for (int row = standings.Length() - 1; row >= 0; row--) {
        if (standings[row][EntryRecord::TEAM_TEAMID] == PLAYER_TEAM) return row;
    }
    return NO_RESULT;
}

void StepRaceResult(RaceForm& form) {
    constexpr int ROW_STEPS = 10;
    const Vector<Array<int>>& shown = form.resultRacers_;
    const bool pressed = IsSelectPressed();
    do {
        // A row appears when the frame is 0, and the frame returns to 0 after ten steps while rows
        // are left. After the last row it is allowed past ten, which is what ends the loop of a
        // press.
        if (form.modeFrame_++ == 0) shown.Add(form.racerInfo_[shown.Size()]);
        if (form.modeFrame_ == ROW_STEPS && shown.Size() < form.racerInfo_.Length()) form.modeFrame_ = 0;
    } while (pressed && form.modeFrame_ <= ROW_STEPS);
    if (pressed) form.NextMode();
}

void StepPrize(RaceForm& form) {
    // Paying waits for the press, and the mode ends in the same step, so the prize is booked once.
    if (!IsSelectPressed()) return;
    for (const Array<int>& racer : form.racerInfo_) {
        if (!IsPlayerRow(racer)) continue;
        const int prize = racer[RaceForm::RACERINFO_RESULT_PRIZE];
        app::AddReport(app::REPORTKIND_INCOME, app::REPORT_PRIZE, prize);
        app::AddMoney(prize, true);
        // The prize is also added to the total of the driver in that row, apart from the team's
        // own money and the running sum in the save.
        App().characters_[racer[RaceForm::RACERINFO_DRIVER]]->prizeTotal_ += prize;
        SaveLong(SAVEL_PRIZE) += prize;
    }
    form.NextMode();
}

void EnterTeamPoints(RaceForm& form) {
    // Sorted before the copy below is made, so the list opens in the order from before the race.
    SortRows(form.teamInfo_, RaceForm::TEAMINFO_BEFORE_RANK);
    form.resultTeams_ = Vector<Array<int>>::From(form.teamInfo_);
}

void StepTeamPoints(RaceForm& form) {
    constexpr int COUNT_STEP = 10;
    constexpr int LAST_STEP = 20;
    // Decided before the loop: a press counts only while points are left, so it hurries the count
    // and is not taken as a wish to skip an empty table. The hurried loop ends by the return at
    // `LAST_STEP`.
    const bool hurried = HasPointsToCount(form) && IsSelectPressed();
    do {
        form.modeFrame_++;
        if (!HasPointsToCount(form)) {
            if (form.modeFrame_ >= LAST_STEP) return form.NextMode();
        } else if (form.modeFrame_ >= COUNT_STEP) {
            for (const Array<int>& team : form.resultTeams_) {
                if (team[RaceForm::TEAMINFO_POINT] < 1) continue;
                // Moves one point over, so the sum of both columns stays the same. All teams count
                // together, and the one with the most points sets the length.
                team[RaceForm::TEAMINFO_POINT]--;
                team[RaceForm::TEAMINFO_BEFORE_POINT]++;
            }
            // Held one short of the counting step, so the next step counts again without another
            // pause. When the points are gone the frame climbs freely to `LAST_STEP`.
            form.modeFrame_ = COUNT_STEP - 1;
        }
    } while (hurried);
}

void StepTeamRanks(RaceForm& form) {
    const bool pressed = IsSelectPressed();
    // False on the opening step, when the old list is still complete, so a press there removes one
    // team at most. Later presses run through the removal, the pause and the new list in one go.
    const bool hurried = pressed && !AreAllTeamsShown(form);
    do {
        if (++form.modeFrame_ < RELISTING) {
            UnlistTeam(form);
            // In a do-while loop this jumps to the condition, so without a hurry the step ends
            // here.
            continue;
        }
        if (!AreAllTeamsShown(form)) {
            form.resultTeams_.Add(form.teamInfo_[form.resultTeams_.Size()]);
            // Held at this value so that the next step raises it beyond `RELISTING` and adds
            // another team, one per step.
            form.modeFrame_ = RELISTING;
        }
        if (AreAllTeamsShown(form)) {
            // The press that hurried the list also leaves it; without a press the finished table
            // stays on show.
            if (pressed) LeaveStandings(form);
            return;
        }
    } while (hurried);
}

void StepMatchResult(RaceForm& form) {
    if (++form.modeFrame_ > VERDICT_STEP) return form.NextMode();
    if (form.modeFrame_ < VERDICT_STEP) return;
    const int theirs = GetBestRank(form, [](const TeamData& team) { return team.type_ == TeamData::TYPE_CREATE; });
    // 1 stands for a win. The comparison is strict, so two sides that both lack a result count as
    // a loss for the player. The slot is filled before the match is processed.
    SaveInt(SAVEI_MATCH_RACE_RESULT) = GetBestPlayerRank(form) < theirs ? 1 : 0;
    app::ProcessMatchRaceResult(form.entry_);
}

void StepRivalResult(RaceForm& form) {
    if (++form.modeFrame_ > VERDICT_STEP) return form.NextMode();
    // The verdict falls on exactly one step: with a value of 5 the steps 1 to 4 wait, step 5 opens
    // the window and step 6 moves on.
    if (form.modeFrame_ < VERDICT_STEP) return;
    const int theirs = GetBestRank(form, [](const TeamData& team) { return team.Check(TeamData::FLAG_RIVAL); });
    const auto window = Make<SubForm>(TYPE_RIVALRACE_RESULT);
    window->entry_ = form.entry_;
    window->chara_ = App().characters_[form.entry_->racers_[0][EntryData::RACER_CHARA]];
    window->value1_ = GetBestPlayerRank(form) < theirs ? 1 : 0;
    form.Push(window);
}

void StepLicenseResult(RaceForm& form) {
    const Ref<LicenseData> license = form.entry_->GetLicense();
    Ref<Human> holder;
    for (const Ref<Human>& car : form.players_) {
        // A car that did not finish has no positive time and is left out. If several cars pass,
        // the last of them in the list becomes the holder.
        if (car->goalTime_ > 0 && car->goalTime_ <= license->passTime_) holder = car;
    }
    if (holder) {
        App().history_->License(*license, holder->car_, holder->driver_);
        const auto window = Make<SubForm>(TYPE_LICENSE_ACQUIRE);
        window->license_ = license;
        form.Push(window);
    } else {
        app::ExecEvent(EVENT_LICENSE_FAILED, JoinArgs(GetRaceName(*form.entry_), NameInEvent(license->name_)));
    }
    form.NextMode();
}

void RecordBestTimes(RaceForm& form) {
    for (const Array<int>& racer : form.racerInfo_) {
        const int time = racer[RaceForm::RACERINFO_RESULT_TIME];
        // A visit for the ceremony alone has rows without any time.
        if (!IsPlayerRow(racer) || time == NO_RESULT || time < 1) continue;
        // The two records mark a missing time differently: -1 for the circuit and 0 for the entry.
        // Using one test for both would leave a first time unrecorded.
        if (form.circuit_->bestTime_ == -1 || form.circuit_->bestTime_ > time) form.circuit_->bestTime_ = time;
        if (form.entry_->bestTime_ == 0 || form.entry_->bestTime_ > time) form.entry_->bestTime_ = time;
    }
}

void FinishResults(RaceForm& form) {
    const EntryData& entry = *form.entry_;
    // An earlier round of a series is treated like a single race, as the series is not decided
    // yet.
    const bool standsAlone = IsSingleRace(entry) || !IsLastRound(entry);
    const bool byPlace = standsAlone || entry.type_ == EntryData::TYPE_MATCH;
    RecordBestTimes(form);
    // A match is judged by the place in the race even on its last round; the last round of other
    // series saves the standing in the series.
    SaveInt(SAVEI_RACE_RESULT) = byPlace ? GetBestPlayerRank(form) : GetPlayerStanding(entry);
    if (standsAlone && entry.id_ != EntryData::ID_HOLLIN) AnnouncePrize(form);
}

}  // namespace game::race
