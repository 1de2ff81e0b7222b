// MotionEvent: one raw pointer event, as the canvas hands it to every surface.
#pragma once

#include <vector>

#include "runtime/runtime.h"

namespace quorvel {

class MotionEvent {
public:
    static constexpr int ACTION_DOWN = 0;
    static constexpr int ACTION_UP = 1;
    static constexpr int ACTION_MOVE = 2;
    static constexpr int ACTION_CANCEL = 3;
    static constexpr int ACTION_OUTSIDE = 4;
    static constexpr int ACTION_POINTER_DOWN = 5;
    static constexpr int ACTION_POINTER_UP = 6;

    // These count pointers in the second byte, whereas the canvas sets one `PointerBit` there for each pointer.
    static constexpr int ACTION_POINTER_1_DOWN = 5;
    static constexpr int ACTION_POINTER_2_DOWN = 261;
    static constexpr int ACTION_POINTER_3_DOWN = 517;
    static constexpr int ACTION_POINTER_4_DOWN = 773;
    static constexpr int ACTION_POINTER_5_DOWN = 1029;
    static constexpr int ACTION_POINTER_1_UP = 6;
    static constexpr int ACTION_POINTER_2_UP = 262;
    static constexpr int ACTION_POINTER_3_UP = 518;
    static constexpr int ACTION_POINTER_4_UP = 774;
    static constexpr int ACTION_POINTER_5_UP = 1030;

    static constexpr int PointerBit(int pointerId) { return 1 << ((8 + pointerId) & 31); }

    /// The position is in screen pixels with y downwards; the delta has y upwards, and its time is in seconds.
    struct Pointer {
        int id = 0;
        float x = 0;
        float y = 0;
        float deltaX = 0;
        float deltaY = 0;
        float deltaTime = 0;
    };

    MotionEvent(int action, std::vector<Pointer> pointers, bool isMousePointer = false)
        : action(action), pointers(std::move(pointers)), isMousePointer(isMousePointer) {}

    int GetAction() const { return action; }
    int GetPointerCount() const { return static_cast<int>(pointers.size()); }
    int GetPointerId(int index) const { return At(pointers, index).id; }
    float GetX(int index = 0) const { return At(pointers, index).x; }
    float GetY(int index = 0) const { return At(pointers, index).y; }
    float GetDeltaX(int index = 0) const { return At(pointers, index).deltaX; }
    float GetDeltaY(int index = 0) const { return At(pointers, index).deltaY; }
    float GetDeltaTime(int index = 0) const { return At(pointers, index).deltaTime; }
    bool IsMousePointer() const { return isMousePointer; }

    int action;
    std::vector<Pointer> pointers;
    bool isMousePointer;
    bool isRightClick = false;
};

}  // namespace quorvel
