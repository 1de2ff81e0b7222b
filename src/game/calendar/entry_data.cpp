// Making a race event, finding it, and the course of a run from entering to its end.
#include "game/core/records/entry_data.h"

#include <set>

#include "framework/base/graph.h"
#include "framework/text/language.h"
#include "game/calendar/draws.h"
#include "game/calendar/entries.h"
#include "game/calendar/entry_record.h"
#include "game/cars/element_code.h"
#include "game/core/app_data.h"
#include "game/core/car.h"
#include "game/core/data_pack.h"
#include "game/core/event_ids.h"
#include "game/core/game_flags.h"
#include "game/core/game_services.h"
#include "game/core/records/character.h"
#include "game/core/records/circuit_data.h"
#include "game/core/records/item_data.h"
#include "game/core/records/license_data.h"
#include "game/core/records/team_data.h"
#include "game/core/save_slots.h"
#include "game/core/table_row.h"
#include "game/core/util.h"
#include "game/online/online_team.h"
#include "game/screen/form_text.h"
#include "game/screen/popup_messages.h"
#include "game/screen/time_text.h"
#include "game/staff/history.h"
#include "game/subwindow/script_runner.h"

namespace game {
namespace {

using Rows = EntryData::Rows;

constexpr int MOST_AUDIENCES = 3;
constexpr int WORLD_ROOM = 2;
// The notice's 10002 is its popup key, not its popup id: popup ids only choose the band (0 portrait, 1 prize),
// and pending messages are looked up by key.
constexpr int POPUP_KEY_NEW_RACE = 10002;

/// How long after the last race a championship's round is called, unless the table says.
constexpr int FIRST_ROUND_MILLIS = 60'000;
constexpr int LATER_ROUND_MILLIS = 900'000;
constexpr int FINAL_ROUND_MILLIS = 1'800'000;

/// The part that a collaboration's rivals are given once the team's rank passes 20.
constexpr int COLLABO_RIVAL_PARTS = 160;
constexpr int HOLLIN_FIELD = 4;

// Turns each pack into a row of packed code and count; a pack without options counts as one.
Rows PrizeRows(const Array<Ref<DataPack>>& packs) {
    const Rows rows(packs.Length());
    for (int i = 0; i < packs.Length(); i++) {
        const DataPack& pack = *packs[i];
        rows[i] = {app::PackElements(pack), pack.opt_ && pack.opt_.Length() > 0 ? pack.opt_[0] : 1};
    }
    return rows;
}

// Gathers all fans that have been found and removes random ones until three are left; with three
// or fewer known, all of them come, in table order.
Array<int> DrawKnownFans() {
    std::vector<int> fans;
    for (const Ref<Character>& person : App().characters_) {
        if (person && person->Check(Character::FLAG_AUDIENCE) && person->state_ != Character::STATE_UNFINDED) {
            fans.push_back(person->id_);
        }
    }
    while (fans.size() > MOST_AUDIENCES) {
        fans.erase(fans.begin() + Util::Random(static_cast<int>(fans.size())));
    }
    return Array<int>::From(fans);
}

// A set, so a team with several cars counts once and the ids come out in ascending order.
std::set<int> TeamsOf(const Rows& racers) {
    std::set<int> teams;
    for (const Array<int>& racer : racers) {
        teams.insert(racer[EntryData::RACER_TEAM]);
    }
    return teams;
}

// Fills only the times that are below 1 and writes into the given rows. Four rounds without times
// get 60000, 900000, 900000 and 1800000 milliseconds; a single round counts as the first, not as
// the final.
void FillOpenTimes(const Rows& rounds) {
    for (int i = 0; i < rounds.Length(); i++) {
        int& openTime = rounds[i][EntryData::CIRCUIT_OPEN_TIME];
        if (openTime >= 1) continue;
        openTime = i == 0 ? FIRST_ROUND_MILLIS : i == rounds.Length() - 1 ? FINAL_ROUND_MILLIS : LATER_ROUND_MILLIS;
    }
}

/// Money without an amount follows the lead rival's strength.
void DeriveParticipationMoney(const Rows& prizes, const Rows& racers) {
    // A first prize with an amount of its own is left alone, and so is one that is not money. Past
    // these tests the field must have a lead racer, whose specs set the amount: a base prize of
    // 2000 gives 600 + 600 = 1200 before rounding.
    if (prizes.Length() == 0 || prizes[0][EntryData::PRIZE_COUNT] >= 1) return;
    const std::optional<app::ElementInfo> prize = app::UnpackElementsInfo(prizes[0][EntryData::PRIZE_CODE]);
    if (!prize || prize->kind != app::ELEMENT_ITEM || prize->id != ItemData::ID_MONEY) return;
    const Array<int> lead = racers[0];
    const int base = EntryData::GetBasePrize(lead[EntryData::RACER_SPEED], lead[EntryData::RACER_ACCEL],
                                             lead[EntryData::RACER_CURVE]);
    prizes[0][EntryData::PRIZE_COUNT] = Util::GetRoundValue(base * 30 / 100 + 600);
}

// The given lead takes the first row and counts towards the four, so three teams are drawn at
// most. The drawn rows have a team and a driver but still -1 as their specs.
Rows FillHollinField(const Array<int>& lead, int strength) {
    draws::TeamPool pool(draws::GroupOfStrength(strength));
    // Four rows, fewer only when the group lacks teams: a draw from an empty pool would stop the game.
    const Rows racers(std::min(HOLLIN_FIELD, 1 + pool.Size()));
    racers[0] = lead;
    for (int i = 1; i < racers.Length(); i++) {
        racers[i] = draws::BlankRacer();
        pool.DrawInto(racers[i]);
    }
    return racers;
}

/// The next round as the rivals alone would finish it.
Ref<RaceRecord> SimulateRound(const EntryData& entry) {
    // Other types leave every time at zero, and the stable sort below then keeps the racers in
    // their listed order.
    const bool timed = entry.type_ == EntryData::TYPE_FREE || entry.IsGrandPrix();
    const auto record = Make<RaceRecord>();
    record->racers_ = entry.racers_.Clone();
    for (Array<int>& row : record->racers_) {
        const int team = row[EntryData::RACER_TEAM];
        int time = 0;
        if (timed) {
            time = entry.GetCircuit(EntryData::NEXT_ROUND)
                       ->GetPreliminary(entry, team, row[EntryData::RACER_SPEED], row[EntryData::RACER_ACCEL],
                                        row[EntryData::RACER_CURVE], nullptr, nullptr);
            time *= entry.GetCircuitParam(EntryData::NEXT_ROUND)[EntryData::CIRCUIT_LAPS];
        }
        // Changes the row from the racer layout to the result layout of team, driver and time. The
        // specs are gone afterwards, so the time has to be worked out first.
        row = {team, row[EntryData::RACER_CHARA], time};
    }
    std::ranges::stable_sort(record->racers_, {}, [](const Array<int>& row) { return row[RaceRecord::RACER_TIME]; });

    record->teams_ = entry.record_->temas_.Clone();
    for (Array<int>& row : record->teams_) {
        const int team = row[EntryRecord::TEAM_TEAMID];
        // The player's team gets no place and no points for the round, even if it appears among
        // the racers.
        const int place = team == TeamData::ID_PLAYER ? -1 : record->FindBestRank(team);
        row = {team, place < 0 ? 0 : entry.GetPoint(place), place};
    }
    std::ranges::stable_sort(record->teams_, std::greater(),
                             [](const Array<int>& row) { return row[RaceRecord::TEAM_POINT]; });
    return record;
}

}  // namespace

const std::array<std::array<int, EntryData::WR_END>, 4> EntryData::WEEKRACES = {{
    {ID_EXP_RACE, 18, 2, 1, EVENT_EXPRACE_OPEN},
    {ID_OIL_RACE, 19, 1, 1, EVENT_OILRACE_OPEN},
    {ID_COIN_RACE, 20, 6, 2, EVENT_COINRACE_OPEN},
    {ID_EGG_RACE, 21, 3, 1, EVENT_EGGRACE_OPEN},
}};

// For events made at run time. The id stays -1 until AddEntry assigns a slot, and the grids have
// one round, so circuits_, temperatures_ and weathers_ agree in length.
EntryData::EntryData() {
    InitOriginalEntry();
}

EntryData::EntryData(int no) : sort_(no) {
    id_ = no;
    // A load makes this for a saved record whose table line is gone, and the load puts the table's circuits and
    // racers back in place of the saved ones; so they are empty lists here, never null, as are its scripts.
    circuitsFirst_ = racersFirst_ = Rows(0);
    for (Rows* script : {&termsScript_, &findsScript_, &champScriptTerm_, &champScriptTrue_, &champScriptFalse_}) {
        *script = Rows(0);
    }
}

EntryData::EntryData(int no, const String& src) : EntryData(no) {
    Load(src);
}

EntryData::EntryData(TeamData& team, const Array<int>& circuitParams, int money, const Array<Ref<DataPack>>& prizes,
                     const Array<Ref<DataPack>>& partic)
    : EntryData() {
    type_ = TYPE_MATCH;
    // Circuits, temperatures and weathers run in parallel, one element for each round, and a match
    // has just one round.
    circuits_ = {circuitParams};
    temperatures_ = {circuitParams[CIRCUIT_TEMPER]};
    weathers_ = {circuitParams[CIRCUIT_WEATHER]};
    if (prizes) prizes_ = PrizeRows(prizes);
    if (partic) partic_ = PrizeRows(partic);

    // A copy, so that making the other racers cannot alter the specs of the online team's car.
    const Array<int> specks = team.onlineTeam_->car_->speck_.Clone();
    racers_ = {draws::BlankRacer()};
    racers_[0][RACER_TEAM] = team.id_;
    draws::Specs{specks[CarData::SPECK_SPEED], specks[CarData::SPECK_ACCEL], specks[CarData::SPECK_CURVE]}.WriteTo(
        racers_[0]);
    MakeSubRacers(specks);
    ResetName(RefOf(team));
    SetAutoData(true);
    prizeMoney_ = money;
}

void EntryData::InitOriginalEntry() {
    id_ = -1;
    entryStart_ = -1;
    entryLast_ = -1;
    icon_ = -1;
    license_ = -1;
    specialEffectId_ = -1;
    qualifyDisplace_ = -1;
    qualifyBodyStyle_ = -1;
    difficulty_ = 100;
    audienceCount_ = 100;
    level_ = 1;
    prizeItemFirst_ = {{-1, 1}};
    prizeParticFirst_ = {{-1, 1}};
    prizes_ = Rows(0);
    circuits_ = MakeGrid<int>(1, CIRCUIT_END);
    temperatures_ = Array<int>(1);
    weathers_ = Array<int>(1);
    for (Rows* script : {&termsScript_, &findsScript_, &champScriptTerm_, &champScriptTrue_, &champScriptFalse_}) {
        *script = Rows(0);
    }
    audiencesFirst_ = DrawKnownFans();
    audiences_ = audiencesFirst_;
}

// The cells are read strictly in the order of the table's columns, so a read that is added,
// dropped or moved shifts every field after it. The id read here replaces the line number that the
// constructor set, while sort_ keeps that number.
void EntryData::Load(const String& src) {
    TableRow row(src, TableRow::LEADING_CELLS);
    id_ = row.Int();
    name_ = row.Text();
    type_ = row.Int();
    license_ = row.Int();
    trophy_ = row.Int();
    ceremony_ = row.Int();
    icon_ = row.Int();
    casketsFirst_ = row.Int();
    difficulty_ = row.Int();
    hostStaff_ = row.Int();
    hostPresident_ = row.Int();
    entryStart_ = row.Int();
    entryLast_ = row.Int();
    promoGpDiff_ = row.Int();
    promoGpTerms_ = row.Ints();
    prizeMoneyFirst_ = row.Int();
    prizeItemFirst_ = row.Rows();
    prizeParticFirst_ = row.Rows();
    const Rows levelPrizes = row.Rows();
    qualifyDisplace_ = row.Int();
    qualifyBodyStyle_ = row.Int();
    audienceCount_ = row.Int();
    audiencesFirst_ = row.Ints();
    reAppearTimeLength_ = row.Long();
    entrySE_ = row.Int();
    circuitsFirst_ = row.Rows();
    racersFirst_ = row.Rows();
    timing_ = row.Int();
    termsScript_ = row.Script();
    findsScript_ = row.Script();
    champScriptTerm_ = row.Script();
    champScriptTrue_ = row.Script();
    champScriptFalse_ = row.Script();
    explain_ = row.Text();
    flag_ = row.Int();

    rankupPrizes_ = Array<Rows>(levelPrizes.Length());
    // Each level's prize is wrapped in a list of its own, so an element has the same shape as
    // prizes_ and the other prize lists.
    std::ranges::transform(levelPrizes, rankupPrizes_.begin(), [](const Array<int>& prize) { return Rows{prize}; });
    specialEffectId_ = -1;
    // Done before circuits_ takes over the table's rounds, so that the event in play has the
    // filled times too.
    if (IsGrandPrix()) FillOpenTimes(circuitsFirst_);
    prizeMoney_ = prizeMoneyFirst_;
    circuits_ = circuitsFirst_;
    racers_ = racersFirst_;
    // A lead speed of -1 in the table marks a field whose specs are to be made from the player's
    // rank; Find acts on this mark.
    isMainSpeckEmpty_ = racers_.Length() > 0 && racers_[0][RACER_SPEED] == -1;
    // A rival event counts its racers one by one, other types count teams: six racers from three
    // teams make 6 entries in the first case and 3 in the second.
    entries_ = type_ == TYPE_RIVAL ? racers_.Length() : static_cast<int>(TeamsOf(racers_).size());
}

// Puts the event back to the start of a game. Order matters: the table's circuits and racers
// return first, the weather is then drawn for those circuits, and a rival's field is built last,
// since restoring the racers would overwrite it.
void EntryData::NewGame() {
    if (type_ == TYPE_RECYCLE) return;
    state_ = STATE_UNFINDED;
    new_ = false;
    nextCircuit_ = 0;
    highRank_ = -1;
    championCount_ = 0;
    entryCount_ = 0;
    speckUp_ = 0;
    audiences_ = audiencesFirst_;
    levelupCount_ = 0;
    levelupPossible_ = false;
    winningPercent_ = 0;
    highWinningPercent_ = 0;
    caskets_ = casketsFirst_;
    rankPoint_ = 0;
    rankPointDown_ = type_ == TYPE_MATCH || type_ == TYPE_RIVAL;
    acquireWinningPrize_ = false;
    acquireParticPrize_ = false;
    winningRecord_ = nullptr;
    winningRecordList_ = nullptr;
    app::GetTimePeriod(entryStart_, entryLast_, entryStartDate_, entryLastDate_);

    // The amount is settled before the copy, so that the first run pays it too; copied first, that run would
    // pay a prize of no money.
    DeriveParticipationMoney(prizeParticFirst_, racers_);
    prizes_ = Util::ArrayCopy(prizeItemFirst_);
    partic_ = Util::ArrayCopy(prizeParticFirst_);
    for (const Array<int>& round : circuits_) {
        // Raises a round to the circuit's least number of laps: 1 lap on a circuit with a minimum
        // of 3 becomes 3, while 5 stays 5.
        round[CIRCUIT_LAPS] = std::max(round[CIRCUIT_LAPS], App().circuitData_[round[CIRCUIT_ID]]->lapsMin_);
    }
    if (type_ == TYPE_FREE || type_ == TYPE_GRANDPRIX || type_ == TYPE_LICENSE || type_ == TYPE_RIVAL ||
        type_ == TYPE_COLLABO_RACE) {
        prizeMoney_ = prizeMoneyFirst_;
        circuits_ = circuitsFirst_;
        racers_ = racersFirst_;
    }
    ResetWeather();
    if (!IsGrandPrix() && circuits_.Length() > 0 && GetCircuit(0)->chartCountry_ == -1) flag_ |= FLAG_WORLD;
    // Goes through ChangeState and not Find, so events known from the start run no script and show
    // no notice, yet are marked new and, for a championship, turn on its flag.
    if (Check(FLAG_INIT_FIND)) ChangeState(STATE_FINDED);
    if (type_ == TYPE_RIVAL) {
        rivalCar_ = MakeCar(0, nullptr);
        MakeSubRacers(rivalCar_->speck_.Clone());
        // The completed field becomes the stored one, so that a later reset starts from it and not
        // from the table's bare row.
        racersFirst_ = racers_;
    }
    SetAutoData(false);
}

// Does not look at the state, so it is meant for events still to be found: whenever the terms
// hold, Find runs its script and announcements.
bool EntryData::CheckTerm() {
    if (!app::CheckTermScript(termsScript_)) return false;
    Find(true);
    return true;
}

void EntryData::ChangeState(int state) {
    // Only the step from unfound to found marks an event as new. One that returns from closed or
    // complete passes without the mark.
    if (state_ == STATE_UNFINDED && state == STATE_FINDED) {
        new_ = true;
        if (type_ == TYPE_GRANDPRIX) app::On(app::FLAG_GRANDPRIX);
    }
    state_ = state;
}

void EntryData::Find(bool popup) {
    ChangeState(STATE_FINDED);
    app::ExecuteScript(findsScript_, true, name_);
    // Rivals are made from the rank at the moment of finding, and only at level 0, so a promoted
    // event that is found again keeps the field it has.
    if (isMainSpeckEmpty_ && levelupCount_ == 0) GenerateRivals();

    if (IsGrandPrix()) {
        if (popup) app::ExecEvent(EVENT_ADD_GRANDPRIX, GetName());
        if (Check(FLAG_FAME)) {
            ResetFameCircuits();
            // The weather of each round follows the newly drawn circuit, as after the end of a run; otherwise the
            // first run would race under the weather of the circuits that were replaced.
            ResetWeather();
        }
    } else if (type_ == TYPE_RIVAL) {
        AnnounceChallenge(popup);
    } else if (popup && !app::ExistPopupMessages(POPUP_KEY_NEW_RACE)) {
        app::AddPopupMessage(POPUP_CHARA, "新しいレースが追加されました", POPUP_KEY_NEW_RACE, -1, POPUP_LENGTH, 0);
    }
}

void EntryData::GenerateRivals() {
    const int rank = SaveInt(SAVEI_RANK);
    const int steps = rank - 1;
    if (type_ == TYPE_COLLABO_RACE) {
        // The second term is a percentage of the general rival strength: 15 + 110 * 200 / 100
        // gives 235. ID_HOLLIN takes 80 percent of that, 188, and its lead gets 225, 188 and 150
        // after whole-number division.
        int base = Graph::Easing(7, 20, 5, steps, 0) +
                   Graph::Easing(105, 130, 10, steps, 0) * app::GetSpecialEntrySpeck() / 100;
        if (id_ == ID_HOLLIN) base = base * 80 / 100;
        draws::Specs{base * 120 / 100, base, base * 80 / 100}.WriteTo(racers_[0]);
        // The lead's specs must already be in the row, since its strength decides from which group
        // the other teams come.
        if (id_ == ID_HOLLIN) racers_ = FillHollinField(racers_[0], LeadStrength());
        if (const int partsLevel = Graph::Easing(0, 50, 20, rank - 20, 0); partsLevel > 0) {
            for (const Array<int>& racer : racers_) {
                racer[RACER_PARTS1] = COLLABO_RIVAL_PARTS;
                racer[RACER_PARTSLV1] = partsLevel;
            }
        }
    } else {
        // At rank 1 the base is 50, which gives the lead 60, 50 and 45. The square term adds a
        // little more with each rank.
        const int base = steps * 10 + ToInt(steps * steps * 0.005f) + 50;
        draws::Specs{base * 120 / 100, base, base * 90 / 100}.WriteTo(racers_[0]);
    }
    SetAutoData(true);
    ResetRankPoint();
}

// The popup argument governs just the message; the story event starts either way. The first
// challenge has an event of its own.
void EntryData::AnnounceChallenge(bool popup) {
    const Character& challenger = *App().characters_[racers_[0][RACER_CHARA]];
    if (popup) {
        app::AddPopupMessage(POPUP_CHARA,
                             Language::LT("<co=60,100,200><0></co>から対戦を申し込まれました!!", challenger.name_));
    }
    // Noted before either event starts, so that a script reading this slot finds the present
    // challenger.
    SaveInt(SAVEI_TALK_CHARA) = challenger.id_;
    if (app::CheckAlreadyEvent(EVENT_APPEAR_RIVAL_FIRST)) {
        app::ExecEvent(EVENT_APPEAR_RIVAL, challenger.alsoKnownAs_ + "\t" + challenger.omit_);
    } else {
        app::ExecEvent(EVENT_APPEAR_RIVAL_FIRST, challenger.alsoKnownAs_ + "\t" + challenger.name_);
    }
    app::On(app::FLAG_RIVAL);
}

/// One championship and one other event can be entered at a time.
int EntryData::EnteredSlot() const {
    return IsGrandPrix() ? SAVEI_ENTRY_GRANDPRIX : SAVEI_ENTRY_GRASSRACE;
}

void EntryData::Entry() {
    lastRaceTime_ = app::GetTimeMillis();
    nextCircuit_ = 0;
    speckUp_ = 0;
    // Must come before the count goes up, as a count of zero is what tells a first entry, and
    // later entries are not added to the history.
    if (entryCount_ == 0) App().history_->Entry(*this);
    entryCount_++;
    ClearRecord();
    SaveInt(EnteredSlot()) = id_;
    if (IsGrandPrix() && !app::CheckAlreadyEvent(EVENT_FIRST_GP_ENTRY)) app::ExecEvent(EVENT_FIRST_GP_ENTRY, GetName());
    SaveInt(SAVEI_RACE_ACQUIRE_CASKETS) = 0;
    if (IsGrandPrix()) ResetRandomAudience();
}

// Starts the standings anew with zero points for each team. The player's team is added because the
// racers need not contain it, and the set keeps it from appearing twice. The finished run stays
// available in oldRecord_ until the next entry.
void EntryData::ClearRecord() {
    std::set<int> teams = TeamsOf(racers_);
    teams.insert(TeamData::ID_PLAYER);
    oldRecord_ = record_;
    record_ = Make<EntryRecord>();
    record_->temas_ = Rows(static_cast<int>(teams.size()));
    std::ranges::transform(teams, record_->temas_.begin(), [](int team) { return Array<int>{team, 0}; });
    record_->records_ = Array<Ref<RaceRecord>>(circuits_.Length());
    // Calls the maker once per round, so each round owns a separate record; one shared record
    // would mix the results of all rounds.
    std::ranges::generate(record_->records_, Make<RaceRecord>);
}

// Lets the rivals finish the round without the player and books that result. The player may still
// be champion: on the last round of a championship the standings decide, and points from earlier
// rounds count there.
void EntryData::Retire() {
    const Ref<RaceRecord> result = SimulateRound(*this);
    record_->AddRaceRecord(result, *this);

    const bool lastRound = nextCircuit_ == circuits_.Length() - 1;
    const int standing = record_->FindPlace(TeamData::ID_PLAYER);
    const int place = standing < 0 ? INT32_MAX : standing;
    const bool byStandings = lastRound && (IsGrandPrix() || type_ == TYPE_MATCH || type_ == TYPE_LICENSE);
    // Places count from zero, so the number of rows lies one behind the last: with five rows the
    // result is 5, which is sixth place.
    SaveInt(SAVEI_RACE_RESULT) = byStandings ? place : result->racers_.Length();
    if (lastRound && IsGrandPrix()) {
        if (place == 0) {
            SaveInt(SAVEI_CELEMONY_ENTRY) = id_;
            app::ExecEvent(EVENT_GP_CHAMPION_GET, Language::LT(name_));
        } else {
            app::ExecEvent(EVENT_GP_CHAMPION_MISS, Concat(Language::LT(name_), "\t", Place(place + 1)));
        }
    }
    lastRaceTime_ = app::GetTimeMillis();
}

// Ends a run and frees its entry slot. A FLAG_FAME event starts over with new circuits and never
// becomes complete here; another championship is complete once it has been won; the rest close if
// they have a time to reappear, and otherwise keep their state.
void EntryData::EntryFinish() {
    lastRaceTime_ = app::GetTimeMillis();
    fameCar_ = nullptr;
    if (Check(FLAG_FAME)) {
        rankPointDown_ = false;
        nextCircuit_ = 0;
        highRank_ = -1;
        championCount_ = 0;
        // Circuits before weather, since the weather is drawn for the circuits in place.
        ResetFameCircuits();
        ResetWeather();
        ChangeState(STATE_FINDED);
    } else if (IsGrandPrix() && championCount_ > 0) {
        ChangeState(STATE_COMPLETE);
    } else if (reAppearTimeLength_ > 0) {
        ChangeState(STATE_CLOSE);
    }
    SaveInt(EnteredSlot()) = -1;
}

// True for all events once the room has reached WORLD_ROOM; before that it depends on the event's
// own flag.
bool EntryData::IsWorld() const {
    return SaveInt(SAVEI_ROOM) >= WORLD_ROOM || Check(FLAG_WORLD);
}

bool EntryData::CheckEntryPeriod() const {
    if (entryStartDate_ == -1 || !app::Check(app::FLAG_GRANDPRIX)) return false;
    const int64_t now = app::GetTimeMillis();
    // The start belongs to the period and the end does not. UpdateLimitedEntry ends a period only
    // after its last date, so at that exact millisecond it neither opens nor hides the event.
    return now >= entryStartDate_ && now < entryLastDate_;
}

int64_t EntryData::GetRemainingTime() const {
    // With a start at 1000 and a length of 500, 300 remain at 1200 and 0 from 1500 on; it is never
    // negative, so callers can test for zero.
    return std::max<int64_t>(appearBeginTime_ + appearTimeLength_ - app::GetTimeMillis(), 0);
}

Ref<LicenseData> EntryData::GetLicense() const {
    for (const Ref<LicenseData>& license : App().licenseData_) {
        if (license && license->entry_ == id_) return license;
    }
    return nullptr;
}

int EntryData::GetCeremony() const {
    // Rank-up events follow their level, but stop at 2: level 1 gives 1, level 3 gives 2.
    return Check(FLAG_RANKUP) ? std::min(levelupCount_, 2) : ceremony_;
}

int EntryData::GetRaceRank(int race, int team) const {
    // Without a record, as before the first entry, the rank is -1. The race must be a valid index,
    // for it is not checked.
    return record_ ? record_->records_[race]->GetTeamRecord(team)[RaceRecord::TEAM_BESTRANK] : -1;
}

int EntryData::GetRacePoint(int race, int team) const {
    // Asking for the rank first covers a null record and keeps -1 for no result apart from 0 for a
    // result without points.
    return GetRaceRank(race, team) == -1 ? -1 : record_->records_[race]->GetTeamRecord(team)[RaceRecord::TEAM_POINT];
}

// The first record stays at each level; later ones do not replace it. Setting level 2 on an empty
// list fills places 0 and 1 with null and puts the record at 2. Types other than TYPE_GRANDPRIX
// keep the single record alone.
void EntryData::SetWinningRecord(Ref<CarRecord> record, int level) {
    if (level == CURRENT_LEVEL) level = levelupCount_;
    if (!winningRecord_) winningRecord_ = record;
    if (type_ != TYPE_GRANDPRIX) return;
    if (!winningRecordList_) winningRecordList_ = Vector<Ref<CarRecord>>();
    while (winningRecordList_.Size() <= level) {
        winningRecordList_.Add(nullptr);
    }
    if (!winningRecordList_[level]) winningRecordList_[level] = record;
}

Ref<CarRecord> EntryData::GetWinningRecord(int level) const {
    if (level == CURRENT_LEVEL) level = levelupCount_;
    // Level 0 is read from the single record, which every type has, so it works without a list.
    // Higher levels give null when the list is absent or too short.
    if (level == 0) return winningRecord_;
    return level > 0 && winningRecordList_ && level < winningRecordList_.Size() ? winningRecordList_[level] : nullptr;
}

}  // namespace game
