// Booking a race back at the base, including one that was cut off by closing the game.
#include "game/calendar/entries.h"
#include "game/calendar/entry_record.h"
#include "game/cars/car_record.h"
#include "game/cars/garage.h"
#include "game/core/analytics.h"
#include "game/core/car.h"
#include "game/core/event_ids.h"
#include "game/core/game_services.h"
#include "game/core/records/character.h"
#include "game/core/records/circuit_data.h"
#include "game/core/records/entry_data.h"
#include "game/core/records/license_data.h"
#include "game/core/records/skill_data.h"
#include "game/core/records/team_data.h"
#include "game/core/util.h"
#include "game/mainscreen/scripts.h"
#include "game/online/league.h"
#include "game/race/race_flow.h"
#include "game/race/race_prizes.h"
#include "game/screen/form_text.h"
#include "game/screen/game_form.h"
#include "game/screen/popup_messages.h"
#include "game/screen/time_text.h"
#include "game/staff/delayed_scripts.h"
#include "game/staff/group.h"
#include "game/staff/history.h"
#include "game/staff/staff.h"
#include "game/staff/team_rank.h"

namespace game {
namespace {

using namespace race;

constexpr int NONE = -1;
constexpr int PODIUM = 3;
/// The column of the result in the history's record of an entry.
constexpr int HISTORY_RESULT = 1;

/// Both are null when the row was not one of the player's.
struct Finisher {
    Ref<Car> car;
    Ref<Character> driver;
};

// The <0> and <1> in `text` stand for the parts of `args`, in the order in which they were joined.
void Tell(const String& text, const String& args) {
    app::AddPopupMessage(POPUP_CHARA, LT(text, args));
}

void TellEnded(const EntryData& entry) {
    Tell("<co=0000c8><0></co>が終了しました", GetRaceName(entry));
}

/// Null when none is open.
Ref<EntryData> GetOpenEntry() {
    int& open = SaveInt(SAVEI_OPEN_RACE);
    // `open` refers to the save itself, so a number beyond the table is also cleared there, and
    // later readers find no open race.
    if (open >= App().entryData_.Length()) open = NONE;
    return open == NONE ? nullptr : App().entryData_[open];
}

Ref<Group> GetCrew(const EntrySlot& slot) {
    return SaveInt(slot.crew) == NONE ? nullptr : App().groups_[SaveInt(slot.crew)];
}

// A row is matched by its driver, and the car then comes from the same slot. A place past the last
// row gives an empty result, which also covers the empty record that `BookRace` may pass. `place`
// must not be negative.
Finisher FindFinisher(const RaceRecord& race, int place) {
    if (place >= race.racers_.Length()) return {};
    for (const EntrySlot& slot : ENTRY_SLOTS) {
        const Ref<Group> crew = GetCrew(slot);
        if (crew && crew->GetDriverId() == race.racers_[place][RaceRecord::RACER_DRIVER]) {
            return {app::SearchGarage(SaveInt(slot.car)), crew->GetDriver()};
        }
    }
    return {};
}

/// -1 when the player's team was not in it.
int FindPlayer(const RaceRecord& race) {
    for (int place = 0; place < race.racers_.Length(); place++) {
        // Rows are in finishing order, so with team cars in rows 1 and 4 the better one, 1, is
        // returned.
        if (race.racers_[place][RaceRecord::RACER_TEAMID] == PLAYER_TEAM) return place;
    }
    return NONE;
}

/// Counts a round whose results were cut off. True when its title has to be announced before the books are done.
bool RecoverRound(const EntryData& entry, int place) {
    // With the flag cleared, the next call of `RaceResult` does not retire the race, and the
    // result stored here lets it book the round.
    SaveInt(SAVEI_DURING_RACE) = 0;
    SaveInt(SAVEI_RACE_RESULT) = place;
    if (entry.IsGrandPrix() && IsLastRound(entry)) {
        if (place == 0) {
            SaveInt(SAVEI_CELEMONY_ENTRY) = entry.id_;
            app::ExecEvent(EVENT_GP_CHAMPION_GET, GetRaceName(entry));
        } else {
            app::ExecEvent(EVENT_GP_CHAMPION_MISS, JoinArgs(GetRaceName(entry), Place(place + 1)));
        }
        return true;
    }
    const String name = LT(entry.GetName(entry.IsGrandPrix()));
    if (place == 0) {
        // Places count from 0, while the texts count from 1: place 1 runs the podium event as 2nd,
        // and place 3 gets only a message, as 4th.
        app::ExecEvent(EVENT_CRASH_RACE_1, name);
    } else if (place < PODIUM) {
        app::ExecEvent(EVENT_CRASH_RACE_3, JoinArgs(name, Place(place + 1)));
    } else {
        Tell("<co=0000c8><0></co>で<1>位でした", JoinArgs(name, Place(place + 1)));
    }
    return false;
}

void RetireAbandonedRace(const Ref<EntryData>& entry) {
    if (entry) {
        entry->Retire();
        Tell("<co=0000c8><0></co>をﾘﾀｲｱしました", GetRaceName(*entry));
    }
    // Cleared even without an entry, so that the same abandoned race is not handled again at the
    // next call.
    SaveInt(SAVEI_DURING_RACE) = 0;
}

void PresentLicense() {
    const LicenseData& license = *App().licenseData_[SaveInt(SAVEI_ACQUIRE_LICENSE)];
    SaveInt(SAVEI_TALK_CHARA) = license.charaStaff_;
    app::ExecuteScript(license.script_, true, LT(license.name_));
    // The save's number picks the licence above, so it is cleared last; after that, the licence is
    // not presented again.
    SaveInt(SAVEI_ACQUIRE_LICENSE) = NONE;
}

void AttractBand(GameForm& base) {
    constexpr int RACES_BETWEEN_VISITS = 5;
    if (!App().humans_[Human::TYPE_CHINDON].IsEmpty()) return;
    // Races count only while no band is on the base. From the fifth on the band is asked to
    // appear, and the count starts over only if it does; otherwise the next race tries again.
    if (++SaveInt(SAVEI_CHINDON_RACE) >= RACES_BETWEEN_VISITS && base.AppearChindon()) SaveInt(SAVEI_CHINDON_RACE) = 0;
}

void CommentOnDebut(const EntryData& entry, const RaceRecord& race) {
    constexpr std::array DEBUTS{EVENT_FIRST_RACE_WIN, EVENT_FIRST_RACE_RETIRE, EVENT_FIRST_RACE_LOWEST,
                                EVENT_FIRST_RACE_CHAMP};
    // One of these four events in the past is enough to show that the debut has been commented on.
    if (std::ranges::any_of(DEBUTS, app::CheckAlreadyEvent)) return;
    if (!race.GetTeamRecord(PLAYER_TEAM) || FindPlayer(race) == NONE) return;

    app::ExecEvent(SaveInt(SAVEI_TRAINING_COUNT) == 0 ? EVENT_FIRST_RACE_TRAINING : EVENT_FIRST_RACE_TRAININGED);
    const String name = GetRaceName(entry);
    const int place = entry.GetRaceRank(entry.nextCircuit_, PLAYER_TEAM);
    if (place == 0) {
        app::ExecEvent(EVENT_FIRST_RACE_CHAMP, name);
        // Counted by hand, without running the event.
        App().eventNum_[EVENT_FIRST_WINNER_SMILE] = 1;
    } else if (place == NONE) {
        // The last place has to be ruled out before the final branch, which reads the row behind
        // the player's. Of five racers, place 4 ends here, and place 3 reads row 4.
        app::ExecEvent(EVENT_FIRST_RACE_RETIRE, name);
    } else if (place + 1 == race.racers_.Length()) {
        app::ExecEvent(EVENT_FIRST_RACE_LOWEST, name);
    } else {
        const TeamData& beaten = *App().teamData_[race.racers_[place + 1][RaceRecord::RACER_TEAMID]];
        app::ExecEvent(EVENT_FIRST_RACE_WIN, JoinArgs(name, LT(beaten.GetName()), Place(place + 1)));
    }
    if (const Ref<Character> chief = App().groups_[0]->GetChiefMechanic()) {
        SaveInt(SAVEI_TALK_CHARA) = chief->id_;
        app::ExecEvent(EVENT_REPAIR_EXPL);
    }
}

void RecordWinningCar(EntryData& entry, const RaceRecord& race) {
    const bool byLevel = entry.type_ == EntryData::TYPE_GRANDPRIX;
    // The first winning car is kept and later wins do not replace it, except in a Grand Prix,
    // which keeps one for each level.
    if (entry.winningRecord_ && (!byLevel || entry.GetWinningRecord(EntryData::CURRENT_LEVEL))) return;
    const auto [car, driver] = FindFinisher(race, 0);
    if (!car) return;
    const auto record = Make<CarRecord>(CarRecord::Type::Entry, *car, driver);
    record->time_ = race.racers_[0][RaceRecord::RACER_TIME];
    entry.SetWinningRecord(record, EntryData::CURRENT_LEVEL);
}

void RewardTeam(GameForm& base, EntryData& entry, const RaceRecord& race, int place) {
    constexpr int CASKET_PERCENT = 5;
    // Only a free race that holds no casket gets one, with a chance of 5 in 100, whatever the
    // place.
    if (entry.type_ == EntryData::TYPE_FREE && entry.caskets_ < 1 && Util::Random(100) < CASKET_PERCENT)
        entry.caskets_++;
    base.errLine_ = 2007;
    CommentOnDebut(entry, race);
    base.errLine_ = 2010;
    if (!app::CheckAlreadyEvent(EVENT_FIRST_PRIZE) && place < PODIUM && entry.type_ != EntryData::TYPE_LICENSE) {
        SaveInt(SAVEI_TALK_CHARA) = App().groups_[0]->GetDriverId();
        app::ExecEvent(EVENT_FIRST_PRIZE);
    }
    if (const int points = entry.GetRankPoint(place); points >= 1) app::AddRankPoint(points);
    if (place == 0) entry.rankPointDown_ = true;

    // Rank points above are given in each round, but prizes wait for the end: a Grand Prix pays
    // only after its last round, and a rival race pays nothing here.
    if (entry.type_ == EntryData::TYPE_RIVAL || (entry.IsGrandPrix() && !IsLastRound(entry))) return;
    AwardParticipation(entry);
    if (place == 0) RecordWinningCar(entry, race);
    // A match hands the place on to its own prize, while the other kinds pay only for a win.
    if (entry.type_ == EntryData::TYPE_MATCH) {
        AwardMatchPrize(entry, place);
    } else if (place == 0) {
        AwardWinningPrizes(entry);
    }
}

void RecordBestPlace(const EntryData& entry, const RaceRecord& race) {
    // The entry must still point at the round just driven, so this has to run before `BookRace`
    // moves on to the next one.
    CircuitData& circuit = *entry.GetCircuit(EntryData::NEXT_ROUND);
    const int place = FindPlayer(race);
    // Only a better place goes on: with a best of 2, another 2 ends here and a 1 is recorded. Once
    // a win is recorded nothing can beat it, so the circuit's win event cannot repeat.
    if (place == NONE || (circuit.highRank_ != NONE && place >= circuit.highRank_)) return;
    circuit.highRank_ = place;
    if (entry.type_ != EntryData::TYPE_FREE) return;
    if (place == 0) app::ExecEvent(EVENT_CIRCUIT_WIN, LT(circuit.name_));
    if (place < PODIUM) App().characters_[race.racers_[place][RaceRecord::RACER_DRIVER]]->PutAura(false, -1);
}

/// The history only tells how the first attempt went.
void RecordFirstAttempt(const EntryData& entry, int result, const Finisher& finisher) {
    if (entry.entryCount_ != 1) return;
    const Ref<History::Record> record = App().history_->GetRecord(History::RecordType::Entry, {entry.id_});
    if (!record) return;
    // The column holds either a place from 0 up or `RESULT_RETIRED`.
    record->args_[HISTORY_RESULT] = result;
    if (finisher.car) record->car_ = Make<CarRecord>(CarRecord::Type::Entry, *finisher.car, finisher.driver);
}

void Withdraw(EntryData& entry) {
    entry.EntryFinish();
    if (entry.IsGrandPrix()) TellEnded(entry);
    RecordFirstAttempt(entry, History::RESULT_RETIRED, {});
}

/// The rivals grow stronger after the player's win, and ease off after a defeat.
void ScheduleNextRound(EntryData& entry, int place) {
    // At level 10, a win adds 10, second place changes nothing, third takes off 5 and anything
    // lower takes off 10.
    if (place == 0) entry.speckUp_ += entry.level_;
    if (place == 2) entry.speckUp_ -= entry.level_ / 2;
    if (place > 2) entry.speckUp_ -= entry.level_;
    // `BookRace` has already moved the entry on, so this reads the delay and the circuit of the
    // round to come, not of the one just driven.
    const int delay = entry.GetCircuitParam(EntryData::NEXT_ROUND)[EntryData::CIRCUIT_OPEN_TIME];
    const String args =
        JoinArgs(app::GetTimeTextUnit(delay, true, 1, false, u' '), LT(entry.GetCircuit(EntryData::NEXT_ROUND)->name_));
    Tell(IsLastRound(entry) ? "最終戦は <0>後 <1>です" : "次戦は <0>後 <1>です", args);
}

void AdvanceWeekRace(const Ref<EntryData>& entry) {
    constexpr int COIN_RACE_LEVELS = 2;
    // A coin race whose level has risen twice is closed by this win, before another level or prize
    // is prepared.
    if (entry->id_ == EntryData::ID_COIN_RACE && entry->levelupCount_ >= COIN_RACE_LEVELS) {
        entry->ChangeState(EntryData::STATE_CLOSE);
        return TellEnded(*entry);
    }
    entry->LevelUp(true);
    entry->rankPointDown_ = true;
    entry->acquireParticPrize_ = true;
    const Array<int>& rival = entry->racers_[0];
    // The first rival, read after the level-up, sets the prize's strength with the mean of three
    // values: 90, 100 and 110 give 100.
    const int strength =
        (rival[EntryData::RACER_SPEED] + rival[EntryData::RACER_ACCEL] + rival[EntryData::RACER_CURVE]) / 3;
    const app::PrizePick prize = app::MakeSpecialPrize(strength, false, entry);
    // When no item is picked, the entry keeps the prizes that it has.
    if (prize.item == NONE) return;
    entry->prizeItemFirst_ = prize.ToRows();
    entry->prizes_ = prize.ToRows();
}

void CelebrateFirstWin(const EntryData& entry, const Finisher& winner) {
    constexpr int SCRIPT_DELAY = 20;
    if (entry.type_ != EntryData::TYPE_LICENSE) {
        // The condition is tested now, although the script that it picks runs only after the
        // delay.
        const bool holds = app::CheckTermScript(entry.champScriptTerm_);
        app::AddDelayScript(holds ? entry.champScriptTrue_ : entry.champScriptFalse_, GetRaceName(entry), nullptr,
                            SCRIPT_DELAY);
    }
    // A win at the first attempt is already in the history through `RecordFirstAttempt`, so only a
    // win at a later attempt is added here.
    if (entry.entryCount_ > 1) App().history_->Victory(entry, winner.car, winner.driver);
}

void CelebrateWin(const Ref<EntryData>& entry, const Finisher& winner) {
    if (entry->type_ == EntryData::TYPE_FREE) {
        entry->levelupPossible_ = true;
        // Keeps the time of the first such win; later ones leave it alone until the value is 0
        // again.
        if (SaveLong(SAVEL_LAST_RACELVUP_ITEM) == 0) SaveLong(SAVEL_LAST_RACELVUP_ITEM) = app::GetTimeMillis();
    }
    // `CloseSeries` has counted this win already, so 1 means the first.
    if (entry->championCount_ == 1) CelebrateFirstWin(*entry, winner);
    if (entry->type_ == EntryData::TYPE_WEEK) AdvanceWeekRace(entry);
    if (entry->type_ == EntryData::TYPE_COLLABO_RACE) entry->ChangeState(EntryData::STATE_CLOSE);
    if (!entry->IsGrandPrix()) return;
    // Every crew with a driver shares in the title, whether it drove in the last round or not.
    for (const Ref<Group>& crew : App().groups_) {
        if (crew && crew->GetDriver()) crew->GetDriver()->PutAura(true, -1);
    }
}

void CloseSeries(const Ref<EntryData>& entry, const RaceRecord& race, int place) {
    // A lower number is better: with a best of 2, place 1 replaces it and place 3 does not.
    if (entry->highRank_ == NONE || entry->highRank_ > place) entry->highRank_ = place;
    if (place == 0) entry->championCount_++;
    if (place == 0 && entry->type_ == EntryData::TYPE_COLLABO_RACE) {
        analytics::AnalyticsTracker::TrackPageView(true, {entry->name_ + " win"});
    }
    const Finisher finisher = FindFinisher(race, place);
    RecordFirstAttempt(*entry, place, finisher);
    entry->EntryFinish();
    if (place == 0) CelebrateWin(entry, finisher);
    if (entry->IsGrandPrix()) TellEnded(*entry);
}

/// The opponent and the race were made for this one match.
void CloseMatch(const Ref<EntryData>& entry) {
    // The result is processed while the entry, the team and the driver still have their types;
    // after that all three are marked for reuse.
    app::ProcessMatchRaceResult(entry);
    const Array<int>& opponent = entry->racers_[0];
    App().teamData_[opponent[EntryData::RACER_TEAM]]->type_ = TeamData::TYPE_RECYCLE;
    App().characters_[opponent[EntryData::RACER_CHARA]]->type_ = Character::TYPE_RECYCLE;
    entry->type_ = EntryData::TYPE_RECYCLE;
    App().battleMatchLog_ = nullptr;
    SaveInt(SAVEI_MATCH_RACE_COUNT)++;
}

void ReportWrecks(const EntryData& entry) {
    for (const EntrySlot& slot : ENTRY_SLOTS) {
        const Ref<Group> crew = GetCrew(slot);
        const Ref<Car> car = app::SearchGarage(SaveInt(slot.car));
        // A slot may lack a crew or a car, and only a destroyed car is reported.
        if (!crew || !car || car->state_ != Car::STATE_DESTROY) continue;
        // Asked anew for each car and before its event runs, since the answer chooses between the
        // event of the first wreck and the ordinary one.
        const bool again = app::CheckAlreadyEvent(EVENT_CAR_DESTROY_FIRST);
        app::ExecEvent(again ? EVENT_CAR_DESTROY : EVENT_CAR_DESTROY_FIRST, car->name_, {car->GetRepairCoin()});
        App().history_->Destroy(entry, car, crew->GetDriver());
    }
}

// Books one finished round in a fixed order: rewards and the best place first, while the entry
// still points at that round, then the step to the next round or the end of the series, and the
// save's race fields last.
void BookRace(GameForm& base, const Ref<EntryData>& entry, int place) {
    // Keeps the index within the recorded rounds: with three records, 3 becomes 2.
    entry->nextCircuit_ = std::min(entry->nextCircuit_, entry->record_->records_.Length() - 1);
    entry->lastRaceTime_ = app::GetTimeMillis();
    const Ref<RaceRecord> recorded = entry->record_->GetRaceRecord(entry->nextCircuit_);
    // A round whose record is missing (a save cut short) is booked as one that no car of ours finished: reading the
    // missing record would stop the bookkeeping and leave the race's outcome in the save for every later tick.
    const Ref<RaceRecord> race = recorded ? recorded : Make<RaceRecord>();

    AttractBand(base);
    // A title can be won without starting in the last round.
    const bool wonTitle = entry->IsGrandPrix() && IsLastRound(*entry) && place == 0;
    // A record without the player's team gives no rewards, unless the title was won on points.
    if (FindPlayer(*race) != NONE || wonTitle) RewardTeam(base, *entry, *race, place);
    base.errLine_ = 2012;
    RecordBestPlace(*entry, *race);

    base.errLine_ = 2013;
    // From here on the entry points at the next round, and `ScheduleNextRound` relies on that.
    entry->nextCircuit_++;
    if (entry->IsGrandPrix()) entry->ResetRandomAudience();
    base.errLine_ = 2014;
    // Withdrawal comes first, so it ends the entry even when rounds are left.
    if (SaveInt(SAVEI_ALL_RETIRE) == 1) {
        Withdraw(*entry);
    } else if (entry->nextCircuit_ < entry->circuits_.Length()) {
        ScheduleNextRound(*entry, place);
    } else {
        CloseSeries(entry, *race, place);
    }

    base.errLine_ = 2016;
    SaveInt(SAVEI_RACE_RESULT) = NONE;
    // This changes the entry's type, so it has to follow the steps above that choose by it.
    if (entry->type_ == EntryData::TYPE_MATCH) CloseMatch(entry);
    app::SetPutSkillTrigger({SkillData::ID_HEAPUP, SkillData::ID_HEAL, SkillData::ID_STUDY});
    ReportWrecks(*entry);
    // The race stays open until the books are done; only then is it cleared and a save requested,
    // so that the save holds the finished state.
    SaveInt(SAVEI_OPEN_RACE) = NONE;
    SaveInt(SAVEI_REQUEST_SAVE) = 1;
}

}  // namespace

void GameForm::RaceResult() {
    const Ref<EntryData> entry = GetOpenEntry();
    // Reading the interim result also clears it, so a round that was cut off is recovered once.
    const int interim = std::exchange(SaveInt(SAVEI_RACE_INTERIM_RESULT), NONE);
    // A final result outranks the interim one, which counts only when the race never got as far as
    // storing its result.
    const bool cutOff = entry && interim != NONE && SaveInt(SAVEI_RACE_RESULT) == NONE;
    // After a title's announcement the result stays in the save. The next call finds no interim
    // result and no race under way, and goes on to book it.
    if (cutOff && RecoverRound(*entry, interim)) return;
    if (SaveInt(SAVEI_DURING_RACE) == 1) RetireAbandonedRace(entry);
    // Brings a positive count down to 0 and leaves a negative one as it is: 3 becomes 0, and -1
    // stays.
    SaveInt(SAVEI_RACE_ACQUIRE_CASKETS) = std::min(SaveInt(SAVEI_RACE_ACQUIRE_CASKETS), 0);
    if (SaveInt(SAVEI_ACQUIRE_LICENSE) != NONE) PresentLicense();

    if (entry && SaveInt(SAVEI_RACE_RESULT) != NONE) BookRace(*this, entry, SaveInt(SAVEI_RACE_RESULT));
    // Also drops a result for which no entry is open, so that it cannot be booked on a later race.
    SaveInt(SAVEI_RACE_RESULT) = NONE;
}

}  // namespace game
