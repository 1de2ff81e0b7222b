// The field of a race: an actor for each of the player's crews and each rival, their order, and the grid.
#include <numeric>

#include "framework/base/graph.h"
#include "game/base/actors.h"
#include "game/calendar/entry_record.h"
#include "game/calendar/preparation.h"
#include "game/cars/garage.h"
#include "game/core/car.h"
#include "game/core/map.h"
#include "game/core/parts.h"
#include "game/core/records/character.h"
#include "game/core/records/circuit_data.h"
#include "game/core/records/entry_data.h"
#include "game/core/records/team_data.h"
#include "game/core/util.h"
#include "game/online/online_team.h"
#include "game/race/race_car.h"
#include "game/race/race_flow.h"
#include "game/staff/economy.h"
#include "game/staff/group.h"

namespace game::race {
namespace {

constexpr int NOT_A_RIVAL = -1;
constexpr int ROUND = EntryData::NEXT_ROUND;

// What BuildField knows of a starter before its actor exists. The defaults describe one of the
// player's crews; `crew` stays null for rivals, and a null `car` makes MakeActor supply a blank
// one.
struct Entrant {
    int team = PLAYER_TEAM;
    Ref<Character> driver;
    Ref<Car> car;
    Ref<Group> crew;
    int rivalRow = NOT_A_RIVAL;
    Array<int> bonus = Array<int>(CarData::SPECK_END);  ///< What its setup adds to the car.
};

int GetLaps(const EntryData& entry) {
    return entry.GetCircuitParam(ROUND)[EntryData::CIRCUIT_LAPS];
}

// Breaks off repair work only; any other work of the crew is left as it is.
void StopRepairing(Group& crew) {
    if (crew.mecWork_ == Group::MECWORK_REPAIR) crew.ResetWork(false);
}

/// The crew takes the car over, unless either is tied up in development.
void HandOver(const Ref<Car>& car, Group& crew) {
    if (crew.car_ == car || crew.CheckWorkCar()) return;
    // The present holder lets go before the new crew takes the car, so that it never belongs to
    // two crews. If the holder is developing it, nothing changes hands at all.
    if (const int holder = app::GetCarGroup(car); holder != -1) {
        Group& other = *App().groups_[holder];
        if (other.mecWork_ == Group::MECWORK_DEVCAR) return;
        StopRepairing(other);
        other.SetCar(nullptr);
    }
    StopRepairing(crew);
    crew.SetCar(car);
}

Entrant EnterCrew(const RaceForm& form, const EntrySlot& slot) {
    Entrant entrant;
    entrant.crew = App().groups_[SaveInt(slot.crew)];
    entrant.driver = entrant.crew->GetDriver();
    entrant.car = app::SearchGarage(SaveInt(slot.car));
    if (entrant.car) HandOver(entrant.car, *entrant.crew);
    // Not counted as an entry for the driver when `championshipCelemony_` is set, just as
    // BuildField then charges no fuel.
    if (!form.championshipCelemony_) entrant.driver->entryCount_++;
    return entrant;
}

void DrawSetup(const EntryData& entry, const Entrant& opponent) {
    const int bonus = app::GetSetupBonus(*opponent.car, *opponent.driver, entry.GetWeather(ROUND),
                                         entry.GetTemperature(ROUND), entry.GetTimeZone(ROUND));
    const app::SetupRange range = app::GetSetupStatusRange(*opponent.car, *opponent.driver, bonus, 0);
    const app::Bounds mood = app::GetSetupStatusTension(opponent.driver->tension_);
    // The range lists its figures in the order of the car's, beginning with SPECK_SPEED, so
    // `index` serves both. Each figure draws its own luck, from `mood.low` up to just below
    // `mood.high`.
    for (int index = 0; index < std::ssize(range); index++) {
        const int luck = mood.low + Util::Random(mood.high - mood.low);
        // `opponent` is const, but its array still gives writable elements, so the result reaches
        // the caller's entrant.
        opponent.bonus[CarData::SPECK_SPEED + index] = Graph::Easing(range[index].low, range[index].high, 100, luck, 0);
    }
}

/// The rest of a match race's field is derived from the opponent's car.
void ScaleRivalsTo(const Car& car, EntryData& entry) {
    // The first row takes the real car's figures and the others are set to -1 before SetAutoData
    // runs. This has to happen while row 0 is entered, as the later rows build their cars from the
    // entry.
    for (int row = 0; row < entry.racers_.Length(); row++) {
        entry.racers_[row][EntryData::RACER_SPEED] = row == 0 ? car.speck_[CarData::SPECK_SPEED] : -1;
        entry.racers_[row][EntryData::RACER_ACCEL] = row == 0 ? car.speck_[CarData::SPECK_ACCEL] : -1;
        entry.racers_[row][EntryData::RACER_CURVE] = row == 0 ? car.speck_[CarData::SPECK_CURVE] : -1;
    }
    entry.SetAutoData(false);
}

void TakeAfter(const Entrant& leader, const Entrant& rival, bool match) {
    // Every later rival gets these two figures from the leader's car, in any type of race; the
    // parts and the setup bonus below follow only in a match.
    for (const int speck : {CarData::SPECK_DOWNFORCE, CarData::SPECK_BOOST}) {
        rival.car->speck_[speck] = leader.car->speck_[speck];
    }
    if (!match) return;
    for (int slot = 0; slot < std::min(rival.car->parts_.Length(), leader.car->parts_.Length()); slot++) {
        const Ref<Parts>& model = leader.car->parts_[slot];
        // Each rival gets its own copy of a part, so that wear or changes on one car do not show
        // on another. An empty slot is copied as empty.
        rival.car->parts_[slot] = model ? Make<Parts>(*model) : nullptr;
    }
    // A twentieth less for each row.
    std::ranges::transform(leader.bonus, rival.bonus.begin(),
                           [&](int bonus) { return bonus - rival.rivalRow * (bonus / 20); });
}

/// `leader` is the rival of the first row, once there is one.
Entrant EnterRival(const RaceForm& form, int row, const Entrant* leader) {
    EntryData& entry = *form.entry_;
    const bool match = entry.type_ == EntryData::TYPE_MATCH;
    Entrant rival;
    rival.team = entry.racers_[row][EntryData::RACER_TEAM];
    rival.rivalRow = row;
    // Only the first row of a match is a real opponent, with the driver and car of its online
    // team. The other rows are built from the entry and the default cars.
    if (match && row == 0) {
        const OnlineTeam& opponent = *App().teamData_[rival.team]->onlineTeam_;
        rival.driver = opponent.driver_;
        rival.car = opponent.car_;
        // An opponent without a car has no setup nor figures to draw from, which would fault: it races the blank car
        // that the actor is given, and the other rows keep the entry's own figures.
        if (!rival.car) return rival;
        DrawSetup(entry, rival);
        ScaleRivalsTo(*rival.car, entry);
        return rival;
    }
    rival.driver = App().characters_[entry.racers_[row][EntryData::RACER_CHARA]];
    rival.car = entry.MakeCar(row, form.defaultCars_[row]);
    if (match) rival.car->state_ = Car::STATE_ONLINE;
    // The leader is missing for row 0 and has no car when the opponent brought none; either way
    // the rival keeps what MakeCar gave it.
    if (leader && leader->car) TakeAfter(*leader, rival, match);
    return rival;
}

int CountAnalyses(const Human& car) {
    constexpr int GRADE = 5000;
    const int skill = car.group_->GetStatus(Character::STATUS_ANALYSIS, -1, nullptr, false);
    // Between two whole numbers of analyses, chance decides.
    const int halves = std::clamp(skill * car.speck_[CarData::SPECK_ANALYSIS] / GRADE, 0, 4);
    // Gives 1 to 3. A skill of 100 with a car figure of 150 makes 15000 / 5000 = 3 halves, thus 1
    // + 1 and an even chance of one more.
    return 1 + halves / 2 + (halves % 2 == 1 ? Util::Random(2) : 0);
}

/// Spreads the places where the crew gathers data over the race.
void PlanAnalyses(Human& car, int laps) {
    const int count = CountAnalyses(car) + (laps >= 2 ? 1 : 0);
    // Dividing by one more than `count` leaves room behind the last point, so that it comes before
    // the finish.
    const int64_t step = ToLong(RaceMap().totalDistance_ * static_cast<float>(laps) / static_cast<float>(count + 1));
    car.analysisPoints_ = {};
    for (int index = 0; index < count; index++) {
        // Each point lies 70 to 129 hundredths of a step past its index. With a step of 10000 the
        // first falls within 7000 to 12900 and the second within 17000 to 22900, so the points
        // stay in order and never meet.
        car.analysisPoints_.Add(index * step + step * (70 + Util::Random(60)) / 100);
    }
}

Ref<Human> MakeActor(const RaceForm& form, const Entrant& entrant) {
    // The blank car stands in for an entrant without one, since everything below reads from a car.
    const Ref<Car> car = entrant.car ? entrant.car : Make<Car>(entrant.team, 0, 0);
    const int laps = GetLaps(*form.entry_);
    const Ref<Human> actor = app::CreateHuman(Human::TYPE_VEHICLE, car->base_);
    actor->team_ = entrant.team;
    actor->driver_ = entrant.driver;
    actor->group_ = entrant.crew;
    actor->dir_ = -1;
    actor->dataRank_ = entrant.rivalRow;
    actor->color_ = car->color_;
    // The car has to be set before the next line, which takes the height from the actor's car
    // data.
    actor->SetCar(car, form.entry_);
    actor->h_ = static_cast<float>(actor->GetCarData()->altitude_);
    actor->lapTime_ = Array<int64_t>(laps);
    actor->startStriaght_ = true;
    actor->thisLap_ = 0;
    actor->startLine_ = false;
    actor->corneringRevision_ = Human::CORNERINGREVISION_NONE;
    actor->learningRevision_ = 1;
    if (entrant.team == PLAYER_TEAM) {
        // For the player's drivers the factor rises from 0.95 at a `circuitLearning_` of 0 to 1.0
        // at 2. Rivals keep the 1 set above.
        const auto visits = static_cast<float>(entrant.driver->circuitLearning_[form.circuit_->id_]);
        actor->learningRevision_ = Graph::Easing(0.95f, 1.0f, 2.0f, visits, 0.0f);
    }
    actor->ChangeState(Human::STATE_HIDE);
    // Rivals have no crew, and CountAnalyses would read its status through a null reference.
    if (entrant.crew) PlanAnalyses(*actor, laps);
    return actor;
}

/// With too little in the tank the cars still start, but weakened.
void ChargeFuel(const RaceForm& form) {
    // The need of all cars is added up first, so that a shortage weakens each of them by the same
    // ratio instead of hitting only the last.
    int need = 0;
    for (const Ref<Human>& car : form.players_) {
        need += form.entry_->GetFuelCost(form.entry_->nextCircuit_, *car->car_);
    }
    for (const Ref<Human>& car : form.players_) {
        car->fuelSpeckRatio_ = Graph::Easing(50, 100, need, app::GetFuel(), 80);
    }
    // Never more than the tank holds: a need of 200 with 100 left uses 100, and that is also the
    // figure saved. The ratios above have to be set before the fuel is taken, as they compare the
    // need with the full stock.
    const int used = std::min(need, app::GetFuel());
    app::SubFuel(used);
    SaveInt(SAVEI_RACE_CONSUME_FUEL) = used;
}

Ref<RaceRecord> GetPreviousRace(const EntryData& entry) {
    // Within a grand prix the last race is the one on the circuit before. Its opening race looks
    // to the final circuit of the old record instead, and a single race to the old record's only
    // row read here, the first.
    if (entry.IsGrandPrix() && entry.nextCircuit_ > 0) return entry.record_->GetRaceRecord(entry.nextCircuit_ - 1);
    if (!entry.oldRecord_) return nullptr;
    return entry.oldRecord_->GetRaceRecord(entry.IsGrandPrix() ? entry.circuits_.Length() - 1 : 0);
}

/// The driver's place, or else the team's; -1 for newcomers.
int FindPlace(const RaceRecord& race, const Array<int>& racer) {
    // The whole result is searched for the driver before the team is tried, so a driver who has
    // changed teams is still found by his own place.
    for (const auto& [ours, theirs] : {std::pair{RaceForm::RACERINFO_DRIVER, RaceRecord::RACER_DRIVER},
                                       std::pair{RaceForm::RACERINFO_TEAM, RaceRecord::RACER_TEAMID}}) {
        for (int place = 0; place < race.racers_.Length(); place++) {
            if (race.racers_[place][theirs] == racer[ours]) return place;
        }
    }
    return -1;
}

/// Whoever did worst last time runs first; without a last time, lots are drawn.
void SortIntoRunningOrder(const RaceForm& form) {
    constexpr int LOTS = 20;
    const Ref<RaceRecord> previous = GetPreviousRace(*form.entry_);
    std::vector<std::pair<int, Array<int>>> order;
    for (const Array<int>& racer : form.racerInfo_) {
        // The place is negated to bring the last to the front: place 5 gives -5, the winner 0, and
        // a newcomer's -1 becomes 1, behind everybody. Lots are drawn here, once per racer, so the
        // sort compares fixed keys; equal ones keep their present order.
        order.emplace_back(previous ? -FindPlace(*previous, racer) : Util::Random(LOTS), racer);
    }
    std::ranges::stable_sort(order, {}, [](const auto& keyed) { return keyed.first; });
    std::ranges::transform(order, form.racerInfo_.begin(), [](const auto& keyed) { return keyed.second; });
}

// Teams are listed in the order in which they first appear in `racerInfo_`, so ArrangeGrid calls
// this after sorting that list.
void CountTeams(RaceForm& form) {
    std::vector<Array<int>> teams;
    for (const Array<int>& racer : form.racerInfo_) {
        const int id = racer[RaceForm::RACERINFO_TEAM];
        auto team = std::ranges::find(teams, id, [](const Array<int>& row) { return row[RaceForm::TEAMINFO_TEAM]; });
        // The insertion may move the rows, so the iterator is taken anew from its result. The new
        // row starts at zero, ready for the count of drivers.
        if (team == teams.end()) team = teams.insert(team, Array<int>(RaceForm::TEAMINFO_END));
        (*team)[RaceForm::TEAMINFO_TEAM] = id;
        (*team)[RaceForm::TEAMINFO_DRIVERS]++;
    }
    form.teamInfo_ = Array<Array<int>>::From(teams);
}

}  // namespace

// The first of two steps, to be followed by ArrangeGrid, which sorts by the times filled in here.
// A retry keeps `defaultCars_`, so the nameless rivals come back in the same cars.
void BuildField(RaceForm& form) {
    if (!form.isRetry_) form.defaultCars_ = ChooseDefaultCars(*form.entry_, *form.circuit_);
    const int crews = form.playerGroups_.Size();
    const int count = crews + form.entry_->racers_.Length();
    Map& map = RaceMap();
    map.racers_ = Array<Ref<Human>>(count);
    form.players_ = Array<Ref<Human>>(crews);
    form.racerInfo_ = MakeGrid<int>(count, RaceForm::RACERINFO_END);

    std::vector<Entrant> entrants;
    for (int index = 0; index < count; index++) {
        // The player's crews come first and the rivals after them, so with 2 crews index 2 is row
        // 0 of the entry and a negative row means a crew.
        const int row = index - crews;
        // The pointer to the leader is used only during the call. It must not be kept, because a
        // later push_back may move the entrants.
        entrants.push_back(row < 0 ? EnterCrew(form, At(ENTRY_SLOTS, index))
                                   : EnterRival(form, row, row > 0 ? &entrants[crews] : nullptr));
        const Ref<Human> actor = MakeActor(form, entrants.back());
        if (row < 0) form.players_[index] = actor;
        if (row == 0) map.topRacer_ = actor;
        map.racers_[index] = actor;
        form.racerInfo_[index][RaceForm::RACERINFO_TEAM] = actor->team_;
        form.racerInfo_[index][RaceForm::RACERINFO_DRIVER] = actor->driver_->id_;
        // The index of the actor that MakeActor has just added, so it has to be read before
        // another one is created.
        form.racerInfo_[index][RaceForm::RACERINFO_HUMAN_INDEX] = App().allHumans_.Size() - 1;
    }
    // A second pass, so that the whole field stands before any preliminary time is worked out. The
    // setup bonus goes on each car first, as the car is handed over for its time.
    for (int index = 0; index < count; index++) {
        const Ref<Human>& actor = map.racers_[index];
        actor->car_->driveBonus_ = entrants[index].bonus;
        form.racerInfo_[index][RaceForm::RACERINFO_PRE_TIME] =
            form.circuit_->GetPreliminary(*form.entry_, actor->team_, *actor->car_, true, actor);
    }
    for (const Ref<Human>& actor : map.racers_) {
        // One entry for each racer in the field, the actor itself included.
        actor->acquireExpCount_ = Array<Int2>(count);
        // The player's cars plan their lines in the setup window.
        if (IsPlayers(*actor)) continue;
        actor->ResetCornerSpeed();
        actor->SetTargetSection(1);
    }
    // Comes last because the cost is summed over `players_`, which the loop above has filled.
    if (!form.championshipCelemony_) ChargeFuel(form);
}

void ArrangeGrid(RaceForm& form) {
    constexpr int AUDIENCE_COLUMNS = 10;
    SortIntoRunningOrder(form);
    // Sorting a clone by time leaves `racerInfo_` itself in the running order.
    const Array<Array<int>> grid = form.racerInfo_.Clone();
    SortRows(grid, RaceForm::RACERINFO_PRE_TIME);
    for (int place = 0; place < grid.Length(); place++) {
        grid[place][RaceForm::RACERINFO_RESULT_RANK] = place;
        // The place is also put on the actor, counted from 0.
        GetActor(grid[place]).rank_ = place;
    }
    // Both audience tables get one row per audience, so `audiences_` has to be filled before this.
    form.audienceGifts_ = Array<Vector<Ref<DataPack>>>(form.audiences_.Size());
    form.audienceParam_ = MakeGrid<int>(form.audiences_.Size(), AUDIENCE_COLUMNS);
    CountTeams(form);
}

}  // namespace game::race
