// The collaborations with other games: their guests, and their pages.
#pragma once

#include "game/core/game_tables.h"
#include "runtime/runtime.h"

namespace quorvel {
class Graphics;
}

namespace quorvel {
class Graphics;
}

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
/// The orbs that the running collaboration still has to give.
int GetRemainCollaboPoint();

/// The running one's guest, or null.
Ref<Character> GetCollaboChara();

/// The event that announces a guest race which is on now, or -1.
int GetCollaboRaceEvent();

/// Opens the partner game's page.
void OpenCollaboWeb(Collabos collabo);

/// The partner game's banner, 224 x 84 from its top left corner.
void DrawHollinBannar(Graphics& g, int bx, int by);
/// The button that opens the players' chat page.
void DrawChatButton(Graphics& g, int x, int y);

/// When the collaboration runs, in game time; both are 0 while it is switched off.
void GetCollaboDate(Collabos collabo, int64_t& begin, int64_t& end);

/// The medals that sharing would bring today.
int GetShareMedals();
void DrawShareButton(Graphics& g, int x, int y);

}  // namespace game::app
