// The log of match races: an attacker reports a race, and the defender finds it later.
#include <algorithm>

#include "runtime/clock.h"
#include "server/codec.h"
#include "server/match_bookings.h"
#include "server/refusal.h"
#include "server/scripts.h"

namespace server {
namespace {

// Per defender; a further log pushes out the oldest.
constexpr int LOGS_KEPT = 100;
constexpr size_t LONGEST_SNAPSHOT = 16 * 1024;
constexpr size_t LARGEST_UPLOAD = 64 * 1024;

// The caller is the attacker here. When the defender is not a known user, the call ends before
// anything is stored or booked, with the same empty reply as a success.
void AddLog(const Call& call, int64_t attacker) {
    const Request& request = call.request;
    const int64_t defender = request.Number("vs_friendid");
    Require(defender != attacker && request.Body().size() <= LARGEST_UPLOAD);
    // A built-in team, or a player who has left, has nobody to tell.
    if (!call.db.QueryRow("SELECT 1 FROM users WHERE friendid = ?", {defender})) return;

    // The defender asks for what is newer than its last log, so no two of its logs may share a second.
    const int64_t latest = call.db.QueryNumber("SELECT max(seconds) FROM defences WHERE defender = ?", {defender});
    // With the latest log at second 1000 and the clock also at 1000, this one gets 1001, so stored
    // seconds can run ahead of the clock.
    const int64_t seconds = std::max(quorvel::Clock::NowMillis() / 1000, latest + 1);
    const int64_t key = request.Number("key");
    const int64_t attackerWon = request.Number("result", 0, 1);
    // The result is turned to the defender's side: an attacker's win, 1, is stored as 0. Values go
    // in by position, so their order must follow the table's columns.
    call.db.Change("INSERT OR IGNORE INTO defences VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                   {defender, attacker, key, 1 - attackerWon, request.Number("vs_score"), request.Number("my_score"),
                    seconds, request.Text("info", LONGEST_SNAPSHOT), Blob{request.Body()}});
    // Picking rows by second keeps the right number of logs only because no two logs of one
    // defender share a second.
    call.db.Change(
        "DELETE FROM defences WHERE defender = ?1 AND seconds NOT IN "
        "(SELECT seconds FROM defences WHERE defender = ?1 ORDER BY seconds DESC LIMIT ?2)",
        {defender, LOGS_KEPT});
    ReportMatchRace(call.db, attacker, defender, key, attackerWon == 1);
}

// Each log becomes one block: six 4-byte numbers, then the info as a block inside it. With 10
// bytes of info that is 4 + 24 + 4 + 10 = 42 bytes.
std::string ListLogs(const Call& call, int64_t defender) {
    // Also the index of the info cell, which must come right after the numbers in the SELECT.
    constexpr int NUMBER_CELLS = 6;
    std::string reply;
    for (const Row& row : call.db.Query("SELECT attacker, key, result, defender_score, attacker_score, seconds, info "
                                        "FROM defences WHERE defender = ? AND seconds > ? ORDER BY seconds",
                                        {defender, call.request.Number("time", INT64_MIN, INT64_MAX)})) {
        std::string part;
        for (int cell = 0; cell < NUMBER_CELLS; cell++) {
            AppendInt(part, row.Number(cell));
        }
        AppendBlock(part, row.Text(NUMBER_CELLS));
        AppendBlock(reply, part);
    }
    return reply;
}

// Matching the caller as defender limits players to races against themselves. A log that is gone
// gives an empty reply, not a refusal.
std::string LogData(const Call& call, int64_t defender) {
    const std::optional<Row> row =
        call.db.QueryRow("SELECT data FROM defences WHERE defender = ? AND attacker = ? AND key = ?",
                         {defender, call.request.Number("vs_friendid"), call.request.Number("key")});
    return row ? row->Text(0) : "";
}

}  // namespace

// The caller is settled before the mode is looked at, and is the defender in every mode but "add".
std::string ArenaLog(const Call& call) {
    const int64_t caller = call.NamedCaller();
    const std::string mode = call.request.Text("mode");
    if (mode == "list") return ListLogs(call, caller);
    if (mode == "data") return LogData(call, caller);
    if (mode == "add") {
        AddLog(call, caller);
    } else {
        Require(mode == "clear");
        call.db.Change("DELETE FROM defences WHERE defender = ?", {caller});
    }
    return "";
}

}  // namespace server
