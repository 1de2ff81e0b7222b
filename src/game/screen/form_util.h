// FormUtil: the sound, cursors and medal digits that the online screens borrow from the game.
#pragma once

#include "runtime/runtime.h"

namespace quorvel {
class Graphics;
}  // namespace quorvel

/// A class of statics only, so a namespace of its name.
namespace game::FormUtil {

/// The chime of something received.
void PlaySe();

/// The mark that asks for a tap.
void DrawPush(Graphics& g, int x, int y);
void DrawFingerL(Graphics& g, int x, int y);
void DrawFingerR(Graphics& g, int x, int y);
void DrawNumMedal(Graphics& g, int x, int y, int value, int anchor);

}  // namespace game::FormUtil
