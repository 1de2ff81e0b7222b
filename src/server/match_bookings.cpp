#include "server/match_bookings.h"

#include <fmt/format.h>

#include "runtime/clock.h"
#include "server/refusal.h"

namespace server {
namespace {

/// The most that one race moves its defender's league point: the defender is always counted as a side with many races,
/// whose change the league caps at 31 points either way.
constexpr int64_t LARGEST_DEFENDER_STEP = 31;

/// A client sums the races that it has not yet reported, and keeps at most this many.
constexpr int64_t MOST_RACES_PER_CLAIM = 30;

/// The game offers no team that was attacked in the last three hours, and starts no race against it. So within that
/// time one attacker's reports against one team count only up to a few races (a retried start reports another), and a
/// team's money and grain are halved once.
constexpr int64_t RACE_WINDOW_SECONDS = 3 * 60 * 60;
constexpr int64_t MOST_RACES_PER_WINDOW = 4;

int64_t NowSeconds() {
    return quorvel::Clock::NowMillis() / 1000;
}

/// The defender's money and grain may be halved unless a defeat halved them within the window.
bool MayHalve(Database& db, int64_t defender) {
    const int64_t last = db.QueryNumber("SELECT coalesce(max(seconds), ?) FROM match_halvings WHERE defender = ?",
                                        {INT64_MIN / 2, defender});
    return NowSeconds() - last >= RACE_WINDOW_SECONDS;
}

/// Books the held change when the attacker's unbooked races against the defender can make it. Only races reported
/// within the window count, and no more of them are booked within any window than the game can start in it.
void Settle(Database& db, int64_t attacker, int64_t defender) {
    const std::optional<Row> claim =
        db.QueryRow("SELECT points, halve_money, halve_grain FROM match_claims WHERE attacker = ? AND defender = ?",
                    {attacker, defender});
    if (!claim) return;
    // A race counts only while it can have been run, within the window before now. What the clock places after now
    // (it was set back) counts as well, so that setting the clock back frees nothing.
    const int64_t now = NowSeconds();
    const int64_t windowStart = now - RACE_WINDOW_SECONDS;
    const int64_t bookedLately = db.QueryNumber(
        "SELECT count(*) FROM match_races WHERE attacker = ? AND defender = ? AND booked = 1 AND booked_seconds > ?",
        {attacker, defender, windowStart});
    const int64_t room = MOST_RACES_PER_WINDOW - bookedLately;
    if (room <= 0) return;
    const std::vector<Row> races = db.Query(
        "SELECT key, defender_lost FROM match_races WHERE attacker = ? AND defender = ? AND booked = 0 AND "
        "seconds > ? ORDER BY seconds, key LIMIT ?",
        {attacker, defender, windowStart, room});
    const int64_t count = std::ssize(races);
    int64_t lost = 0;
    for (const Row& race : races) {
        lost += race.Number(1);
    }
    const int64_t points = claim->Number(0);
    const bool halves = claim->Number(1) != 0 || claim->Number(2) != 0;
    const bool covered = count > 0 && points >= -LARGEST_DEFENDER_STEP * lost &&
                         points <= LARGEST_DEFENDER_STEP * (count - lost) && (!halves || lost > 0);
    if (!covered) return;

    const bool halve = halves && MayHalve(db, defender);
    if (halve) db.Change("REPLACE INTO match_halvings VALUES (?, ?)", {defender, now});
    // Every client reads these columns as 32-bit numbers.
    db.Change(fmt::format("UPDATE gamedata SET v0 = max({}, min({}, v0 + ?1)), "
                          "money = CASE WHEN ?2 THEN money / 2 ELSE money END, "
                          "grain = CASE WHEN ?3 THEN grain / 2 ELSE grain END "
                          "WHERE friendid = ?4 AND number = 0",
                          INT32_MIN, INT32_MAX),
              {points, int64_t{halve && claim->Number(1) != 0}, int64_t{halve && claim->Number(2) != 0}, defender});
    for (const Row& race : races) {
        db.Change(
            "UPDATE match_races SET booked = 1, booked_seconds = ? WHERE attacker = ? AND defender = ? AND key = ?",
            {now, attacker, defender, race.Number(0)});
    }
    db.Change("DELETE FROM match_claims WHERE attacker = ? AND defender = ?", {attacker, defender});
}

}  // namespace

void ReportMatchRace(Database& db, int64_t attacker, int64_t defender, int64_t key, bool defenderLost) {
    const int64_t now = NowSeconds();
    // A race is kept only while it counts against the next ones: as reported, and as booked. The game reports a race
    // after it has asked for the change that the race makes, so that a race that is not booked at once has nothing
    // more to wait for.
    db.Change("DELETE FROM match_races WHERE attacker = ?1 AND seconds <= ?2 AND (booked = 0 OR booked_seconds <= ?2)",
              {attacker, now - RACE_WINDOW_SECONDS});
    const int64_t recent =
        db.QueryNumber("SELECT count(*) FROM match_races WHERE attacker = ? AND defender = ? AND seconds > ?",
                       {attacker, defender, now - RACE_WINDOW_SECONDS});
    if (recent < MOST_RACES_PER_WINDOW) {
        db.Change("INSERT OR IGNORE INTO match_races VALUES (?, ?, ?, ?, 0, ?, 0)",
                  {attacker, defender, key, int64_t{defenderLost}, now});
    }
    Settle(db, attacker, defender);
}

void ClaimLeagueChange(Database& db, int64_t attacker, int64_t defender, const LeagueClaim& claim) {
    const int64_t largest = LARGEST_DEFENDER_STEP * MOST_RACES_PER_CLAIM;
    Require(claim.points >= -largest && claim.points <= largest);
    // Only a defeat costs the defender its money and grain, and a defeat always costs points.
    Require((!claim.halveMoney && !claim.halveGrain) || claim.points < 0);
    // A player who has left has no row to change, and the attacker's game must not be held up by that.
    if (!db.QueryRow("SELECT 1 FROM users WHERE friendid = ?", {defender})) return;
    db.Change("REPLACE INTO match_claims VALUES (?, ?, ?, ?, ?)",
              {attacker, defender, claim.points, int64_t{claim.halveMoney}, int64_t{claim.halveGrain}});
    Settle(db, attacker, defender);
}

}  // namespace server
