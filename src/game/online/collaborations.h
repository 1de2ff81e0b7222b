// The collaborations with other games: their guests, and their pages.
#pragma once

#include "game/core/game_tables.h"
#include "runtime/runtime.h"

namespace game {
class Character;
}

namespace game::app {

// The characters who visit the base while their collaboration runs.
inline constexpr int CHARA_TOVIKREL = 37;
inline constexpr int CHARA_BRISEL = 44;
inline constexpr int CHARA_HOLLIN = 86;

/// The running one, as the number of its `Collabos`.
int GetCollabo();

/// Starts and ends collaborations by the game clock.
void UpdateCollabo();

/// The running one's guest, or null.
Ref<Character> GetCollaboChara();

/// The event that announces a guest race which is on now, or -1.
int GetCollaboRaceEvent();

/// Opens the partner game's page.
void OpenCollaboWeb(Collabos collabo);

}  // namespace game::app
