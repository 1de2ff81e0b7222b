// The team's rank: its rewards, and the scan for what a new rank or technology uncovers.
#pragma once

namespace game::app {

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
