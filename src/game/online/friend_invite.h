// The campaign that rewards a player for bringing others to the game.
#pragma once

#include <cstdint>

namespace game::app {

/// The most newcomers that are rewarded.
constexpr int GetFriendInviteMax() {
    return 5;
}

/// Medals for each newcomer, and for the first invitation.
constexpr int GetFriendInviteBonus() {
    return 100;
}

/// When the campaign ends, in game time.
int64_t GetFriendInviteTerm();
int GetFriendInviteRemainDays();

}  // namespace game::app
