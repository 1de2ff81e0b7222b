// The hints for joystick buttons.
#pragma once

namespace quorvel::Joystick {

inline bool AutoDisplayAssign = false;

void UpdateOnceButtons();

}  // namespace quorvel::Joystick
