// The title screen's button that leads to the deletion of the player's account.
#pragma once

namespace quorvel {
class Graphics;
class TouchEvent;
}  // namespace quorvel

namespace game::app {

bool IsAccountDeleteEnable();
void AccountDeleteButton(quorvel::Graphics& g, int x, int y, int anchor);
/// True when the touch was that button's.
bool AccountDeleteEvent(quorvel::TouchEvent& e);

}  // namespace game::app
