// TouchEvent: what a surface tells screen code about one touch area.
#pragma once

#include <array>

#include "framework/app/touch_component.h"

namespace quorvel {

/// A plain value, so it has no identity and no identity hash (`GetHashCode`): nothing keeps or looks one up by it. A
/// tap is ENTER, ON, DOWN; then ON in every frame; then CLICK, UP, LEAVE, LOST.
class TouchEvent {
public:
    static constexpr int TYPE_DOWN = 0;
    static constexpr int TYPE_UP = 1;
    static constexpr int TYPE_ENTER = 2;
    static constexpr int TYPE_LEAVE = 3;
    static constexpr int TYPE_MOVE = 4;       ///< Over an area on which the touch did not start.
    static constexpr int TYPE_CLICK = 5;      ///< Lifted close to where it went down, or a bound button was pressed.
    static constexpr int TYPE_LOST = 6;       ///< The area on which the touch started has lost it.
    static constexpr int TYPE_DRAG = 7;       ///< `dx`, `dy`: from the start point.
    static constexpr int TYPE_GRID_DRAG = 8;  ///< `dx`, `dy`: the grid cells crossed.
    static constexpr int TYPE_CELL_DRAG = 9;  ///< `dx`, `dy`: column and row.
    static constexpr int TYPE_CANCEL = 10;    ///< The areas of a held touch are no longer registered.
    static constexpr int TYPE_PINCH_START = 11;
    static constexpr int TYPE_PINCH = 12;
    static constexpr int TYPE_ON = 13;  ///< Once per frame for every area under a finger.

    /// x and y of two fingers, in screen pixels.
    using PinchPoints = std::array<std::array<int, 2>, 2>;

    TouchEvent() = default;
    TouchEvent(int type, Ref<TouchComponent> component) : type(type), component(std::move(component)) {}

    void Init() { *this = TouchEvent(); }

    /// Whether the type says that the finger is over the area.
    static bool IsPositive(int type);
    bool IsPositive() const { return IsPositive(type); }
    bool IsPinch() const { return type == TYPE_PINCH_START || type == TYPE_PINCH; }

    /// "TouchEvent:TYPE_DOWN (3,7)".
    String ToString() const;

    int type = TYPE_DOWN;
    // The finger, in the surface's local units; not set on a cancel event.
    int x = 0;
    int y = 0;
    int dx = 0;
    int dy = 0;
    // Screen pixels per second, y upwards.
    float speedX = 0;
    float speedY = 0;
    int pinch = 0;  ///< How far the two fingers have spread since the previous pinch event, in local units.
    PinchPoints pinchPointBegin_{};
    PinchPoints pinchPointNow_{};
    Ref<TouchComponent> component;
};

}  // namespace quorvel
