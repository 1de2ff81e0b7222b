// How a surface receives motion between two dispatches, and tracks a pinch.

#include <cmath>
#include <utility>

#include "framework/app/surface_base.h"

namespace quorvel {
namespace {

// Flattens an incoming motion event into one reused static record, then hands it to the overload
// that stores it. While `lock_` is set, that overload only queues the record; otherwise it keeps
// the first and latest records and, with multi-touch on, passes the record to `TrackPinch`. Pinch
// state is rebuilt from every record that gets there, and the change in finger spread is summed
// across records.
constexpr int PINCH_FINGERS = 2;
enum PinchSlot { PINCH_X, PINCH_Y, PINCH_ID };

/// Only the pointers 0 and 1 pinch, and only until a pointer-up action names them.
bool CanPinch(int pointerId, int action) {
    // Ids from 2 up are turned away first, so the choice below only has to tell pointer 0 from
    // pointer 1.
    if (pointerId >= PINCH_FINGERS) return false;
    const int lifted = pointerId == 0 ? MotionEvent::ACTION_POINTER_1_UP : MotionEvent::ACTION_POINTER_2_UP;
    return (action & lifted) != lifted;
}

}  // namespace

SurfaceBase::MotionEventRecord SurfaceBase::onReceiveTouchEvent_tmp;

void SurfaceBase::OnReceiveTouchEvent(const MotionEvent& evt) {
    // Held through the nested call at the end, so another caller on this lock cannot refill the
    // shared record while it is being stored. The second lock is taken inside this one; taking
    // them in the opposite order elsewhere could deadlock.
    const Monitor::Guard guard(OnReceiveTouchEvent_lock1);
    const bool any = evt.GetPointerCount() > 0;
    const int offsetY = evt.isMousePointer ? 0 : GetTouchOffset();
    MotionEventRecord& record = onReceiveTouchEvent_tmp;
    record.action = evt.action;
    record.x = any ? evt.GetX() : 0;
    // The touch offset is already part of `y` here, while `pointerPos` below stays raw;
    // `TrackPinch` therefore adds the offset itself. Without pointers, `y` is the offset alone.
    record.y = (any ? evt.GetY() : 0) + static_cast<float>(offsetY);
    record.deltaX = any ? evt.GetDeltaX() : 0;
    record.deltaY = any ? evt.GetDeltaY() : 0;
    record.deltaTime = any ? evt.GetDeltaTime() : 0;
    record.pointerCount = evt.GetPointerCount();
    // Resizing keeps the arrays' storage while the count stays the same.
    record.pointerIds.resize(evt.pointerIds.size());
    record.pointerPos.resize(evt.pointerIds.size() * 2);
    record.pointerDelta.resize(evt.pointerIds.size() * 3);
    for (int i = 0; i < evt.GetPointerCount(); ++i) {
        record.pointerIds[i] = evt.GetPointerId(i);
        // Positions take two entries per pointer and deltas three: pointer 1 fills positions 2 and
        // 3, and deltas 3, 4 and 5.
        record.pointerPos[i * 2] = evt.GetX(i);
        record.pointerPos[i * 2 + 1] = evt.GetY(i);
        record.pointerDelta[i * 3] = evt.GetDeltaX(i);
        record.pointerDelta[i * 3 + 1] = evt.GetDeltaY(i);
        record.pointerDelta[i * 3 + 2] = evt.GetDeltaTime(i);
    }
    record.isMousePointer = evt.isMousePointer;
    record.isRightClick = evt.isRightClick;
    OnReceiveTouchEvent(record);
}

void SurfaceBase::OnReceiveTouchEvent(const MotionEventRecord& evt) {
    const Monitor::Guard guard(OnReceiveTouchEvent_lock2);
    // A queued record touches neither `start_`, `last_` nor the pinch state.
    if (lock_) {
        delay_.push_back(evt);
        return;
    }
    if (start_.IsEmpty()) start_ = evt;
    last_ = evt;
    if (multiTouchEnable_) TrackPinch(evt);
}

void SurfaceBase::OnReceiveTrackballEvent(const MotionEvent& /*evt*/) {
    const Monitor::Guard guard(OnReceiveTrackballEvent_lock);
}

bool SurfaceBase::IsPinching() const {
    return pinchPointer_[0][PINCH_ID] != PINCH_EMPTY && pinchPointer_[1][PINCH_ID] != PINCH_EMPTY;
}

int SurfaceBase::PinchSpread() const {
    const int dx = pinchPointer_[0][PINCH_X] - pinchPointer_[1][PINCH_X];
    const int dy = pinchPointer_[0][PINCH_Y] - pinchPointer_[1][PINCH_Y];
    // The products are taken in double because squared pixel distances can overflow an int. Points
    // (100, 200) and (400, 600) give 300 and 400, hence 500.
    return ToInt(std::sqrt(static_cast<double>(dx) * dx + static_cast<double>(dy) * dy));
}

TouchEvent::PinchPoints SurfaceBase::PinchPositions() const {
    return {{{pinchPointer_[0][PINCH_X], pinchPointer_[0][PINCH_Y]},
             {pinchPointer_[1][PINCH_X], pinchPointer_[1][PINCH_Y]}}};
}

void SurfaceBase::TrackPinch(const MotionEventRecord& evt) {
    const auto empty = [this] {
        for (auto& slot : pinchPointer_)
            slot = {0, 0, PINCH_EMPTY};
    };
    if (evt.action == MotionEvent::ACTION_CANCEL || evt.action == MotionEvent::ACTION_OUTSIDE) {
        empty();
        pinchDistance_ = 0;
        return;
    }
    // Must be read before the slots are emptied. -1 marks "was not pinching", which no real spread
    // can equal.
    const int previous = IsPinching() ? PinchSpread() : -1;
    empty();
    const int offsetY = evt.isMousePointer ? 0 : GetTouchOffset();
    // Slots follow the position in the record, not the pointer id. The signed-safe comparison
    // makes a negative count end the loop at once.
    for (size_t i = 0; i < PINCH_FINGERS && std::cmp_less(i, evt.pointerCount); ++i) {
        const int id = evt.pointerIds[i];
        if (!CanPinch(id, evt.action)) continue;
        // A missing position reads as 0.
        const float x = i * 2 < evt.pointerPos.size() ? evt.pointerPos[i * 2] : 0.0f;
        const float y = i * 2 + 1 < evt.pointerPos.size() ? evt.pointerPos[i * 2 + 1] : 0.0f;
        pinchPointer_[i] = {ToInt(x), ToInt(y + static_cast<float>(offsetY)), id};
    }
    if (!IsPinching()) {
        pinchDistance_ = 0;
    } else if (previous == -1) {
        pinchStartPoint_ = PinchPositions();
        pinchStart_ = true;
    } else {
        // Sums the changes since the pinch began: spreads of 500, 520 and 510 add 20, then -10,
        // leaving 10. Losing either finger resets the sum to 0.
        pinchDistance_ += PinchSpread() - previous;
    }
}

void SurfaceBase::ClearTouchEvent() {
    constexpr int IGNORED_DISPATCHES = 2;
    // Tests the runtime class name, so renaming a subclass can change whether its touches are
    // cleared.
    if (ShortTypeName(typeid(*this)).Contains("Pad")) return;
    invalidTouchFrames_ = IGNORED_DISPATCHES;
    clearTouchEvent_ = true;
}

void SurfaceBase::TouchDown(int componentId) {
    const Ref<TouchComponent> area = GetComponentId(componentId);
    // Keeps a copy with its own option, so later changes to the registered area do not reach it.
    // An unknown id leaves null.
    touchDownComponent_ = area ? Make<TouchComponent>(*area) : nullptr;
}

}  // namespace quorvel
