// The second half of a dispatch: completing the frame's events and delivering them.

#include <ranges>

#include "framework/app/surface_base.h"
#include "framework/app/top_form.h"
#include "host/input.h"

namespace quorvel {
namespace {

/// A frame with a pinch presses, drags and clicks nothing.
bool SurvivesPinch(const TouchEvent& e) {
    // FinishMotion drops what fails this test. Departures must stay, or an area would never learn
    // that its touch has ended.
    return e.IsPinch() || e.type == TouchEvent::TYPE_LEAVE || e.type == TouchEvent::TYPE_LOST ||
           e.type == TouchEvent::TYPE_CANCEL;
}

}  // namespace

void SurfaceBase::DoEnd() {
    // Even after a handler has thrown, so that the same tap is not delivered twice.
    const Finally close([&] { CloseDispatch(); });

    // Runs before the invalid frames are handled, because it replaces the queue with the leave
    // events that the next block must then spare.
    if (clearTouchEvent_) FinishClear();
    if (invalidTouchFrames_ > 0) {
        last_.Clear();
        if (!clearTouchEvent_) touchEvents_.clear();
        --invalidTouchFrames_;
    }
    // Events already queued, such as the cancellations from DoBegin, lie before this index.
    // AddOnEvents searches only from here on.
    const size_t firstEvent = touchEvents_.size();
    // Without a new motion the touch lists stay as they were, so a resting finger still gets its
    // ON events below.
    if (!last_.IsEmpty() && !clearTouchEvent_) FinishMotion();
    AddOnEvents(firstEvent);
    SetEventPositions();
    Deliver();
}

/// Tells each area that was under the finger, and whose last event of this frame says otherwise, that it has been left.
void SurfaceBase::AddLeaveEvents() {
    for (const TouchPoint& point : std::views::reverse(lastTouchList_)) {
        // Searches backwards, since only the area's last event tells whether the finger is still
        // on it.
        const auto latest = std::find_if(taskBuffer_.rbegin(), taskBuffer_.rend(),
                                         [&](const TouchEvent& e) { return e.component->GetKey() == point.key; });
        const bool hasEvent = latest != taskBuffer_.rend();
        const Ref<TouchComponent> area = GetComponent(point.id, point.value);
        if ((hasEvent && latest->IsPositive()) || !area) continue;

        // `base()` of a reverse iterator points just behind the element. If the latest event is at
        // index 1, LEAVE goes in at 2 and LOST at 3, before later events of other areas.
        const auto place = hasEvent ? latest.base() : taskBuffer_.end();
        const auto leave = taskBuffer_.emplace(place, TouchEvent::TYPE_LEAVE, area);
        // LOST goes only to areas that also held the press. The position comes from the iterator
        // that the first insertion returned, as inserting may invalidate older ones.
        if (CheckTouchKey(startTouchList_, point.key)) taskBuffer_.emplace(leave + 1, TouchEvent::TYPE_LOST, area);
    }
}

void SurfaceBase::FinishClear() {
    // Must come before the lists are cleared, since it reads both to find out whom to tell.
    AddLeaveEvents();
    lastTouchList_.clear();
    startTouchList_.clear();
    touchEvents_.assign(taskBuffer_.begin(), taskBuffer_.end());
    taskBuffer_.clear();
}

void SurfaceBase::FinishMotion() {
    // Compares this frame's events with the previous `lastTouchList_`, so it has to run before the
    // list is rebuilt.
    AddLeaveEvents();

    const Point finger = ToLocal(last_);
    lastTouchList_.clear();
    for (const Ref<TouchComponent>& area : components_.List()) {
        const auto isOver = [&](const TouchEvent& e) { return e.component == area && e.IsPositive(); };
        if (std::ranges::any_of(taskBuffer_, isOver)) lastTouchList_.emplace_back(area, finger.X, finger.Y);
    }
    // A press ends once the finger is off its area. Sliding back on brings ENTER and then MOVE,
    // but no drag or click.
    std::erase_if(startTouchList_, [&](const TouchPoint& point) { return !CheckTouchKey(lastTouchList_, point.key); });
    // TestPinch has read the flag by now, so PINCH_START goes out in one frame only.
    pinchStart_ = false;

    // Done after the touch lists are rebuilt: the dropped events still count as the finger being
    // over their areas, so a pinch does not cause a false leave in the next frame.
    if (std::ranges::any_of(taskBuffer_, &TouchEvent::IsPinch)) std::erase_if(taskBuffer_, std::not_fn(SurvivesPinch));
    touchEvents_.insert(touchEvents_.end(), taskBuffer_.begin(), taskBuffer_.end());
    taskBuffer_.clear();

    touch_ = last_.action == MotionEvent::ACTION_DOWN || last_.action == MotionEvent::ACTION_MOVE;
    // After a release nothing is under the finger, so AddOnEvents finds no points and adds
    // nothing.
    if (!touch_) {
        lastTouchList_.clear();
        startTouchList_.clear();
    }
}

void SurfaceBase::AddOnEvents(size_t firstEvent) {
    for (const TouchPoint& point : lastTouchList_) {
        // ON goes right behind the frame's first positive event, or at the end if there is none.
        // The search is repeated for each point because inserting into a deque invalidates its
        // iterators.
        auto place = std::find_if(touchEvents_.begin() + static_cast<int>(firstEvent), touchEvents_.end(),
                                  [](const TouchEvent& e) { return e.IsPositive(); });
        if (place != touchEvents_.end()) ++place;
        // Prefers the area registered now under the same id and value; the touch point may hold an
        // older record.
        const Ref<TouchComponent> area = GetComponent(point.id, point.value);
        touchEvents_.emplace(place, TouchEvent::TYPE_ON, area ? area : point.component);
    }
}

void SurfaceBase::SetEventPositions() {
    const MotionEventRecord& motion = LatestMotion();
    if (motion.IsEmpty()) return;
    const Point finger = ToLocal(motion);
    for (TouchEvent& e : touchEvents_) {
        if (e.type == TouchEvent::TYPE_CANCEL) continue;
        e.x = finger.X;
        e.y = finger.Y;
        // The check avoids dividing by zero. A deltaX of 12 over a deltaTime of 4 gives 3, in the
        // motion's own units, not in local ones.
        e.speedX = motion.deltaTime > 0 ? motion.deltaX / motion.deltaTime : 0;
        e.speedY = motion.deltaTime > 0 ? motion.deltaY / motion.deltaTime : 0;
    }
}

/// The top form's latest hook, if any. Those of finished forms are dropped.
SurfaceBase::OnTouchEventDelegate SurfaceBase::ChooseHook() {
    // Hooks registered without a form are kept, and are chosen only while there is no top form.
    std::erase_if(touchEventHooks_, [](const TouchEventHook& hook) {
        return hook.form_ && hook.form_->GetProcessMode() == FormBase::MODE_FINISH;
    });
    for (const TouchEventHook& hook : std::views::reverse(touchEventHooks_)) {
        if (hook.form_ == TopFormOrNull()) return hook.method_;
    }
    return nullptr;
}

void SurfaceBase::Deliver() {
    // Chosen once for the whole queue, so a handler that changes the top form does not change the
    // hook midway.
    const OnTouchEventDelegate hook = ChooseHook();
    while (!touchEvents_.empty()) {
        TouchEvent e = std::move(touchEvents_.front());
        // Removed before any handler runs, so the loop holds no iterator that a handler could
        // invalidate by changing the queue.
        touchEvents_.pop_front();
        const Ref<TouchComponent> area = e.component;
        if (area->Check(TouchOption::FLAG_CANCEL_TOUCH)) continue;

        if (area->option && area->option->onTouchEvent) {
            // A copy, since the delegate may replace itself.
            const TouchOption::OnTouchEventDelegate handler = area->option->onTouchEvent;
            handler(e);
        } else if (hook && !hook(e)) {
            // A hook that returns false consumes the event; one that returns true lets it go on to
            // the surface. Areas with a handler of their own never reach the hook.
            continue;
        } else if (area->id == scrollBgComponent_) {
            OnScrollBg(e);
        } else {
            OnTouchEvent(e);
        }
    }
}

void SurfaceBase::CloseDispatch() {
    if (!last_.IsEmpty()) last2_ = last_;
    start_.Clear();
    last_.Clear();
    lock_ = false;
    clearTouchEvent_ = false;
    // Replayed only after the motions are cleared and the lock is released, so the clearing cannot
    // wipe what the replay records. Taking the list out first lets `delay_` be refilled during the
    // loop.
    for (const MotionEventRecord& motion : std::exchange(delay_, {})) {
        OnReceiveTouchEvent(motion);
    }

    // The id outlives its touch by one dispatch, which may still have to deliver the release.
    if (std::exchange(delayEraseTouchDownComponentId_, false)) {
        touchDownComponentId_ = TouchComponent::NO_ID;
    } else if (touchDownComponentId_ != TouchComponent::NO_ID) {
        // Only marks the id once no touch or mouse button is down; closing the next dispatch
        // erases it.
        delayEraseTouchDownComponentId_ = host::GetTouches().empty() && !host::GetMouseButton(0);
    }
}

}  // namespace quorvel
