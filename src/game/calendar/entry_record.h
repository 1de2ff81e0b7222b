// The results of a run of a race event: one RaceRecord for each round, and the standings that add them up.
#pragma once

#include "runtime/runtime.h"

namespace quorvel {
class InputStream;
class OutputStream;
}  // namespace quorvel

namespace game {

class EntryData;

/// The result of one round.
class RaceRecord : public Object {
public:
    /// Columns of `teams_`. The best rank is the index of the team's first finisher, or -1.
    enum { TEAM_TEAMID, TEAM_POINT, TEAM_BESTRANK, TEAM_END };

    /// Columns of `racers_`.
    enum { RACER_TEAMID, RACER_DRIVER, RACER_TIME, RACER_END };

    /// The time of a racer who did not finish.
    static constexpr int TIME_NOT_FINISHED = INT32_MAX;

    /// The team's place in the round, or -1.
    int SearchTeamRecord(int teamId) const;

    /// The team's row, or null.
    Array<int> GetTeamRecord(int teamId) const;

    /// The index of the team's first racer; -1 when it has none, or that one did not finish.
    int FindBestRank(int teamId) const;

    void Serialize(OutputStream& os) const;
    void Deserialize(InputStream& stream);

    Array<Array<int>> teams_ = Array<Array<int>>(0);   ///< Most points first.
    Array<Array<int>> racers_ = Array<Array<int>>(0);  ///< In finishing order.
};

/// The standings of a run.
class EntryRecord : public Object {
public:
    /// Columns of `temas_`.
    enum { TEAM_TEAMID, TEAM_POINT, TEAM_END };

    /// Books the result of the event's next round, and ranks the teams again.
    void AddRaceRecord(Ref<RaceRecord> record, const EntryData& entry);

    /// In how many finished rounds the team took the place `rank`, counted from 0.
    int GetRankNum(int team, int rank) const;

    /// Null for a round that has not been run.
    Ref<RaceRecord> GetRaceRecord(int index) const;

    /// The team's place in the standings, or -1.
    int FindPlace(int team) const;

    bool CheckEnd() const { return progress_ >= records_.Length(); }

    void Serialize(OutputStream& os) const;
    void Deserialize(InputStream& stream);

    Array<Ref<RaceRecord>> records_ = Array<Ref<RaceRecord>>(0);
    Array<Array<int>> temas_ = Array<Array<int>>(0);  ///< The teams, best first.
    int progress_ = 0;                                ///< Rounds finished.

private:
    bool RanksHigher(const Array<int>& row, const Array<int>& other) const;
};

}  // namespace game
