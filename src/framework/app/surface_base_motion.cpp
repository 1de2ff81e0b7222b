// How a surface receives motion between two dispatches, and tracks a pinch.

#include <cmath>

#include "framework/app/surface_base.h"

namespace quorvel {
namespace {

constexpr int PINCH_FINGERS = 2;

int Distance(const TouchEvent::PinchPoints& fingers) {
    return ToInt(std::hypot(fingers[0][0] - fingers[1][0], fingers[0][1] - fingers[1][1]));
}

/// Only the pointers 0 and 1 pinch, and only until a pointer-up action names them.
bool CanPinch(int pointerId, int action) {
    if (pointerId >= PINCH_FINGERS) return false;
    const int lifted = pointerId == 0 ? MotionEvent::ACTION_POINTER_1_UP : MotionEvent::ACTION_POINTER_2_UP;
    return (action & lifted) != lifted;
}

std::optional<TouchEvent::PinchPoints> FindPinchFingers(const SurfaceBase::MotionEventRecord& motion, int offsetY) {
    const bool aborted = motion.action == MotionEvent::ACTION_CANCEL || motion.action == MotionEvent::ACTION_OUTSIDE;
    if (aborted || motion.pointers.size() < PINCH_FINGERS) return std::nullopt;
    TouchEvent::PinchPoints fingers;
    for (int i = 0; i < PINCH_FINGERS; ++i) {
        const MotionEvent::Pointer& pointer = motion.pointers[i];
        if (!CanPinch(pointer.id, motion.action)) return std::nullopt;
        fingers[i] = {ToInt(pointer.x), ToInt(pointer.y) + offsetY};
    }
    return fingers;
}

}  // namespace

void SurfaceBase::OnReceiveTouchEvent(const MotionEvent& evt) {
    const MotionEvent::Pointer first = evt.pointers.empty() ? MotionEvent::Pointer() : evt.pointers.front();
    const int offsetY = evt.isMousePointer ? 0 : GetTouchOffset();
    OnReceiveTouchEvent(MotionEventRecord{.action = evt.action,
                                          .x = first.x,
                                          .y = first.y + static_cast<float>(offsetY),
                                          .deltaX = first.deltaX,
                                          .deltaY = first.deltaY,
                                          .deltaTime = first.deltaTime,
                                          .pointers = evt.pointers,
                                          .isMousePointer = evt.isMousePointer,
                                          .isRightClick = evt.isRightClick});
}

void SurfaceBase::OnReceiveTouchEvent(const MotionEventRecord& evt) {
    const Monitor::Guard guard(OnReceiveTouchEvent_lock);
    if (lock_) {
        delay_.push_back(evt);
        return;
    }
    if (start_.IsEmpty()) start_ = evt;
    last_ = evt;
    if (multiTouchEnable_) TrackPinch(evt);
}

void SurfaceBase::TrackPinch(const MotionEventRecord& evt) {
    const auto previous = pinchPointer_;
    pinchPointer_ = FindPinchFingers(evt, evt.isMousePointer ? 0 : GetTouchOffset());
    if (!pinchPointer_) {
        pinchDistance_ = 0;
    } else if (previous) {
        pinchDistance_ += Distance(*pinchPointer_) - Distance(*previous);
    } else {
        pinchStartPoint_ = *pinchPointer_;
        pinchStart_ = true;
    }
}

void SurfaceBase::ClearTouchEvent() {
    constexpr int IGNORED_DISPATCHES = 2;
    if (ShortTypeName(typeid(*this)).Contains("Pad")) return;
    invalidTouchFrames_ = IGNORED_DISPATCHES;
    clearTouchEvent_ = true;
}

void SurfaceBase::TouchDown(int componentId) {
    if (const Ref<TouchComponent> area = GetComponentId(componentId)) touchDownComponent_ = Make<TouchComponent>(*area);
}

}  // namespace quorvel
