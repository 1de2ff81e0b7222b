// KInput: what keys and wheel do in this frame.
#pragma once

namespace quorvel::KInput {

inline constexpr int STATE_NONE = 0;
inline constexpr int STATE_DOWN = 1;
inline constexpr int STATE_PRESS = 2;
inline constexpr int STATE_UP = -1;

inline bool anyKey = false;       ///< A key or a mouse button is held.
inline bool anyJoystick = false;  ///< Never, on this device.
inline bool anyKeyboard = false;  ///< A key of the key table is held; set by the key decision.
inline float wheel_ = 0;          ///< Positive away from the player; 0 while the wheel pinches.

/// Run at the start of every frame.
void Update();

// Held, pressed in this frame and released in this frame, by `host::key` code.
bool GetKey(int key);
bool GetKeyDown(int key);
bool GetKeyUp(int key);
/// Either of the two is held.
bool IsShiftHeld();

inline float GetMouseWheel() {
    return wheel_;
}

inline bool IsMouseWheelMove() {
    return false;
}

}  // namespace quorvel::KInput
