// The first half of a dispatch: testing areas against the frame's motion, with drags and pinches; and the scroll jump.

#include <cmath>

#include "framework/app/surface_base.h"
#include "framework/app/top_form.h"
#include "framework/app/ui_component.h"

namespace quorvel {
namespace {

/// A finger lifted closer than this to where it went down has clicked, in local units.
constexpr float CLICK_RADIUS = 15;

bool Contains(const TouchComponent& area, const Point& point) {
    return SurfaceBase::CheckHitPointRect(point.X, point.Y, area.x, area.y, area.width, area.height);
}

// Clears the low 16 bits: 0x00120003 becomes 0x00120000.
int TypeOfValue(int packed) {
    return packed & ~0xFFFF;
}

/// The answer of the area's UI component, if it has one.
TouchValue AskComponent(const TouchComponent& area, int type) {
    return area.component ? area.component->DoGetTouchValue(type, 0) : TouchValue::Empty;
}

void WriteTouchValue(const TouchComponent& area, int type, int value) {
    // The area's own component is asked first; the top form gets the value only if there is no
    // component or it declines.
    if (!area.component || !area.component->DoSetTouchValue(type, value)) TopFormOrNull()->DoSetTouchValue(type, value);
}

/// Limits the drag of a list, whose arguments are its total and visible rows, so that its steps stay within the list.
void SetAutomaticLimits(const TouchComponent& area, const SurfaceBase::TouchPoint& start) {
    constexpr int TYPE_MASK = 0x7FFF0000;
    TouchOption& option = *area.option;
    const bool hasValue = area.value != 0 && area.value != -1;
    // NaN marks a limit as unset. Limits given by the caller are kept, and so are those written
    // here by an earlier drag, which makes this run once per option. They stay right because the
    // drag base moves along with the rows.
    if (!std::isnan(option.dragTop) || !std::isnan(option.dragLeft) || !hasValue || !option.args) return;

    const int type = area.value & TYPE_MASK;
    const TouchValue answer = AskComponent(area, type);
    const int rowsBefore = answer ? answer.Value : TopFormOrNull()->GetTouchValue(type, 0);
    const int rowsAfter = option.args[0] - rowsBefore - option.args[1];

    // Only one axis gets limits, and the vertical one wins if both have a grid.
    const bool vertical = option.dragGridH > 0;
    const float grid = vertical ? option.dragGridH : option.dragGridW;
    // With a grid of 40, a base of 300, 20 rows of which 5 are visible and 3 lie before, 12 lie
    // after. The limits become 179 and 781; the extra unit at each end keeps the outermost step
    // from being lost to rounding.
    const float base = vertical ? start.dragBaseY : start.dragBaseX;
    (vertical ? option.dragTop : option.dragLeft) = std::trunc(base - grid * static_cast<float>(rowsBefore) - 1);
    (vertical ? option.dragBottom : option.dragRight) = std::trunc(base + grid * static_cast<float>(rowsAfter) + 1);
}

/// The whole cells that the finger, held within the limits, has crossed along one axis. The base follows them.
int TakeGridSteps(int finger, float low, float high, float grid, float& base) {
    // Comparisons with NaN are false, so an unset limit does not hold the finger back.
    if (static_cast<float>(finger) < low) finger = ToInt(low);
    if (static_cast<float>(finger) > high) finger = ToInt(high);
    // A grid of zero means that this axis does not step, and must not be divided by.
    const int steps = grid > 0 ? ToInt((static_cast<float>(finger) - base) / grid) : 0;
    // Moving the base by whole cells keeps the remainder for later. With a grid of 40 and a base
    // of 300, a finger at 390 gives 2 steps and a base of 380; moving on to 425 gives 1 more.
    base += grid * static_cast<float>(steps);
    return steps;
}

/// The column (axis 0) or row (axis 1) under the finger. A gap counts as one cell.
int CellAt(const Array<int>& cells, int axis, int finger) {
    enum Entry { ORIGIN = 0, LENGTH = 2, COUNT = 4, GAP_START = 6, GAP_LENGTH = 7 };
    const int count = cells[COUNT + axis];
    // Also keeps a count of zero out of the division below.
    if (count <= 1) return 0;
    const float cellLength = static_cast<float>(cells[LENGTH + axis]) / static_cast<float>(count);
    int cell = ToInt(static_cast<float>(finger - cells[ORIGIN + axis]) / cellLength);
    if (cells.Length() > GAP_LENGTH) {
        // With a gap starting at cell 2 and 3 cells long, raw cells 2 to 4 all become 2, and raw
        // cell 5 becomes 3.
        if (cell >= cells[GAP_START] + cells[GAP_LENGTH]) {
            cell -= cells[GAP_LENGTH] - 1;
        } else if (cell > cells[GAP_START]) {
            cell = cells[GAP_START];
        }
    }
    // The finger may be outside the cells, so the result is held to a valid index.
    return std::clamp(cell, 0, count - 1);
}

void SetOffset(TouchEvent& e, int dx, int dy) {
    e.dx = dx;
    e.dy = dy;
}

/// The rows of a list, `step` items each, that a scroll bar shows.
struct ScrollView {
    int step;
    int top;
    int visible;
    int total;
};

/// Moves a cursor that the view has left behind into its first row, in the same column.
void KeepCursorInView(const TouchComponent& bar, int type, const ScrollView& view) {
    const TouchValue answer = AskComponent(bar, type);
    const int cursor = answer ? answer.Value : TopFormOrNull()->DoGetTouchValue(type, 0);
    // The cursor counts items, not rows. With 4 items per row, top row 5 and 3 visible rows, the
    // view covers items 20 to 31, and a cursor at 6 moves to 22, still in column 2.
    if (cursor >= view.step * view.top && cursor < view.step * (view.top + view.visible)) return;
    const int lastItem = view.step * view.total - 1;
    const int moved = std::min(view.step * view.top, lastItem) + Mod(cursor, view.step);
    WriteTouchValue(bar, type, std::min(moved, lastItem));
}

}  // namespace

// What DoEvent knew about the finger and the area before any test ran. The tests change
// `startTouchList_`, so `startIndex` and IsHeld describe the state before those changes.
struct SurfaceBase::Hit {
    Ref<TouchComponent> area;
    Point finger;
    Point frameStart;
    bool wasOver;          ///< The finger was over the area in the previous dispatch.
    int startIndex;        ///< In `startTouchList_`.
    bool downInThisFrame;  ///< The frame's first motion went down on the area.

    bool IsHeld() const { return startIndex != NOT_FOUND; }
};

void SurfaceBase::DoBegin() {
    lock_ = true;
    // Cleared before the stale touches are cancelled, so that the CANCEL events lead the new
    // queue.
    touchEvents_.clear();
    CancelStaleTouches(startTouchList_);
    CancelStaleTouches(lastTouchList_);
    // A stable sort keeps areas of equal priority in the order they were registered.
    std::ranges::stable_sort(components_.List(), {}, [](const auto& area) { return area->GetPriority(); });
    if (!last_.IsEmpty()) {
        const Point finger = ToLocal(last_);
        lastTouchX = finger.X;
        lastTouchY = finger.Y;
    }
    taskBuffer_.clear();
}

// Works on the list as a whole: if even one of its areas is still registered, nothing is
// cancelled. Otherwise the list is emptied from the back, with a CANCEL for each point.
void SurfaceBase::CancelStaleTouches(TouchList& list) {
    if (std::ranges::any_of(list, [&](const TouchPoint& point) { return !!GetComponent(point.id, point.value); })) {
        return;
    }
    for (; !list.empty(); list.pop_back()) {
        touchEvents_.emplace_back(TouchEvent::TYPE_CANCEL, list.back().component);
    }
}

// Gives a pending press the same events and start point as TestDown, without checking that the
// finger is over the area. Taking the component out first makes it happen once.
void SurfaceBase::ProcessTouchDown() {
    const Ref<TouchComponent> area = std::exchange(touchDownComponent_, nullptr);
    if (!area) return;
    const Point finger = LatestMotion().IsEmpty() ? Point() : ToLocal(LatestMotion());
    Emit(TouchEvent::TYPE_ENTER, area);
    Press(area);
    startTouchList_.emplace_back(area, finger.X, finger.Y);
}

// The reference points into `taskBuffer_`, so use it before emitting another event.
TouchEvent& SurfaceBase::Emit(int type, const Ref<TouchComponent>& area) {
    return taskBuffer_.emplace_back(type, area);
}

void SurfaceBase::Press(const Ref<TouchComponent>& area) {
    touchDownComponentId_ = area->id;
    Emit(TouchEvent::TYPE_DOWN, area);
}

// True means that the area takes the finger. A FLAG_THROUGH area gets its events yet returns
// false, just like a miss.
bool SurfaceBase::DoEvent(const Ref<TouchComponent>& c) {
    if (last_.IsEmpty() || !Contains(*c, ToLocal(last_))) return false;
    // A new press is exempt, because `touchDownComponentId_` can still hold the id of the touch
    // before it.
    const bool ownedByOtherId = last_.action != MotionEvent::ACTION_DOWN &&
                                touchDownComponentId_ != TouchComponent::NO_ID && touchDownComponentId_ != c->id;
    if (ownedByOtherId && c->Check(TouchOption::FLAG_SAME_ID)) return false;

    const Hit hit = {.area = c,
                     .finger = ToLocal(last_),
                     .frameStart = ToLocal(start_),
                     .wasOver = CheckTouchKey(lastTouchList_, c->GetKey()),
                     .startIndex = SearchTouchKey(startTouchList_, c->GetKey()),
                     .downInThisFrame = start_.action == MotionEvent::ACTION_DOWN && Contains(*c, ToLocal(start_))};
    // Marks where this area's events begin, so that TestPinch can place its own among them.
    const size_t firstEvent = taskBuffer_.size();
    if (last_.action == MotionEvent::ACTION_DOWN) TestDown(hit);
    if (last_.action == MotionEvent::ACTION_MOVE) TestMove(hit);
    if (last_.action == MotionEvent::ACTION_UP) TestUp(hit);
    TestPinch(c, firstEvent);
    return !c->Check(TouchOption::FLAG_THROUGH);
}

void SurfaceBase::TestDown(const Hit& hit) {
    if (hit.wasOver) return;
    Emit(TouchEvent::TYPE_ENTER, hit.area);
    // An area that already holds a press gets no second start point under the same key.
    if (hit.IsHeld()) return;
    Press(hit.area);
    startTouchList_.emplace_back(hit.area, hit.finger.X, hit.finger.Y);
}

void SurfaceBase::TestMove(const Hit& hit) {
    if (hit.wasOver && hit.IsHeld()) return Drag(hit);
    Emit(hit.wasOver ? TouchEvent::TYPE_MOVE : TouchEvent::TYPE_ENTER, hit.area);
    // From here on, the finger went down and moved within one frame. The press was never tested as
    // such, so DOWN and the first DRAG are made here: from (100, 100) to (130, 110) the offset is
    // (30, 10).
    if (hit.wasOver || !hit.downInThisFrame) return;

    Press(hit.area);
    const Point moved = hit.finger - hit.frameStart;
    SetOffset(Emit(TouchEvent::TYPE_DRAG, hit.area), moved.X, moved.Y);
    // The index is still valid, as nothing has changed the list since the hit was built. Erasing
    // first leaves one point per key.
    if (hit.IsHeld()) startTouchList_.erase(startTouchList_.begin() + hit.startIndex);
    startTouchList_.emplace_back(hit.area, hit.finger.X, hit.finger.Y);
}

void SurfaceBase::TestUp(const Hit& hit) {
    const auto emit = [&](std::initializer_list<int> types) {
        for (const int type : types) {
            Emit(type, hit.area);
        }
    };
    // A tap that began and ended within one frame gets its whole sequence here. LEAVE and LOST are
    // included because AddLeaveEvents visits only areas in `lastTouchList_`, and this one is not
    // there.
    if (!hit.wasOver && hit.downInThisFrame) {
        Press(hit.area);
        return emit({TouchEvent::TYPE_CLICK, TouchEvent::TYPE_UP, TouchEvent::TYPE_LEAVE, TouchEvent::TYPE_LOST});
    }
    // The finger slid onto the area before lifting, so there is no click.
    if (!hit.wasOver) return emit({TouchEvent::TYPE_ENTER, TouchEvent::TYPE_UP, TouchEvent::TYPE_LEAVE});

    if (hit.IsHeld()) {
        const TouchPoint& start = At(startTouchList_, hit.startIndex);
        // Compares squares to spare the root. An offset of (9, 11) gives 202, below 225, and
        // clicks; (9, 12) gives exactly 225 and drags.
        if ((PointF(start.x, start.y, 0) - hit.finger).Length2() < CLICK_RADIUS * CLICK_RADIUS) {
            Emit(TouchEvent::TYPE_CLICK, hit.area);
        } else {
            Drag(hit);
        }
    }
    Emit(TouchEvent::TYPE_UP, hit.area);
}

void SurfaceBase::Drag(const Hit& hit) {
    // A reference, so that the bases moved by TakeGridSteps are kept for the next drag.
    TouchPoint& start = At(startTouchList_, hit.startIndex);
    const Ref<TouchOption> option = hit.area->option;
    const Point& finger = hit.finger;

    if (option && (option->dragGridW > 0 || option->dragGridH > 0)) {
        SetAutomaticLimits(*hit.area, start);
        const int columns =
            TakeGridSteps(finger.X, option->dragLeft, option->dragRight, option->dragGridW, start.dragBaseX);
        const int rows =
            TakeGridSteps(finger.Y, option->dragTop, option->dragBottom, option->dragGridH, start.dragBaseY);
        // Until a whole cell has been crossed, the drag falls through and is reported as a cell
        // drag or a plain one.
        if (columns != 0 || rows != 0) return SetOffset(Emit(TouchEvent::TYPE_GRID_DRAG, hit.area), columns, rows);
    }
    if (option && option->dragCell) {
        const int column = CellAt(option->dragCell, 0, finger.X);
        const int row = CellAt(option->dragCell, 1, finger.Y);
        return SetOffset(Emit(TouchEvent::TYPE_CELL_DRAG, hit.area), column, row);
    }
    // The offset is the total since the start point, not the change since the last event.
    SetOffset(Emit(TouchEvent::TYPE_DRAG, hit.area), finger.X - ToInt(start.x), finger.Y - ToInt(start.y));
}

void SurfaceBase::TestPinch(const Ref<TouchComponent>& area, size_t firstEvent) {
    // The ratio is a percentage: a distance of 150 at a ratio of 50 gives a spread of 300.
    const double spread = pinchDistance_ / (double{scaleRatio_} / 100);
    if (!multiTouchEnable_ || spread == 0) return;
    for (const auto& [x, y] : pinchStartPoint_) {
        // Every finger must have started on the area, or the pinch is not its own.
        if (!CheckTouchComponent(*area, static_cast<float>(x), static_cast<float>(y))) return;
    }

    // The pinch goes before the first of this area's events that is not positive, or at the end if
    // there is none.
    auto place = std::find_if_not(taskBuffer_.begin() + static_cast<int>(firstEvent), taskBuffer_.end(),
                                  [](const TouchEvent& e) { return e.IsPositive(); });
    const auto insert = [&](int type, int pinch) {
        TouchEvent e(type, area);
        e.pinch = pinch;
        e.pinchPointBegin_ = pinchStartPoint_;
        e.pinchPointNow_ = PinchPositions();
        // Steps past the new event, so PINCH follows PINCH_START, and replaces the iterator that
        // the insertion may have invalidated.
        place = taskBuffer_.insert(place, e) + 1;
    };
    if (pinchStart_) insert(TouchEvent::TYPE_PINCH_START, 0);
    insert(TouchEvent::TYPE_PINCH, ToInt(spread));
    // The distance is now used up, so areas tested later in the frame get no pinch.
    pinchDistance_ = 0;
}

void SurfaceBase::OnScrollBg(const TouchEvent& e) {
    enum BackgroundArgument { STEP, HORIZONTAL };
    enum BarArgument { TOTAL, VISIBLE, CURSOR_TYPE };
    constexpr int NO_CURSOR = -1;

    if (e.type != TouchEvent::TYPE_DOWN) return;
    const Ref<TouchComponent> bar = GetScrollBarComponent();
    if (!bar || !bar->option || !bar->option->args) return;
    const Array<int> barArgs = bar->option->args;
    const int total = barArgs[TOTAL];
    const int visible = barArgs[VISIBLE];
    // All rows are in view, so there is nowhere to jump. This also keeps the upper bound of the
    // clamp below above zero.
    if (visible >= total) return;

    const TouchComponent& background = *e.component;
    const bool horizontal = background.option->args[HORIZONTAL] != 0;
    const int position = horizontal ? e.x - background.x : e.y - background.y;
    const int length = horizontal ? background.width : background.height;
    // Centres the view on the touched row. With 100 rows, 10 visible and a length of 500, a touch
    // at 250 gives 50 - 5 = 45, and one at 490 gives 93, which is held to 90.
    const int top = std::clamp(DivOrZero(total * position, length) - visible / 2, 0, total - visible);

    if (barArgs[CURSOR_TYPE] != NO_CURSOR) {
        const int step = background.option->args[STEP];
        // The step comes from the background's own arguments, as WithScrollArguments stored them.
        KeepCursorInView(*bar, TypeOfValue(barArgs[CURSOR_TYPE]), {step, top, visible, total});
    }
    WriteTouchValue(*bar, TypeOfValue(bar->value), top);
    // Called after both values are written, so whatever it sets off already finds the new
    // position.
    TouchDown(bar->id);
}

}  // namespace quorvel
