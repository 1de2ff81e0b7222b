// TouchValueAccessor: the owner of the numbers that touch areas drag or step, such as a cursor or a scroll position.
#pragma once

namespace quorvel {

class TouchValueAccessor {
public:
    virtual ~TouchValueAccessor() = default;

    virtual int GetTouchValue(int type, int index) = 0;
    virtual void SetTouchValue(int type, int value) = 0;
};

}  // namespace quorvel
