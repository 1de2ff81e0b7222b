// The points that each of the team's ranks takes.
#pragma once

namespace game::app {

int GetTeamRankMax();

/// The points from `rank` (-1 for the present one) to the next; -1 at the top.
int GetNextRankPoint(int rank);

/// Works out, at start-up, the totals on which the points of the high ranks build.
void InitRankPointTable();

}  // namespace game::app
