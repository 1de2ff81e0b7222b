// The team's rank: the points that it takes, its rewards, and the scan for what a new rank or technology uncovers.
#pragma once

namespace game::app {

int GetTeamRankMax();

/// The points from `rank` (-1 for the present one) to the next; -1 at the top.
int GetNextRankPoint(int rank);

/// Works out, at start-up, the totals on which the points of the high ranks build.
void InitRankPointTable();

/// Hands the main screen points to count in.
void AddRankPoint(int value);

void RankUp(int up);

/// Has the racing federation's officer hand over a reward.
void PresentRankGift(int itemId, int num);

/// Grants every rank bonus that is due.
void ExecuteRankupBonus(bool popup);

/// Starts the countdown to a scan for bodies, parts and items whose appear terms now hold.
void StartUpdateRankOrTechnology();
void UpdateRankOrTechnology(bool popup);

}  // namespace game::app
