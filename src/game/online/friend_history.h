// The friends in the team's history.
#pragma once

namespace game::app {

/// Records every present friend.
void UpdateFriendHistory();

}  // namespace game::app
