/*
 * Finds opponents for a match race and works out the race and prizes that each one brings.
 * SearchOpponents asks the server for players around the own league point, tops the list up from
 * the built-in teams and sorts it. OfferRaces then goes through such a list and, for each team,
 * draws a venue that suits the team's car and computes a grain and a money prize. FetchAttacker
 * stands apart: it rebuilds a single team from a battle log and the upload fetched for it.
 */
#include "game/online/match_search.h"

#include <algorithm>

#include "framework/base/clock_time.h"
#include "framework/base/config.h"
#include "framework/base/graph.h"
#include "game/core/app_data.h"
#include "game/core/car.h"
#include "game/core/data_lists.h"
#include "game/core/data_pack.h"
#include "game/core/my_config.h"
#include "game/core/records/circuit_data.h"
#include "game/core/records/entry_data.h"
#include "game/core/records/item_data.h"
#include "game/core/util.h"
#include "game/online/attempts.h"
#include "game/online/battle_log.h"
#include "game/online/league.h"
#include "game/online/online_team.h"
#include "game/online/quorvel_service.h"
#include "game/staff/economy.h"
#include "service/game_data_record.h"

namespace game {
namespace {

using Teams = Vector<Ref<OnlineTeam>>;

constexpr int OPPONENTS = 3;
constexpr int SEARCH_BOTH_SIDES = 2;
constexpr int HIGHEST_CIRCUIT_RANK = 12;

constexpr int FINE_WEIGHT = 100;
constexpr int FOUL_WEIGHT = 30;
constexpr int SNOWFALL_PERCENT = 10;

struct Venue {
    Ref<CircuitData> circuit;
    int weather = EntryData::WEATHER_FINE;
    int weight = FINE_WEIGHT;
};

String DescribeAvailablePlayers() {
    String where = Concat("pid=", Config::PID, ", is_alive=1, reg_friend=1, chara_code=0, car_code=0");
    // The server's time is in seconds and the clock's in milliseconds, hence the division. Players
    // attacked within the interval drop out of the search.
    if (!MyConfig::DEFENSE_DISABLE) {
        where += Concat(", defensed <= ", (ClockTime::GetTime() - OnlineTeam::DEFENSED_INTERVAL) / 1000);
    }
    return where + ", friendid!=" + QuorvelService::GetInstance().GetFriendId();
}

Teams SearchPlayers(int point) {
    // The window widens with the league point, from 150 either side to 350 from 2000 up. A point
    // of 1200 gives 1200 / 500 = 2, so 250, and the search spans 950 to 1450.
    const int range = 150 + 50 * std::clamp(point / 500, 0, 4);
    const QuorvelBase::Rows rows = QuorvelService::GetInstance().ConnectGameDataSearch(
        "friendid, v0, t_user.name, league, money, grain, s_info", DescribeAvailablePlayers(), nullptr, "v0", point,
        point - range, point + range, Concat(OPPONENTS, ",", OPPONENTS), SEARCH_BOTH_SIDES);

    const Teams teams;
    for (const Ref<GameDataRecord>& row : rows) {
        try {
            // A row that cannot become a team is logged and left out, so one bad record does not
            // end the whole search.
            teams.Add(Make<OnlineTeam>(*row));
        } catch (const Exception& error) {
            Log::Info(error);
        }
    }
    return teams;
}

/// Draws from the nearer half of the built-in teams; a stronger one counts as twice as near. Guard: when that half
/// holds fewer teams than are missing, the list stops at what it can give, where the draw would never end.
void FillUp(const Teams& teams, int point) {
    std::vector<Ref<OnlineTeam>> nearest(App().defaultOnlineTeams_.begin(), App().defaultOnlineTeams_.end());
    // With a point of 1000, a team at 900 has distance 100 and one at 1150 has 150 / 2 = 75, so
    // the stronger one sorts first.
    std::ranges::stable_sort(nearest, {}, [point](const Ref<OnlineTeam>& team) {
        return team->leaguePoint_ < point ? point - team->leaguePoint_ : (team->leaguePoint_ - point) / 2;
    });
    const int half = static_cast<int>(nearest.size()) / 2;
    const int wanted = std::min(OPPONENTS, teams.Size() + half);
    while (teams.Size() < wanted) {
        const Ref<OnlineTeam>& team = At(nearest, Util::Random(half));
        // A repeated draw adds nothing and the loop goes round again, so no built-in team is
        // listed twice.
        if (!teams.Contains(team)) teams.Add(team);
    }
}

/// By road type: whether the car is at its best there.
std::array<bool, ROAD_END> FindBestRoads(const Car& car) {
    std::array<int, ROAD_END> grip{};
    std::ranges::transform(CarData::ROADSPECKS, grip.begin(), [&](int id) { return car.GetSpeck(id, true, true); });
    std::array<bool, ROAD_END> best{};
    // Ties all count: grips of 40, 55 and 55 mark both roads with 55.
    std::ranges::transform(grip, best.begin(), [&](int value) { return value == std::ranges::max(grip); });
    return best;
}

Venue DrawVenue(const OnlineTeam& team) {
    const std::array<bool, ROAD_END> best = FindBestRoads(*team.car_);
    const int rankLimit = Graph::Easing(0, HIGHEST_CIRCUIT_RANK, OnlineTeam::SCORE_MAX, team.leaguePoint_, 0);

    std::vector<Venue> usual;
    std::vector<Venue> snowy;
    for (const Ref<CircuitData>& circuit : app::Records(App().circuitData_)) {
        if (circuit->rank_ > rankLimit || circuit->Check(CircuitData::FLAG_HIDE)) continue;
        const int road = circuit->GetRoad(EntryData::WEATHER_FINE);
        if (At(best, road)) usual.push_back({circuit});
        // Rain is a second entry beside the dry one, so a car that is best on both roads can list
        // a circuit twice, with weights 100 and 30.
        if (best[ROAD_WET] && road == ROAD_ONROAD && circuit->weatherRatios_[CircuitData::RATIO_RAIN] >= 1) {
            usual.push_back({circuit, EntryData::WEATHER_RAIN, FOUL_WEIGHT});
        }
        if (best[ROAD_FROZEN] && circuit->weatherRatios_[CircuitData::RATIO_SNOW] >= 1 &&
            circuit->GetRoad(EntryData::WEATHER_SNOW) == ROAD_FROZEN) {
            snowy.push_back({circuit, EntryData::WEATHER_SNOW, FOUL_WEIGHT});
        }
    }
    // With both lists filled, snow gets a 10 percent chance. With only one filled, that one is
    // taken without a draw.
    const bool snowfall = !snowy.empty() && (usual.empty() || Util::Random(100) < SNOWFALL_PERCENT);
    const std::vector<Venue>& venues = snowfall ? snowy : usual;
    if (venues.empty()) throw InvalidOperationException("no circuit suits the opponent");
    return At(venues, Util::RandomChoice(venues, [](const Venue& venue) { return venue.weight; }));
}

Array<int> DrawRace(const OnlineTeam& team) {
    const Venue venue = DrawVenue(team);
    const CircuitData& circuit = *venue.circuit;
    const int timezone = EntryData::GetRandomTimeZone(circuit);
    // On a circuit flagged for snow, a fine or rainy draw is recorded as WEATHER_SNOW2, while a
    // draw of WEATHER_SNOW stays as it is.
    const bool snowLies = circuit.Check(CircuitData::FLAG_SNOW) && venue.weather != EntryData::WEATHER_SNOW;

    const Array<int> race(EntryData::CIRCUIT_END);
    race[EntryData::CIRCUIT_ID] = circuit.id_;
    race[EntryData::CIRCUIT_TIMEZONE] = timezone;
    race[EntryData::CIRCUIT_WEATHER] = snowLies ? EntryData::WEATHER_SNOW2 : venue.weather;
    race[EntryData::CIRCUIT_TEMPER] = EntryData::GetRandomTempertature(circuit, timezone, venue.weather);
    race[EntryData::CIRCUIT_LAPS] = circuit.lapsMin_;
    return race;
}

Ref<DataPack> MakeGrainPrize(const OnlineTeam& team) {
    const int point = team.leaguePoint_;
    // Past 4000 the lead grows at half the pace, and both formulas give 3500 at the joint: 5000
    // gives 3500 + 500 = 4000. The lead is squared below, and the cap of 9999 keeps that product
    // within an int.
    const int lead = point <= 4000 ? point - 500 : std::min(3500 + (point - 4000) / 2, 9999);
    const int strength = Graph::Easing(300, 500, 500, point, 0) + lead * lead / 100;
    const int amount = Util::GetRoundValue(app::GetGrainMax() / 10 + strength / 2 + team.grain_ / 4);
    return Make<DataPack>(App().itemData_[ItemData::ID_GRAIN])->SetOption(amount);
}

/// A base by the car's strength, and a share of the opponent's money that flattens out at four times the base.
int GetMoneyPrize(const OnlineTeam& team) {
    const auto speck = [&](int id) { return team.car_->GetSpeck(id, true, true); };
    const int64_t base =
        EntryData::GetBasePrize(speck(CarData::SPECK_SPEED), speck(CarData::SPECK_ACCEL), speck(CarData::SPECK_CURVE)) /
        2;
    int64_t share = team.money_ / 10;
    // The knees must rise, since each works on what the one before has left. With a base of 1000
    // and money of 100000, the share goes 10000, 5500, 3750, 3375, and the prize is 4375 before
    // rounding.
    for (const int64_t knee : {base, 2 * base, 3 * base}) {
        if (share > knee) share = knee + (share - knee) / 2;
    }
    return static_cast<int>(Util::GetRoundValue(std::min(share, 4 * base) + base));
}

}  // namespace

Teams SearchOpponents() {
    const int point = app::GetLeaguePoint();
    const Teams teams = SearchPlayers(point);
    // The list is passed as const, yet FillUp extends this very list, so the sort below covers
    // players and built-in teams alike.
    FillUp(teams, point);
    std::ranges::stable_sort(teams.List(), {}, [](const Ref<OnlineTeam>& team) { return team->leaguePoint_; });
    return teams;
}

Ref<OnlineTeam> FetchAttacker(const BattleLog& defence) {
    constexpr int ATTEMPTS = 2;
    const Bytes upload =
        WithAttempts(ATTEMPTS, [&] { return QuorvelService::GetInstance().ConnectArenaLogData(defence); });
    if (!upload) throw IOException("the attacker's data is gone");

    const auto team = Make<OnlineTeam>();
    team->friendId_ = defence.vsFriendid_;
    team->name_ = defence.team_->name_;
    team->leaguePoint_ = defence.team_->leaguePoint_;
    team->UnpackInfo(defence.vsInfo_);
    team->UnpackUpload(upload);
    return team;
}

MatchSearchResult OfferRaces(const Teams& teams) {
    MatchSearchResult offers;
    // The lists run in parallel: entry i of the circuits, prizes and monies belongs to team i. If
    // no venue suits one team, DrawRace throws and no offers are returned.
    offers.teams = teams;
    for (const Ref<OnlineTeam>& team : teams) {
        offers.circuits.Add(DrawRace(*team));
        offers.prizes.Add({MakeGrainPrize(*team)});
        offers.monies.Add(GetMoneyPrize(*team));
    }
    return offers;
}

}  // namespace game
