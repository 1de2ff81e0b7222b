/*
 * Estimates how well a car and driver will do on a road and turns that into a winning chance, a
 * prize and the driver's comment before a race. The central figure is the performance point: the
 * car's specks plus a typical setup, which depends on the driver's abilities, skill, mood and any
 * simulator. GetWinningPercentage compares the player's point with a rival's. Several parameters
 * for weather, temperature and time zone are accepted but left unnamed, so they do not influence
 * these figures.
 */
#include "game/calendar/preparation.h"

#include "framework/base/graph.h"
#include "game/calendar/entry_record.h"
#include "game/cars/garage.h"
#include "game/core/app_data.h"
#include "game/core/building.h"
#include "game/core/car.h"
#include "game/core/chip_ids.h"
#include "game/core/event_ids.h"
#include "game/core/game_tables.h"
#include "game/core/map.h"
#include "game/core/records/character.h"
#include "game/core/records/circuit_data.h"
#include "game/core/records/entry_data.h"
#include "game/core/records/team_data.h"
#include "game/core/save_slots.h"
#include "game/core/util.h"
#include "game/online/league.h"
#include "game/online/online_team.h"
#include "game/online/performance_rater.h"
#include "game/staff/group.h"
#include "game/subwindow/script_runner.h"
#include "game/subwindow/window_families.h"

namespace game::app {
namespace {

/// What a setup adjusts, in the order of a `SetupRange`.
struct SetupStatus {
    int speck;
    int status;
    SkillScript skill;
};
// The row order must match the order in which Performance unpacks a setup: speed, acceleration,
// curve.
constexpr std::array<SetupStatus, 3> SETUP_STATUSES = {{
    {CarData::SPECK_SPEED, Character::STATUS_STR, SkillScript::DrvSpeed},
    {CarData::SPECK_ACCEL, Character::STATUS_AGI, SkillScript::DrvAccel},
    {CarData::SPECK_CURVE, Character::STATUS_TEC, SkillScript::DrvCurve},
}};

// Added to the opponent's performance in rival races, which lowers the chance shown to the player.
constexpr int RIVAL_BONUS_PERCENT = 20;
constexpr int COMMENT_WEIGHT = 100;
constexpr int CHAMPIONSHIP_COMMENT_WEIGHT = 10'000;

/// By suitability rank; -1 where the driver has nothing to say about the road.
constexpr std::array ROAD_COMMENTS = {EVENT_RACEMSG_VERYBAD_ROAD, EVENT_RACEMSG_BAD_ROAD, -1, EVENT_RACEMSG_GOOD_ROAD,
                                      -1};

using SpeckReader = std::function<int(int speck)>;
using SetupValues = std::array<int, SETUP_STATUSES.size()>;

// The reader holds a reference to the car, so it must not outlive it; the callers here use it up
// within one expression.
SpeckReader SpecksOf(const Car& car) {
    return [&car](int speck) { return car.GetSpeck(speck, true, true); };
}

/// Ability counts in full up to 50, by half up to 200, and by a quarter beyond.
int Diminish(int ability) {
    for (const int knee : {50, 200}) {
        // The second limit applies to the value already halved: 450 becomes 250 at the first and
        // 225 at the second, and a raw 350 lands exactly on 200.
        if (ability > knee) ability = knee + (ability - knee) / 2;
    }
    return ability;
}

int ThreeQuarters(int value) {
    // Works in two halvings with whole numbers, rounding down: 100 gives 50 + 25 = 75, and 7 gives
    // 3 + 2 = 5.
    return value / 2 + (value - value / 2) / 2;
}

/// The setup in the middle of what the driver's mood allows.
SetupValues TypicalSetup(const Car& car, const Character& driver, int simPower) {
    const SetupRange range = GetSetupStatusRange(car, driver, GetSetupBonus(car, driver, 0, 0, 0), simPower);
    const Bounds mood = GetSetupStatusTension(driver.tension_);
    // All three values use the same position in their range: 15 percent for a bad mood, 47 for
    // normal, 65 for good and 82 for very good.
    const int percent = mood.low + (mood.high - mood.low) / 2;
    SetupValues values{};
    std::ranges::transform(range, values.begin(),
                           [&](Bounds bounds) { return Graph::Easing(bounds.low, bounds.high, 100, percent, 0); });
    return values;
}

// Grip scales acceleration and curve but not speed, and downforce adds a share of the curve value.
// Speed 100, acceleration 80, curve 60, grip 50 and downforce 20 without a setup give (100 + 40 +
// 30 + 6) / 3 = 58.
int Performance(const SpeckReader& speck, const SetupValues& setup, int road) {
    const auto [speedSetup, accelSetup, curveSetup] = setup;
    const int grip = speck(CarData::SPECK_ONROAD + road);
    const int speed = speck(CarData::SPECK_SPEED) + speedSetup;
    const int accel = (speck(CarData::SPECK_ACCEL) + accelSetup) * grip / 100;
    const int curve = (speck(CarData::SPECK_CURVE) + curveSetup) * grip / 100;
    return (speed + accel + curve + curve * speck(CarData::SPECK_DOWNFORCE) / 100) / 3;
}

int OwnPerformance(const Ref<EntryData>& entry, const Car& car, const Group& crew, int road) {
    return GetPerformancePoint(entry, App().teamData_[TeamData::ID_PLAYER], car, *crew.GetDriver(), road, 0, 0, 0);
}

// Tries every crew that has a driver with every car allowed in the race. With no such pair the
// result is 0, which GetWinningPercentage reports as no chance at all.
int BestOwnPerformance(const Ref<EntryData>& entry, int road) {
    int best = 0;
    for (const Ref<Group>& crew : App().groups_) {
        if (!crew || crew->driver_ == -1) continue;
        for (const Ref<Car>& car : GetCars()) {
            if (car->CanEntry(entry)) best = std::max(best, OwnPerformance(entry, *car, *crew, road));
        }
    }
    return best;
}

/// The comment on a championship's first or last round; -1 for any other race.
int ChampionshipComment(const EntryData& entry) {
    if (!entry.IsGrandPrix()) return -1;
    // Tested before the last round, so a championship of a single round gets the opening comment.
    if (entry.nextCircuit_ == 0) return EVENT_RACEMSG_GPSTART;
    if (entry.nextCircuit_ != entry.circuits_.Length() - 1) return -1;
    return entry.record_->FindPlace(TeamData::ID_PLAYER) == 0 ? EVENT_RACEMSG_GPFINAL_1ST : EVENT_RACEMSG_GPFINAL_2ND;
}

}  // namespace

// A percentage that GetSetupStatusRange multiplies by: 100 leaves the driver's potential as it is.
int GetSetupBonus(const Car& car, const Character& driver, int /*weather*/, int /*temperature*/, int /*timezone*/) {
    const Ref<CarData> body = car.GetData();
    return (body->id_ == CarData::ID_TAXI ? 150 : 100) + driver.GetSkillValue(*body, true);
}

// In fine weather each road counts by its share of the circuit: shares of 70 and 30 with powers of
// 50 and 20 give 35 + 6 = 41. In other weather the round's own road decides alone. Without a
// simulator the power is 0.
int GetSimulatorPower(const EntryData& entry, const Array<int>& simulator) {
    if (!simulator) return 0;
    if (entry.GetWeather(EntryData::NEXT_ROUND) != EntryData::WEATHER_FINE) {
        return simulator[entry.GetRoad(EntryData::NEXT_ROUND)];
    }
    const Array<int> shares = entry.GetCircuit(EntryData::NEXT_ROUND)->stageRoads_;
    int power = 0;
    for (int road = 0; road < ROAD_END; road++) {
        if (shares[road] >= 1) power += shares[road] * simulator[road] / 100;
    }
    return power;
}

SetupRange GetSetupStatusRange(const Car& car, const Character& driver, int bonus, int simPower) {
    const int support = car.GetSpeck(CarData::SPECK_DRIVE_ASSIST, true, true) / 2 + simPower / 2;
    SetupRange range;
    std::ranges::transform(SETUP_STATUSES, range.begin(), [&](const SetupStatus& row) {
        const int status = std::max(driver.GetStatus(row.status) - 10, 3);
        const int skill = driver.GetSkillValue(row.skill, true);
        const int potential = support + Diminish(status + skill + status * skill / 100);
        const int best = potential * bonus / 100;
        // A bonus above 100 raises only the upper end, while one below 100 lowers both. With no
        // support, a status of 50 and no skill, potential is 40; a bonus of 150 makes best 60 and
        // low 24, and the final bounds are 18 and 45.
        const int low = std::max((bonus >= 100 ? potential : best) * 60 / 100, 1);
        const int high = ThreeQuarters(std::max(best, low + 1));
        // The lower bound stays at least one below the upper, even where rounding would make them
        // meet: a low of 4 and a best of 5 both come to 3, so the bounds are 2 and 3.
        return Bounds{std::min(ThreeQuarters(low), high - 1), high};
    });
    return range;
}

// Percentages of the setup range that a mood can reach. TypicalSetup takes the middle of them.
Bounds GetSetupStatusTension(int tension) {
    switch (tension) {
        case Character::TENSION_BAD:
            return {0, 30};
        case Character::TENSION_NORMAL:
            return {0, 95};
        case Character::TENSION_GOOD:
            return {30, 100};
        case Character::TENSION_VERY_GOOD:
            return {65, 100};
        default:
            return {0, 100};
    }
}

int GetPerformancePoint(const Car& car, int road, int /*weather*/, int /*temperature*/, int /*timezone*/) {
    // No driver is known here, so the setup counts as zero and the car is rated by its specks
    // alone.
    return Performance(SpecksOf(car), {}, road);
}

int GetPerformancePoint(const Ref<EntryData>& entry, const Ref<TeamData>& team, const Car& car, const Character& driver,
                        int road, int /*weather*/, int /*temperature*/, int /*timezone*/) {
    // GetSimulatorPowers() is applied for the player's team alone, and only when a race is given
    // to weigh it against.
    const bool simulated = entry && team && team->id_ == TeamData::ID_PLAYER;
    const int simPower = simulated ? GetSimulatorPower(*entry, GetSimulatorPowers()) : 0;
    return Performance(SpecksOf(car), TypicalSetup(car, driver, simPower), road);
}

int GetPerformancePoint(const Ref<EntryData>& entry, const OnlineTeam& team, int road, int /*weather*/,
                        int /*temperature*/, int /*timezone*/) {
    const int simPower = entry ? GetSimulatorPower(*entry, team.simulator_) : 0;
    const SetupValues setup = TypicalSetup(*team.car_, *team.driver_, simPower);
    // The team's own speck table is read instead of asking its car, which serves for the setup
    // range only.
    return Performance([&](int speck) { return team.carSpeck_[speck]; }, setup, road);
}

int GetWinningPercentage(const Ref<EntryData>& entry, const Ref<Car>& car, const Ref<OnlineTeam>& team, int road,
                         int weather, int temperature, int timezone, const Ref<Group>& entryGroup,
                         const Ref<Car>& entryCar) {
    int rival = team ? GetPerformancePoint(entry, *team, road, weather, temperature, timezone)
                     : GetPerformancePoint(*car, road, weather, temperature, timezone);
    // Raises the rival's point by a fifth: 100 becomes 120, which takes an even match from 50 down
    // to 40 percent.
    if (entry && entry->type_ == EntryData::TYPE_RIVAL) rival += rival * RIVAL_BONUS_PERCENT / 100;

    const bool chosen = entryGroup && entryCar;
    // -1 means that the chosen car may not enter. It differs from 0, which means that there is no
    // performance to compare.
    if (chosen && !entryCar->CanEntry(entry)) return -1;
    const int own = chosen ? OwnPerformance(entry, *entryCar, *entryGroup, road) : BestOwnPerformance(entry, road);
    if (own < 1) return 0;
    const int ratio = rival == 0 ? 0 : own * 100 / rival;
    // Every 2 percent of lead is worth one point around an even 50, rounded down to a multiple of
    // 5: a ratio of 113 gives 56, shown as 55. The limits keep the result from promising a certain
    // win or loss.
    return std::clamp(((ratio - 100) / 2 + 50) / 5 * 5, 5, 95);
}

int GetWinningPercentage(const Ref<EntryData>& entry, const Ref<Car>& car, int road, int weather, int temperature,
                         int timezone, const Ref<Group>& entryGroup, const Ref<Car>& entryCar) {
    return GetWinningPercentage(entry, car, nullptr, road, weather, temperature, timezone, entryGroup, entryCar);
}

int GetWinningPercentage(const Ref<EntryData>& entry, const Ref<OnlineTeam>& team, int road, int weather,
                         int temperature, int timezone, const Ref<Group>& entryGroup, const Ref<Car>& /*entryCar*/) {
    return GetWinningPercentage(entry, team->car_, team, road, weather, temperature, timezone, entryGroup, nullptr);
}

int GetWinningPercentage(const Ref<EntryData>& entry, const Ref<Group>& entryGroup, const Ref<Car>& entryCar) {
    const int round = EntryData::NEXT_ROUND;
    return GetWinningPercentage(entry, entry->rivalCar_, entry->GetRoad(round), entry->GetWeather(round),
                                entry->GetTemperature(round), entry->GetTimeZone(round), entryGroup, entryCar);
}

int GetMatchRacePrize(const OnlineTeam& team, const CircuitData& /*circuit*/, int /*roadType*/, int /*weather*/,
                      int /*temper*/, int /*timezone*/) {
    const int prize = team.leaguePoint_ * 5;
    // Above 500 only half counts, then the sum is rounded down to a multiple of 50: 130 points
    // give 650, then 575, then 550.
    return (prize > 500 ? 500 + (prize - 500) / 2 : prize) / 50 * 50;
}

void ExecRaceEstimationEvent(const EntryData& entry, const CircuitData& /*circuit*/, const Car& car,
                             const Group& driver) {
    struct Comment {
        int event;
        int weight;
    };
    const int grip = car.GetSpeck(CarData::SPECK_ONROAD + entry.GetRoad(EntryData::NEXT_ROUND), true, true);
    const std::vector<Comment> comments = {{At(ROAD_COMMENTS, GetCompatiRank(grip)), COMMENT_WEIGHT},
                                           {EVENT_RACEMSG_NORMAL, COMMENT_WEIGHT},
                                           {ChampionshipComment(entry), CHAMPIONSHIP_COMMENT_WEIGHT}};
    // A comment of -1 gets weight 0. The normal one always has weight, so there is something to
    // choose from; a championship comment outweighs the other two together by 50 to 1.
    const int chosen =
        Util::RandomChoice(comments, [](const Comment& comment) { return comment.event == -1 ? 0 : comment.weight; });
    SaveInt(SAVEI_TALK_CHARA) = driver.driver_;
    ExecEvent(At(comments, chosen).event);
}

}  // namespace game::app

namespace game {

void InstallPerformanceRater() {
    // The function is overloaded, so the parameter type of SetPerformanceRater picks which version
    // is installed; changing that version's signature affects this call.
    SetPerformanceRater(app::GetPerformancePoint);
}

}  // namespace game
