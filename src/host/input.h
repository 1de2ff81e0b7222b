// The state of fingers, keys and wheel in the current frame. The mouse is finger 0.
#pragma once

#include <span>

#include "host/draw_types.h"

namespace host {

/// Key codes. A printable key is its lower-case ASCII code.
namespace key {
inline constexpr int NONE = 0;
inline constexpr int BACKSPACE = 8;
inline constexpr int TAB = 9;
inline constexpr int RETURN = 13;
inline constexpr int ESCAPE = 27;
inline constexpr int SPACE = 32;
inline constexpr int DELETE = 127;
inline constexpr int KEYPAD_0 = 256;  ///< to KEYPAD_0 + 9
inline constexpr int KEYPAD_PERIOD = 266;
inline constexpr int KEYPAD_DIVIDE = 267;
inline constexpr int KEYPAD_MULTIPLY = 268;
inline constexpr int KEYPAD_MINUS = 269;
inline constexpr int KEYPAD_PLUS = 270;
inline constexpr int KEYPAD_ENTER = 271;
inline constexpr int UP = 273;
inline constexpr int DOWN = 274;
inline constexpr int RIGHT = 275;
inline constexpr int LEFT = 276;
inline constexpr int INSERT = 277;
inline constexpr int HOME = 278;
inline constexpr int END = 279;
inline constexpr int PAGE_UP = 280;
inline constexpr int PAGE_DOWN = 281;
inline constexpr int F1 = 282;  ///< to F1 + 11
inline constexpr int RIGHT_SHIFT = 303;
inline constexpr int LEFT_SHIFT = 304;
inline constexpr int RIGHT_CONTROL = 305;
inline constexpr int LEFT_CONTROL = 306;
inline constexpr int RIGHT_ALT = 307;
inline constexpr int LEFT_ALT = 308;
inline constexpr int COUNT = 320;
}  // namespace key

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

/// One finger, in screen pixels with y upwards. Each phase is reported for exactly one frame.
struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;
    /// Seconds since the previous frame.
    float deltaTime = 0.0f;
    TouchPhase phase = TouchPhase::Began;
};

std::span<const Touch> GetTouches();

/// Held, pressed in this frame, released in this frame. The shortest press is held for one frame. An unknown code is
/// up.
bool GetKey(int code);
bool GetKeyDown(int code);
bool GetKeyUp(int code);
/// A key or the mouse button is held.
bool AnyKey();

/// Only button 0 is ever held.
bool GetMouseButton(int button);
/// In screen pixels, y upwards.
Vector2 GetMousePosition();

/// This frame's wheel movement, a tenth for each notch away from the player; 0 while the wheel pinches.
float GetMouseWheel();

/// While on, the wheel is two fingers that spread or close around the middle of the screen and end cancelled.
void SetWheelPinches(bool pinches);
/// Whether this frame's touches are the wheel's two fingers: the desktop's zoom, which answers every notch.
bool IsWheelPinching();

}  // namespace host
