// The campaign that rewards a player for bringing others to the game.
#pragma once

namespace game::app {

/// The most newcomers that are rewarded.
constexpr int GetFriendInviteMax() {
    return 5;
}

}  // namespace game::app
