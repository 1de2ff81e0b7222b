// The match-race league: its points, the two logs of races, and keeping both in step with the server.
#pragma once

#include <array>

#include "runtime/runtime.h"

namespace game {
class BattleLog;
class Car;
class Character;
class EntryData;
class OnlineTeam;
class TeamData;
}  // namespace game

namespace game::app {

// The lists of `matchLog_`, and how many logs each keeps.
inline constexpr int MATCHLOG_DEFENCE = 0;
inline constexpr int MATCHLOG_OFFENCE = 1;
inline constexpr int MATCHLOG_END = 2;
inline constexpr int MATCHLOGLIMITS = 30;

int GetLeaguePoint();

/// 0 for a weaker opponent, 1 for an equal, 2 for a stronger one.
int GetLeagueRate(const OnlineTeam& team);

/// The change of a side's league point. It may be larger while the side has run few races (`count`).
int GetLeagueResultScore(int point, int count, int targetPoint, bool win);
/// The player's change, then the opponent's (who always counts as having run 99 races). They come back as a value in
/// place of the buffer `GetArenaScores_Result` that every call would overwrite, as the project returns every scratch
/// result, so a caller may keep them past the next call.
std::array<int, 2> GetLeagueResultScores(const OnlineTeam& team, bool win);
int GetLeagueResultPrize(int point, int targetPoint, int roadType, int weather, int temper, int timezone);

/// What the base's simulators give on one road type.
int GetSimulatorPower(int road);

/// By road type; there is no simulator for the wet.
Array<int> GetSimulatorPowers();

/// Logs the race that starts now as lost, so that abandoning it gains nothing.
void AddMatchOffenceLog(const TeamData& team, Ref<Car> car, Ref<Character> driver);
/// The same for the revenge of a defence.
void BookRevengeAsLost(BattleLog& defence, const OnlineTeam& opponent);
/// Books the race that has just ended and shows its result, once.
void ProcessMatchRaceResult(Ref<EntryData> entry);

/// Books the attacks that can no longer be avenged.
void UpdateMatchLog();
/// The newest attack that can, or null.
Ref<BattleLog> GetMatchChallenger();

/// Whether `SendMatch` has anything to send.
bool IsSendMatch();

// These block, and throw when the server cannot be reached.

void SendMatch();
/// Fetches the attacks on the player, and returns how many came.
int UpdateServerMatchLog();
/// The whole exchange, with three attempts at each request.
void ConnectMatchRaceUpdate(bool getServerLog);

}  // namespace game::app
