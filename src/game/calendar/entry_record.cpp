/*
 * Books the result of each round, keeps the standings in order and moves both to and from a
 * stream. AddRaceRecord stores the round, adds its points to the teams and sorts them; ties are
 * settled by RanksHigher, which counts places through GetRankNum over the rounds below progress_.
 * A place is nowhere stored as a number: it is the index of a team's row. Serialize and
 * Deserialize must name the same fields in the same order.
 */
#include "game/calendar/entry_record.h"

#include "framework/io/stream_util.h"
#include "game/core/records/entry_data.h"
#include "game/core/records/team_data.h"

namespace game {
namespace {

/// The index of the first row that begins with the team's id, or -1.
int FindTeamRow(const Array<Array<int>>& rows, int teamId) {
    // This serves teams_, racers_ and temas_ alike because the team id is column 0 in each. The
    // first match wins, which in racers_ is the team's best placed racer.
    for (int index = 0; index < rows.Length(); index++) {
        if (rows[index][0] == teamId) return index;
    }
    return -1;
}

/// Team and points, a byte each.
void WritePoints(OutputStream& os, const Array<Array<int>>& teams) {
    // The count goes first, since ReadPoints needs it to size the grid.
    StreamUtil::WriteByte(os, teams.Length());
    for (const Array<int>& team : teams) {
        StreamUtil::WriteByte(os, team[RaceRecord::TEAM_TEAMID]);
        StreamUtil::WriteByte(os, team[RaceRecord::TEAM_POINT]);
    }
}

// The grid may be wider than the two stored columns: a round asks for three and fills in the best
// rank afterwards. Both classes have id and points in columns 0 and 1, so one pair of constants
// fits both.
Array<Array<int>> ReadPoints(InputStream& stream, int columns) {
    const Array<Array<int>> teams = MakeGrid<int>(StreamUtil::ReadByte(stream), columns);
    for (const Array<int>& team : teams) {
        team[RaceRecord::TEAM_TEAMID] = StreamUtil::ReadByte(stream);
        team[RaceRecord::TEAM_POINT] = StreamUtil::ReadByte(stream);
    }
    return teams;
}

}  // namespace

int RaceRecord::SearchTeamRecord(int teamId) const {
    return FindTeamRow(teams_, teamId);
}

Array<int> RaceRecord::GetTeamRecord(int teamId) const {
    const int index = SearchTeamRecord(teamId);
    return index < 0 ? nullptr : teams_[index];
}

// Looking at the first racer is enough, because the rows are in finishing order. With racers of
// teams 4, 7, 4, team 4 gives 0 and team 7 gives 1.
int RaceRecord::FindBestRank(int teamId) const {
    const int index = FindTeamRow(racers_, teamId);
    return index >= 0 && racers_[index][RACER_TIME] != TIME_NOT_FINISHED ? index : -1;
}

void RaceRecord::Serialize(OutputStream& os) const {
    WritePoints(os, teams_);
    StreamUtil::WriteByte(os, racers_.Length());
    for (const Array<int>& racer : racers_) {
        StreamUtil::WriteByte(os, racer[RACER_TEAMID]);
        StreamUtil::WriteByte(os, racer[RACER_DRIVER]);
        // The time needs a whole int, as TIME_NOT_FINISHED is the largest one.
        StreamUtil::WriteInt(os, racer[RACER_TIME]);
    }
}

void RaceRecord::Deserialize(InputStream& stream) {
    teams_ = ReadPoints(stream, TEAM_END);
    racers_ = MakeGrid<int>(StreamUtil::ReadByte(stream), RACER_END);
    for (const Array<int>& racer : racers_) {
        racer[RACER_TEAMID] = StreamUtil::ReadByte(stream);
        // Read unsigned, so that driver values from 128 to 255 do not come back negative.
        racer[RACER_DRIVER] = StreamUtil::ReadUnsignedByte(stream);
        racer[RACER_TIME] = StreamUtil::ReadInt(stream);
    }
    // The best ranks are not stored, and read back as 0 they would give every team a win and its points in the
    // standings shown for a loaded round; the racers' order tells them instead.
    for (const Array<int>& team : teams_) {
        team[TEAM_BESTRANK] = FindBestRank(team[TEAM_TEAMID]);
    }
}

void EntryRecord::AddRaceRecord(Ref<RaceRecord> record, const EntryData& entry) {
    // The round and progress_ must be set before the sort below, since a tie counts the places of
    // this round as well. The event is not moved on here.
    records_[entry.nextCircuit_] = record;
    progress_ = entry.nextCircuit_ + 1;
    for (const Array<int>& team : temas_) {
        const Array<int> result = record->GetTeamRecord(team[TEAM_TEAMID]);
        // A team that has no row in this round keeps the points it had.
        if (result) team[TEAM_POINT] += result[RaceRecord::TEAM_POINT];
    }
    // The order that passes of adjacent swaps would reach: two different teams never rank equal.
    std::ranges::stable_sort(temas_, [this](const auto& row, const auto& other) { return RanksHigher(row, other); });
}

/// Points decide; then the player wins a tie; then the better places; then the higher id.
bool EntryRecord::RanksHigher(const Array<int>& row, const Array<int>& other) const {
    if (row[TEAM_POINT] != other[TEAM_POINT]) return row[TEAM_POINT] > other[TEAM_POINT];
    const int team = row[TEAM_TEAMID];
    const int otherTeam = other[TEAM_TEAMID];
    // A row compared with itself gives false here, as the sort demands of its comparison.
    if (team == TeamData::ID_PLAYER || otherTeam == TeamData::ID_PLAYER) return otherTeam != TeamData::ID_PLAYER;
    // First places are compared, then second places, and so on. At equal points, places 1 and 4
    // beat places 2 and 2, because the one win decides.
    for (int rank = 0; rank < temas_.Length(); rank++) {
        const int lead = GetRankNum(team, rank) - GetRankNum(otherTeam, rank);
        if (lead != 0) return lead > 0;
    }
    return team > otherTeam;
}

int EntryRecord::GetRankNum(int team, int rank) const {
    int count = 0;
    for (int round = 0; round < progress_; round++) {
        // The place comes from the round's order by points, not from the cars. A missing team
        // yields -1 and matches no place.
        if (records_[round]->SearchTeamRecord(team) == rank) count++;
    }
    return count;
}

Ref<RaceRecord> EntryRecord::GetRaceRecord(int index) const {
    return index < progress_ ? records_[index] : nullptr;
}

int EntryRecord::FindPlace(int team) const {
    return FindTeamRow(temas_, team);
}

// Rounds still to be run are written too, so each slot of records_ must hold a record; progress_
// tells later which of them count.
void EntryRecord::Serialize(OutputStream& os) const {
    StreamUtil::WriteByte(os, records_.Length());
    for (const Ref<RaceRecord>& record : records_) {
        record->Serialize(os);
    }
    WritePoints(os, temas_);
    StreamUtil::WriteByte(os, progress_);
}

void EntryRecord::Deserialize(InputStream& stream) {
    records_ = Array<Ref<RaceRecord>>(StreamUtil::ReadByte(stream));
    for (Ref<RaceRecord>& record : records_) {
        record = Make<RaceRecord>();
        record->Deserialize(stream);
    }
    temas_ = ReadPoints(stream, TEAM_END);
    progress_ = StreamUtil::ReadByte(stream);
}

}  // namespace game
