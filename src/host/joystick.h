// The buttons of a developer's joystick. The game itself reads none.
#pragma once

#include <cstdint>

namespace host {

/// Bit n is set while button n of the first joystick is held; 0 without one.
uint32_t GetJoystickButtons();

}  // namespace host
