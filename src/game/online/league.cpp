/*
 * Keeps the player's league point and race logs in the save, scores races, and exchanges the
 * results with the server. An attack or a revenge is booked as a loss beforehand, and a win
 * replaces that booking. An attack on the player stays undecided until a revenge or the time limit
 * settles it. Decided logs are summed into relative changes for the server, and flags on each log
 * stop it from being sent twice. The exchange must send before it fetches, because the fetched
 * point replaces the local one.
 */
#include "game/online/league.h"

#include <algorithm>
#include <map>

#include "framework/base/clock_time.h"
#include "framework/base/graph.h"
#include "game/core/app_data.h"
#include "game/core/building.h"
#include "game/core/chip_ids.h"
#include "game/core/form_stack.h"
#include "game/core/map.h"
#include "game/core/records/entry_data.h"
#include "game/core/records/team_data.h"
#include "game/core/util.h"
#include "game/online/attempts.h"
#include "game/online/battle_log.h"
#include "game/online/online_team.h"
#include "game/online/quorvel_service.h"
#include "game/subwindow/sub_form.h"
#include "service/game_data_record.h"

namespace game::app {
namespace {

/// By road type. Nothing simulates a wet road.
constexpr std::array SIMULATORS = {CHIP_SIRCUIT_SIM, CHIP_RALLY_SIM, -1, CHIP_ICE_SIM};

using Logs = Vector<Ref<BattleLog>>;

constexpr int REQUEST_ATTEMPTS = 3;
constexpr int LOG_KEYS = 100'000;
/// An opponent counts as a veteran of this many races.
constexpr int OPPONENT_RACES = 99;

// A reference into the save, so assigning to the result changes the stored point.
int& LeaguePoint() {
    return SaveInt(SAVEI_LEAGUE_POINT_SERVER);
}

Logs Defences() {
    return App().matchLog_[MATCHLOG_DEFENCE];
}

Logs Offences() {
    return App().matchLog_[MATCHLOG_OFFENCE];
}

// `Logs` is a handle on a shared list, so removing here shortens the saved log itself. Index 0 is
// the oldest.
void DropOldest(const Logs& logs) {
    while (logs.Size() > MATCHLOGLIMITS) {
        logs.RemoveElementAt(0);
    }
}

// A key need only be unique among the logs against one opponent. With at most 30 logs kept and
// 100,000 keys to draw from, the loop soon finds a free one.
int DrawUnusedKey(int opponent) {
    while (true) {
        const int key = Util::Random(LOG_KEYS);
        const auto isTaken = [&](const Ref<BattleLog>& log) {
            return log->vsFriendid_ == opponent && log->key_ == key;
        };
        if (std::ranges::none_of(Offences(), isTaken)) return key;
    }
}

void BookWin(BattleLog& log, const OnlineTeam& opponent, bool revenge) {
    log.result_ = 1;
    if (revenge) {
        // The booked loss is taken back before scoring, because the score depends on the current
        // point. From 510 against 500, a loss of 16 leaves 494; undoing it first makes the win
        // worth 15 from 510, where scoring from 494 would give 16.
        if (log.isRevenge_) LeaguePoint() -= log.revengeScore_;
        log.revengeScore_ = GetLeagueResultScores(opponent, true)[0];
        LeaguePoint() += log.revengeScore_;
    } else {
        // Only the log changes here; `ProcessMatchRaceResult` adds `myScore_` to the league point.
        const auto [mine, theirs] = GetLeagueResultScores(opponent, true);
        log.myScore_ = mine;
        log.vsScore_ = theirs;
    }
}

/// The decided logs whose changes the server lacks.
std::vector<Ref<BattleLog>> GetUnsentScores() {
    std::vector<Ref<BattleLog>> unsent;
    for (const Logs& logs : {Offences(), Defences()}) {
        for (const Ref<BattleLog>& log : logs) {
            if (log->decision_ && !log->sendScore_) unsent.push_back(log);
        }
    }
    return unsent;
}

/// By friend id.
std::map<int, int> SumChanges(const std::vector<Ref<BattleLog>>& logs) {
    const int self = QuorvelService::GetInstance().GetFriendIdInt();
    std::map<int, int> changes;
    for (const Ref<BattleLog>& log : logs) {
        if (log->type_ == BattleLog::LogType::Defence) {
            // The attacker has already told the server of `myScore_`.
            changes[self] += log->revengeScore_ - log->myScore_;
        } else {
            changes[self] += log->myScore_;
            if (log->vsFriendid_ != OnlineTeam::NO_FRIEND_ID) changes[log->vsFriendid_] += log->vsScore_;
        }
    }
    return changes;
}

/// A side that lost on the whole also has less to be won from it.
Ref<GameDataRecord> MakeChangeRow(int friendId, int change) {
    const auto row = Make<GameDataRecord>(friendId, 0, false);
    // The value is an expression such as "v0+12" or "v0-8", relative to what the server holds. A
    // negative number brings its own sign.
    row->Add("v0", Concat("v0", change >= 0 ? "+" : "", change));
    if (change < 0) {
        row->Add("money", String("money / 2"));
        row->Add("grain", String("grain / 2"));
    }
    return row;
}

void SendScores() {
    const std::vector<Ref<BattleLog>> unsent = GetUnsentScores();
    if (unsent.empty()) return;

    const Vector<Ref<GameDataRecord>> rows;
    for (const auto& [friendId, change] : SumChanges(unsent)) {
        if (change != 0) rows.Add(MakeChangeRow(friendId, change));
    }
    QuorvelService::GetInstance().ConnectGameData(rows.ToArray());
    // Marked only after the request returns, so one that throws leaves the logs to be sent by the
    // next attempt. The save then keeps the marks across a restart.
    for (const Ref<BattleLog>& log : unsent) {
        log->sendScore_ = true;
    }
    App().SaveGame(false, true);
}

/// Takes the server's league point, less the attacks that the player may still avenge.
void FetchLeaguePoint() {
    QuorvelService& service = QuorvelService::GetInstance();
    const auto row = service.ConnectGameData(Make<GameDataRecord>(service.GetFriendIdInt(), 0, "v0", false));
    if (!row->Exist()) return;

    // With 488 on the server and an undecided attack that cost 12, the player sees 500 until the
    // attack is settled.
    int point = row->GetInteger("v0");
    for (const Ref<BattleLog>& log : Defences()) {
        if (!log->decision_) point -= log->myScore_;
    }
    LeaguePoint() = std::max(point, 0);
    // The local point stops at 0, and the server is raised by the shortfall to match: -5 sends
    // "v0+5".
    if (point < 0) service.ConnectGameData(MakeChangeRow(service.GetFriendIdInt(), -point));
}

}  // namespace

int GetLeaguePoint() {
    return LeaguePoint();
}

int GetLeagueRate(const OnlineTeam& team) {
    // For a player at 500, up to 450 is weaker, 451 to 599 equal, and 600 or more stronger.
    if (team.leaguePoint_ <= GetLeaguePoint() - 50) return 0;
    return team.leaguePoint_ >= GetLeaguePoint() + 100 ? 2 : 1;
}

int GetLeagueResultScore(int point, int count, int targetPoint, bool win) {
    constexpr int HANDICAP = 400;
    const int cap = Graph::Easing(99, 31, 25, count, -80);
    const int own = std::max(point, 0);
    // From 300 against 500, a win gives (500 + 400 - 300) / 25 = 24 and a loss (500 - 400 - 300) /
    // 25 = -8, before the cap. A win is worth at least 1; a loss costs at least 1 but never more
    // than the side has, so at 0 it costs nothing.
    const int change = (std::max(targetPoint, 0) + (win ? HANDICAP : -HANDICAP) - own) / 25;
    return win ? std::max(1, std::min(change, cap)) : std::max({std::min(change, -1), -cap, -own});
}

// The opponent's change is the same race seen from the other side, with the points swapped and the
// result inverted. The player's point is read now, so call this before changing it.
std::array<int, 2> GetLeagueResultScores(const OnlineTeam& team, bool win) {
    return {GetLeagueResultScore(GetLeaguePoint(), SaveInt(SAVEI_MATCH_RACE_COUNT), team.leaguePoint_, win),
            GetLeagueResultScore(team.leaguePoint_, OPPONENT_RACES, GetLeaguePoint(), !win)};
}

int GetLeagueResultPrize(int /*point*/, int targetPoint, int roadType, int /*weather*/, int /*temper*/, int timezone) {
    const int steps = targetPoint / 20;
    // The prize rises by 1 per 20 points up to 30, then by 1 per 40. A target of 500 gives 30, and
    // 560 gives 31. The bonuses multiply in turn, rounding down: 30 on a frozen road at night
    // becomes 36, then 43.
    int prize = steps < 26 ? steps + 5 : 30 + (steps - 25) / 2;
    if (roadType == ROAD_FROZEN) prize = prize * 120 / 100;
    if (roadType == ROAD_OFFROAD) prize = prize * 110 / 100;
    if (timezone == EntryData::TIMEZONE_NIGHT) prize = prize * 120 / 100;
    return prize < 0 ? 1 : prize;
}

int GetSimulatorPower(int road) {
    // The range test must precede the lookup. A road without a simulator yields -1 and so no
    // power.
    const int model = road >= 0 && road < std::ssize(SIMULATORS) ? SIMULATORS[road] : -1;
    if (model == -1 || model >= App().chipModels_.Length() || !App().chipModels_[model]) return 0;
    std::vector<int> values;
    for (const Ref<Building>& simulator : App().mapFactory_->modelBuildings_[model]) {
        values.push_back(simulator->GetValue(true, -1));
    }
    // Each further simulator counts half as much as the one before.
    std::ranges::sort(values, std::greater());
    // Values of 40, 30 and 20 give 40 + 15 + 5 = 60. The percentage is halved in whole numbers and
    // reaches 0 at the eighth simulator, so further ones add nothing.
    int power = 0;
    int percent = 100;
    for (const int value : values) {
        power += value * percent / 100;
        percent /= 2;
    }
    return power;
}

Array<int> GetSimulatorPowers() {
    const Array<int> powers(ROAD_END);
    for (const int road : {ROAD_ONROAD, ROAD_OFFROAD, ROAD_FROZEN}) {
        powers[road] = GetSimulatorPower(road);
    }
    return powers;
}

void AddMatchOffenceLog(const TeamData& team, Ref<Car> car, Ref<Character> driver) {
    const OnlineTeam& opponent = *team.onlineTeam_;
    const auto log = Make<BattleLog>(BattleLog::LogType::Offence);
    log->vsFriendid_ = team.GetFriendId();
    log->myInfo_ = BattleLog::MakeInfo(*App().teamData_[TeamData::ID_PLAYER], GetLeaguePoint(), App().owner_, car,
                                       driver, GetSimulatorPowers());
    log->vsInfo_ = BattleLog::MakeInfo(team, opponent.leaguePoint_, opponent.owner_, opponent.car_, opponent.driver_,
                                       opponent.simulator_);
    log->timestamp_ = ClockTime::GetTime();
    log->data_ = OnlineTeam::PackUpload(*App().owner_, *car, *driver);
    // Booked as a loss; `BookWin` overwrites both scores if the race is won.
    const auto [mine, theirs] = GetLeagueResultScores(opponent, false);
    log->myScore_ = mine;
    log->vsScore_ = theirs;
    log->key_ = DrawUnusedKey(log->vsFriendid_);
    log->UnpackInfo();
    // Added at the end, where `ProcessMatchRaceResult` looks for the race just run.
    Offences().Add(log);
    DropOldest(Offences());
}

void BookRevengeAsLost(BattleLog& defence, const OnlineTeam& opponent) {
    // Scored before the point moves. `isRevenge_` then tells `BookWin` that there is a loss to
    // take back.
    defence.revengeScore_ = GetLeagueResultScores(opponent, false)[0];
    defence.isRevenge_ = true;
    defence.decision_ = true;
    defence.result_ = 0;
    LeaguePoint() += defence.revengeScore_;
}

void ProcessMatchRaceResult(Ref<EntryData> entry) {
    // The flag is set at the end of this function, so a second call neither books the points again
    // nor opens another window.
    if (SaveInt(SAVEI_MATCH_RACE_RESULT_FIN) == 1) return;

    const bool revenge = App().battleMatchLog_ != nullptr;
    const Ref<BattleLog> log = revenge ? App().battleMatchLog_ : Offences().LastElement();
    const Ref<OnlineTeam> opponent = App().teamData_[entry->racers_[0][EntryData::RACER_TEAM]]->onlineTeam_;
    if (SaveInt(SAVEI_MATCH_RACE_RESULT) == 1) BookWin(*log, *opponent, revenge);
    // This covers a win and a loss alike, as the log holds the loss unless `BookWin` replaced it.
    // A revenge has already moved the point.
    if (!revenge) LeaguePoint() = std::max(LeaguePoint() + log->myScore_, 0);

    const auto window = Make<SubForm>(TYPE_MATCHRACE_RESULT);
    window->entry_ = std::move(entry);
    window->battleLog_ = log;
    window->onlineTeam_ = opponent;
    Push(window);
    SaveInt(SAVEI_MATCH_RACE_RESULT_FIN) = 1;
}

void UpdateMatchLog() {
    for (const Ref<BattleLog>& log : Defences()) {
        if (log->decision_ || log->GetRevangeRemainTime() > 0) continue;
        log->decision_ = true;
        log->isRevenge_ = true;
        // Equal scores make `SumChanges` yield 0, since the server already has this change. Only
        // the local point, which `FetchLeaguePoint` had kept free of it, still has to take it.
        log->revengeScore_ = log->myScore_;
        LeaguePoint() += log->myScore_;
    }
}

Ref<BattleLog> GetMatchChallenger() {
    const Logs logs = Defences();
    for (int i = logs.Size() - 1; i >= 0; i--) {
        if (!logs[i]->decision_) return logs[i];
    }
    return nullptr;
}

bool IsSendMatch() {
    return !GetUnsentScores().empty() ||
           std::ranges::any_of(Offences(), [](const Ref<BattleLog>& log) { return !log->sendLog_; });
}

void SendMatch() {
    SendScores();

    // The list is copied so that the indices hold while requests block, but the logs in it are the
    // saved ones.
    const Logs offences = Offences().Clone();
    for (int i = offences.Size() - 1; i >= 0; i--) {
        if (offences[i]->sendLog_) continue;
        QuorvelService::GetInstance().ConnectArenaLogInsert(*offences[i]);
        offences[i]->sendLog_ = true;
        // Saving after each log means that a failure halfway leaves only the rest to send.
        App().SaveGame(false, true);
    }
}

int UpdateServerMatchLog() {
    const Logs defences = Defences();
    // The sort below keeps the newest log last, so its timestamp tells the server where to
    // continue.
    const int64_t newest = defences.IsEmpty() ? 0 : defences.LastElement()->timestamp_;
    const Array<Ref<BattleLog>> received = QuorvelService::GetInstance().ConnectArenaLogList(newest);
    for (const Ref<BattleLog>& log : received) {
        // The snapshot is another player's: one that cannot be read in any way is skipped, as a number that does
        // not read would be, rather than end the exchange.
        try {
            log->UnpackInfo();
            defences.Add(log);
        } catch (const Exception& error) {
            Log::Info(error);
        }
    }
    DropOldest(defences);
    std::ranges::stable_sort(defences.List(), {}, [](const Ref<BattleLog>& log) { return log->timestamp_; });
    // A received attack may already be past its time for revenge, so it is settled at once.
    UpdateMatchLog();
    if (received.Length() > 0) App().SaveGame(false, true);
    return received.Length();
}

void ConnectMatchRaceUpdate(bool getServerLog) {
    // Expired attacks are decided first so that this exchange also covers them.
    UpdateMatchLog();
    WithAttempts(REQUEST_ATTEMPTS, SendMatch);
    if (getServerLog) {
        WithAttempts(REQUEST_ATTEMPTS, UpdateServerMatchLog);
        // Last, because the point must already include what was sent, and the correction for
        // undecided attacks needs the logs just received.
        WithAttempts(REQUEST_ATTEMPTS, FetchLeaguePoint);
    }
    App().SaveGame(false, true);
}

}  // namespace game::app
