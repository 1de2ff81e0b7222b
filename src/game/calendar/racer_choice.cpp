/*
 * Decides which crews and cars are proposed for a race, and draws the balloon that rates such a
 * pair. `GetAutoEntryRacers` passes one `Candidates` pool through a series of steps: last race's
 * racers, free crews, then the best cars. Whatever a step seats leaves the pool, so later steps
 * choose only from the rest, and their order sets the priority. The rating prefers a chance of
 * winning and falls back to a warning about the road.
 */
#include "game/calendar/racer_choice.h"

#include <algorithm>
#include <vector>

#include "framework/render/graphics.h"
#include "framework/render/resource_manager.h"
#include "framework/text/balloon.h"
#include "game/calendar/preparation.h"
#include "game/calendar/race_facts_drawing.h"
#include "game/cars/entry_estimate.h"
#include "game/cars/garage.h"
#include "game/core/app_data.h"
#include "game/core/car.h"
#include "game/core/game_tables.h"
#include "game/core/records/car_data.h"
#include "game/core/records/character.h"
#include "game/core/records/entry_data.h"
#include "game/core/records/team_data.h"
#include "game/core/resources/com.h"
#include "game/core/util.h"
#include "game/online/online_team.h"
#include "game/screen/draw_scopes.h"
#include "game/screen/form_text.h"
#include "game/staff/group.h"
#include "game/subwindow/window_families.h"

namespace game {
namespace {

using Rows = Array<Array<int>>;

// Indexed by slot alongside the car slots below. Both hold two entries, which is also the most
// rows that `CountRows` allows.
constexpr std::array LAST_DRIVER_SLOTS = {SAVEI_ENTRY_DRIVER1, SAVEI_ENTRY_DRIVER2};
constexpr std::array LAST_CAR_SLOTS = {SAVEI_ENTRY_MACHINE1, SAVEI_ENTRY_MACHINE2};

/// Those that have no row yet.
struct Candidates {
    // A crew needs a driver, and a car must be admitted to this race and in its normal state. The
    // crew's `id_` is stored, yet `GetRacerCrew` uses it as an index into `groups_`, so the two
    // must stay equal.
    explicit Candidates(const Ref<EntryData>& entry) {
        for (const Ref<Group>& crew : App().groups_) {
            if (crew->GetDriver()) crews.push_back(crew->id_);
        }
        for (const Ref<Car>& car : app::GetCars()) {
            if (car->CanEntry(entry) && car->state_ == Car::STATE_NORMAL) cars.push_back(car);
        }
    }

    std::vector<int> crews;
    std::vector<Ref<Car>> cars;
};

// A single row when the team has fewer than two crews, and for licence and fame races whatever the
// team's size.
int CountRows(const EntryData& entry) {
    const bool alone =
        App().groups_.Length() < 2 || entry.type_ == EntryData::TYPE_LICENSE || entry.Check(EntryData::FLAG_FAME);
    return alone ? 1 : 2;
}

// The save keeps the driver, not the crew, so the crew is found by who drives for it now. A saved
// -1 matches nobody, and erasing the empty marker from the pool changes nothing.
int TakeCrewOfDriver(Candidates& free, int driver) {
    int found = RACERROW_EMPTY;
    for (const Ref<Group>& crew : App().groups_) {
        if (driver != -1 && crew->driver_ == driver) found = crew->id_;
    }
    std::erase(free.crews, found);
    return found;
}

// The pool decides: a car that was sold, is not admitted or is already seated is no longer in it
// and yields an empty place.
int TakeCar(Candidates& free, int id) {
    const bool found = std::erase_if(free.cars, [id](const Ref<Car>& car) { return car->id_ == id; }) > 0;
    return found ? id : RACERROW_EMPTY;
}

void SeatLastRacers(const Rows& rows, Candidates& free) {
    int next = 0;
    for (int slot = 0; slot < rows.Length(); slot++) {
        const int crew = TakeCrewOfDriver(free, SaveInt(At(LAST_DRIVER_SLOTS, slot)));
        const int car = TakeCar(free, SaveInt(At(LAST_CAR_SLOTS, slot)));
        // `next` moves on only when something was found, so the rows fill without a gap. If slot 0
        // yields nothing and slot 1 yields crew 3 and car 7, that pair lands in row 0. Half a pair
        // is kept for later steps to complete.
        if (crew != RACERROW_EMPTY || car != RACERROW_EMPTY) rows[next++] = {crew, car};
    }
}

// Takes crews in the order of `groups_`. Writing through `row` changes the caller's grid, because
// an `Array` copy or reference shares its elements.
void SeatFreeCrews(const Rows& rows, Candidates& free) {
    for (const Array<int>& row : rows) {
        if (row[RACERROW_CREW] != RACERROW_EMPTY || free.crews.empty()) continue;
        row[RACERROW_CREW] = free.crews.front();
        free.crews.erase(free.crews.begin());
    }
}

int ScoreCar(const Car& car, int road) {
    const auto speck = [&](int id) { return car.GetSpeck(id, true, true); };
    const int durabilityMax = car.GetDurabilityMax();
    // Guards the division below.
    if (durabilityMax == 0) return 0;
    const int power = speck(CarData::SPECK_SPEED) + speck(CarData::SPECK_ACCEL) + speck(CarData::SPECK_CURVE);
    // Specks adding up to 100, durability 50 of 100 and a grip of 80 give 80 * 50 / 100 = 40.
    // Multiplying before dividing keeps the integer arithmetic from dropping the fraction too
    // early.
    return GetRoadGrip(car, road) * (car.durability_ * power / durabilityMax) / 100;
}

void SeatBestCars(const Rows& rows, Candidates& free, const EntryData& entry) {
    const auto score = [&](const Ref<Car>& car) { return ScoreCar(*car, entry.GetRoad(EntryData::NEXT_ROUND)); };
    for (int row = 0; row < rows.Length() && !free.cars.empty(); row++) {
        // A row keeps the car it has, and a row whose car the player took out stays empty instead
        // of being refilled.
        if (rows[row][RACERROW_CAR] != RACERROW_EMPTY || SaveInt(At(CAR_TAKEN_OUT_SLOTS, row)) == 1) continue;
        // The loop condition guarantees that the pool is not empty, so the iterator can be
        // dereferenced. `TakeCar` removes the winner, and the next row gets the best of the rest.
        rows[row][RACERROW_CAR] = TakeCar(free, (*std::ranges::max_element(free.cars, {}, score))->id_);
    }
}

/// Makes one racer of two halves.
void JoinRows(const Rows& rows) {
    // Needed only when two rows exist and neither can race. Rows {2, -1} and {-1, 7} become {2, 7}
    // and {-1, -1}.
    if (rows.Length() < 2 || std::ranges::any_of(rows, IsCompleteRacer)) return;
    for (const int column : {RACERROW_CREW, RACERROW_CAR}) {
        if (rows[0][column] == RACERROW_EMPTY) std::swap(rows[0][column], rows[1][column]);
    }
}

// The car must exist, still be in the garage and meet the race's qualification; otherwise the
// place stays empty.
int GetFameCarId(const EntryData& entry) {
    const Ref<Car>& car = entry.fameCar_;
    return car && App().garage_.Contains(car) && entry.CheckQualification(*car) ? car->id_ : RACERROW_EMPTY;
}

/// -1 in a race without a named opponent.
int GetChanceOfRacer(const Ref<EntryData>& entry, const Ref<TeamData>& team, const Ref<Group>& group,
                     const Ref<Car>& car) {
    constexpr int NEXT = EntryData::NEXT_ROUND;
    // A rival race takes its opponent from the entry. A match takes the car and crew of the online
    // team, with the conditions of the coming round.
    if (entry->type_ == EntryData::TYPE_RIVAL) return app::GetWinningPercentage(entry, group, car);
    if (entry->type_ != EntryData::TYPE_MATCH) return -1;
    // A match window opened without its opponent's team shows no chance rather than failing on the missing team.
    if (!team) return -1;
    const Ref<OnlineTeam>& opponent = team->onlineTeam_;
    return app::GetWinningPercentage(entry, opponent->car_, opponent, entry->GetRoad(NEXT), entry->GetWeather(NEXT),
                                     entry->GetTemperature(NEXT), entry->GetTimeZone(NEXT), group, car);
}

void DrawChanceBalloon(Graphics& g, int x, int y, int percent) {
    // Indexed by the grade from `RateChance`: red for 0, near black for 1, blue for 2. The order
    // must follow that enumeration.
    constexpr std::array MARKUP = {"<co=255,0,0>", "<co=30,30,30>", "<co=0,0,255>"};
    const String arguments = Concat(At(MARKUP, static_cast<int>(RateChance(percent))), "\t", percent);
    Balloon(LT("勝率 <0><1>%</co>", arguments), Balloon::COLOR_BLUE).Draw(g, x, y);
}

void DrawRoadWarning(Graphics& g, int x, int y, const EntryData& entry, const Car& car) {
    constexpr int FAIR_RANK = 2;
    constexpr int MARK_ROOM = 15;
    const int rank = app::GetCompatiRank(GetRoadGrip(car, entry.GetRoad(EntryData::NEXT_ROUND)));
    // Warns only for ranks 0 and 1, and never for a car that flies.
    if (rank >= FAIR_RANK || car.GetData()->Check(CarData::FLAG_FLY)) return;

    Balloon balloon(LT("路面"), Balloon::COLOR_RED);
    balloon.SetSpace(0, MARK_ROOM, 0, 0,
                     [rank](Graphics& target, float top, const RectangleF& /*left*/, const RectangleF& right) {
                         const ScopedScale small(target, 0.8f);
                         App().resCom_->DrawSebAnchor(target, right.left + right.Width() / 2, top, RESCOM_COMPATIBILITY,
                                                      rank, Graphics::ANCHOR_CENTER | Graphics::ANCHOR_TOP);
                     });
    balloon.Draw(g, x, y);
}

}  // namespace

bool IsCompleteRacer(const Array<int>& row) {
    return row[RACERROW_CREW] != RACERROW_EMPTY && row[RACERROW_CAR] != RACERROW_EMPTY;
}

Ref<Group> GetRacerCrew(const Array<int>& row) {
    return row[RACERROW_CREW] == RACERROW_EMPTY ? nullptr : App().groups_[row[RACERROW_CREW]];
}

Ref<Car> GetRacerCar(const Array<int>& row) {
    return row[RACERROW_CAR] == RACERROW_EMPTY ? nullptr : app::SearchGarage(row[RACERROW_CAR]);
}

int GetRoadGrip(const Car& car, int road) {
    return car.GetSpeck(At(CarData::ROADSPECKS, road), true, true);
}

Rows GetAutoEntryRacers(const Ref<EntryData>& entry) {
    const Rows rows = MakeGrid<int>(CountRows(*entry), RACERROW_END);
    // The marker has to be written explicitly, because 0 is a valid crew index and would otherwise
    // seat the first crew.
    Util::ArrayInit(rows, RACERROW_EMPTY);

    Candidates free(entry);
    SeatLastRacers(rows, free);
    SeatFreeCrews(rows, free);
    SeatBestCars(rows, free, *entry);
    JoinRows(rows);
    // Comes last because it overrides any car seated before, even with an empty place when the
    // fame car cannot run. Such a race has one row, so no other row can hold the same car.
    if (entry->Check(EntryData::FLAG_FAME)) rows[0][RACERROW_CAR] = GetFameCarId(*entry);
    return rows;
}

void GetDefaultCarDriver(Ref<Car>& car, Ref<Character>& driver) {
    car = nullptr;
    driver = nullptr;
    // Driver and car are searched independently, so they may come from different crews. The first
    // garage car stands in if no crew has one.
    for (const Ref<Group>& crew : App().groups_) {
        if (!driver) driver = crew->GetDriver();
        if (!car) car = crew->car_;
    }
    if (!car) car = app::GetCars().FirstElement();

    for (const auto& [crewSlot, carSlot] : RACE_SLOTS) {
        const Array<int> racer = {SaveInt(crewSlot), SaveInt(carSlot)};
        // The first saved pair with both halves replaces whatever was found above; half a pair is
        // ignored.
        if (!IsCompleteRacer(racer)) continue;
        driver = GetRacerCrew(racer)->GetDriver();
        car = GetRacerCar(racer);
        return;
    }
}

void DrawEntryEstimate(Graphics& g, int x, int y, const Ref<EntryData>& entry, const Ref<TeamData>& team,
                       const Ref<Group>& group, const Ref<Car>& car, bool checkWinPer, bool checkRoad) {
    if (!group || !entry || !car) return;
    // -1 stands both for a chance that was not asked for and for one that cannot be given. Either
    // way the road warning gets its turn.
    const int percent = checkWinPer ? GetChanceOfRacer(entry, team, group, car) : -1;
    if (percent != -1) {
        DrawChanceBalloon(g, x, y, percent);
    } else if (checkRoad) {
        DrawRoadWarning(g, x, y, *entry, *car);
    }
}

void InstallEntryEstimate() {
    SetEntryEstimateDrawer(DrawEntryEstimate);
}

}  // namespace game
