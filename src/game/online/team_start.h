// The start of a registered team's game, the last step of the registration's job.
#pragma once

#include "runtime/runtime.h"

namespace game {

class Owner;

/// Starts the game of a new team named `name` in colour `color`, led by `owner`. Throws with the message that the
/// registration window shows when the game cannot start; a failure leaves no half-built game behind.
void StartTeamGame(const String& name, int color, const Ref<Owner>& owner);

}  // namespace game
