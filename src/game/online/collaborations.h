// The collaborations with other games: their guests, and their pages.
#pragma once

#include "game/core/game_tables.h"

namespace game::app {

// The characters who visit the base while their collaboration runs.
inline constexpr int CHARA_TOVIKREL = 37;
inline constexpr int CHARA_BRISEL = 44;
inline constexpr int CHARA_HOLLIN = 86;

/// Opens the partner game's page.
void OpenCollaboWeb(Collabos collabo);

}  // namespace game::app
