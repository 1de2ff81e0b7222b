// How match races move another player's standing. The attacker reports each race, and asks for the change that its
// races make to the defender's main row; the change is held until reported races cover it, and each race is booked
// once, so that a repeated request changes nothing.
#pragma once

#include <cstdint>

#include "server/database.h"

namespace server {

/// What an attacker asks of a defender's row: "v0" moved by `points`, and on a loss "money" and "grain" halved.
struct LeagueClaim {
    int64_t points = 0;
    bool halveMoney = false;
    bool halveGrain = false;
};

/// Records a race that `attacker` ran against `defender`'s team. The same key is recorded once, and no more races of
/// one attacker against one team than the game can start in a few hours.
void ReportMatchRace(Database& db, int64_t attacker, int64_t defender, int64_t key, bool defenderLost);

/// Replaces the change that `attacker` asks for on `defender`'s row, and books it once races cover it. A change that no
/// reported races could ever make refuses the request.
void ClaimLeagueChange(Database& db, int64_t attacker, int64_t defender, const LeagueClaim& claim);

}  // namespace server
