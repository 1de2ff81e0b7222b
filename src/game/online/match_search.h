// Finding the opponents that the match-race windows offer, and the race and prizes that go with each.
#pragma once

#include "game/subwindow/window_job.h"

namespace game {

class BattleLog;

// These two block.

/// At least three teams near the player's league point, weakest first. Built-in ones make up for missing players.
Vector<Ref<OnlineTeam>> SearchOpponents();
/// The attacker of a defence, with the very car and driver of that race.
Ref<OnlineTeam> FetchAttacker(const BattleLog& defence);

/// Draws a circuit that suits each team's car, and works out what beating the team pays.
MatchSearchResult OfferRaces(const Vector<Ref<OnlineTeam>>& teams);

}  // namespace game
