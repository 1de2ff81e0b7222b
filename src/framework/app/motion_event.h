// MotionEvent: one raw pointer event, as the canvas hands it to every surface.
#pragma once

#include <optional>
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

    /// One pointer as the canvas and the mouse read it. The position is in screen pixels with y downwards; the delta
    /// has y upwards, and its time is in seconds.
    struct Pointer {
        int id = 0;
        float x = 0;
        float y = 0;
        float deltaX = 0;
        float deltaY = 0;
        float deltaTime = 0;
    };

    /// `pointerPos` holds x, y and `pointerDelta` delta x, delta y and delta time for each pointer; without the
    /// deltas every delta reads 0.
    MotionEvent(int action, std::vector<int> pointerIds, std::vector<float> pointerPos,
                std::optional<std::vector<float>> pointerDelta, bool isMousePointer)
        : action(action),
          pointerIds(std::move(pointerIds)),
          pointerPos(std::move(pointerPos)),
          pointerDelta(std::move(pointerDelta)),
          isMousePointer(isMousePointer) {}
    /// The same, filled from the readings of each pointer.
    MotionEvent(int action, const std::vector<Pointer>& pointers, bool isMousePointer = false);

    int GetAction() const { return action; }
    int GetPointerCount() const { return static_cast<int>(pointerIds.size()); }
    int GetPointerId(int index) const { return At(pointerIds, index); }
    float GetX(int index = 0) const { return At(pointerPos, index * 2); }
    float GetY(int index = 0) const { return At(pointerPos, index * 2 + 1); }
    float GetDeltaX(int index = 0) const { return Delta(index, 0); }
    float GetDeltaY(int index = 0) const { return Delta(index, 1); }
    float GetDeltaTime(int index = 0) const { return Delta(index, 2); }
    bool IsMousePointer() const { return isMousePointer; }

    int action;
    std::vector<int> pointerIds;
    std::vector<float> pointerPos;
    std::optional<std::vector<float>> pointerDelta;
    bool isMousePointer;
    bool isRightClick = false;

private:
    float Delta(int index, int part) const { return pointerDelta ? At(*pointerDelta, index * 3 + part) : 0; }
};

inline MotionEvent::MotionEvent(int action, const std::vector<Pointer>& pointers, bool isMousePointer)
    : MotionEvent(action, {}, {}, std::vector<float>(), isMousePointer) {
    for (const Pointer& pointer : pointers) {
        pointerIds.push_back(pointer.id);
        pointerPos.insert(pointerPos.end(), {pointer.x, pointer.y});
        pointerDelta->insert(pointerDelta->end(), {pointer.deltaX, pointer.deltaY, pointer.deltaTime});
    }
}

}  // namespace quorvel
