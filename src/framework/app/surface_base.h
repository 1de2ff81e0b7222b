// SurfaceBase: one layer of drawing and touch, a rectangle of the screen with a scale of its own.
#pragma once

#include <array>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include "framework/app/motion_event.h"
#include "framework/app/touch_event.h"
#include "framework/base/alignment.h"
#include "framework/base/padding.h"
#include "framework/base/point.h"
#include "framework/base/vector.h"
#include "runtime/runtime.h"
#include "runtime/thread.h"

namespace quorvel {

class FormBase;
class Graphics;
class KeyEvent;

/// Forms register touch areas while they draw; the next update tests them against the motion received meanwhile and
/// delivers touch events. UI thread only.
class SurfaceBase : public Object {
public:
    static constexpr int ANY_TYPE = -1;
    static constexpr int NOT_FOUND = -1;

    static constexpr int WHEELMODE_UNSET = 0;
    static constexpr int WHEELMODE_KEYS = 1;
    static constexpr int WHEELMODE_ZOOM = 2;
    static constexpr int WHEELORIENTATION_UNSET = 0;
    static constexpr int WHEELORIENTATION_VERTICAL = 1;
    static constexpr int WHEELORIENTATION_HORIZONTAL = 2;

    /// One area under a held touch.
    struct TouchPoint {
        TouchPoint(Ref<TouchComponent> area, int atX, int atY);

        int64_t key;
        int id;
        int value;
        // Where the point was made, in local units.
        float x;
        float y;
        // The origin of grid drags.
        float dragBaseX;
        float dragBaseY;
        Ref<TouchComponent> component;
    };
    using TouchList = std::vector<TouchPoint>;

    /// The surface's copy of a motion event.
    struct MotionEventRecord {
        static constexpr int EMPTY = -1;

        bool IsEmpty() const { return action == EMPTY; }
        void Clear() { action = EMPTY; }

        int action = EMPTY;
        // The first pointer in screen pixels; a finger's y includes the touch offset.
        float x = 0;
        float y = 0;
        float deltaX = 0;
        float deltaY = 0;
        float deltaTime = 0;
        int pointerCount = 0;
        std::vector<int> pointerIds;
        std::vector<float> pointerPos;    ///< x, y per pointer, without the touch offset.
        std::vector<float> pointerDelta;  ///< Delta x, delta y and delta time per pointer.
        bool isMousePointer = false;
        bool isRightClick = false;
    };

    /// Returns true to pass the event on to the surface.
    using OnTouchEventDelegate = std::function<bool(TouchEvent&)>;

    // What a surface must say for itself.

    virtual void Draw(Graphics& g) = 0;
    /// Receives the events that neither an area's delegate nor a form's hook took.
    virtual void OnTouchEvent(TouchEvent& e) = 0;
    virtual bool IsGameSurface() = 0;
    virtual void RotateClear() = 0;

    // What it may say.

    virtual void OnKeyDown(int /*key*/) {}
    virtual void OnKeyDown(int /*keyCode*/, const KeyEvent& /*evt*/) {}
    virtual void OnKeyUp(int /*keyCode*/, const KeyEvent& /*evt*/) {}
    void OnKeyUp(int /*key*/) {}
    virtual bool CanRegistComponent() { return true; }
    virtual bool CanRegistComponent(const Ref<FormBase>& /*form*/) { return false; }
    virtual bool CanRegistTouch(const Ref<FormBase>& /*form*/) { return true; }
    /// Whether a form below the top one registers its areas too.
    virtual bool CanForceRegistTouch(const Ref<FormBase>& /*form*/) { return false; }
    /// The same for the current form.
    bool CanForceRegistTouch();
    virtual int GetMouseWheelMode() { return WHEELMODE_UNSET; }
    virtual int GetMouseWheelOrientation() { return WHEELORIENTATION_UNSET; }

    // Drawing.

    /// What the manager calls: `Draw`, with `graphics_` set.
    void OnDraw(Graphics& g);
    /// Until `EndWindow`, shrinks what was laid out for the viewport so that it fits a smaller game area.
    void BeginWindow(Graphics& g);
    void BeginWindow(Graphics& g, int viewWidth, int viewHeight);
    void EndWindow();
    bool IsWindowMode() const { return !windowsScaleGraphics_.empty(); }

    // Geometry, in screen pixels unless it says otherwise.

    int GetX() const { return x_; }
    int GetY() const { return y_; }
    int GetWidth() const { return width_; }
    int GetHeight() const { return height_; }
    void SetX(int x) { x_ = x; }
    void SetY(int y) { y_ = y; }
    void SetWidth(int width) { width_ = width; }
    void SetHeight(int height) { height_ = height; }
    void SetLocation(int x, int y);
    void SetSize(int width, int height);
    float GetScaleRatio() const { return scaleRatio_; }
    void SetScaleRatio(float scaleRatio) { scaleRatio_ = scaleRatio; }
    /// In local units; inside a window bracket, in those of the shrunken window.
    virtual int GetGameWidth();
    virtual int GetGameHeight();

    // These return a value in place of the shared results `screenTouchToLocal_result` and
    // `localTouchToScreen_result` that the next call would overwrite.
    std::array<int, 2> ScreenTouchToLocal(int x, int y) const;
    std::array<int, 2> LocalTouchToScreen(int x, int y) const;
    static bool CheckHitPointRect(int x, int y, int rcx, int rcy, int rcw, int rch) {
        return rcx <= x && x < rcx + rcw && rcy <= y && y < rcy + rch;
    }
    /// Whether the area holds a screen point.
    bool CheckTouchComponent(const TouchComponent& c, float x, float y) const;
    /// What is added to the y of every finger.
    int GetTouchOffset() const;

    bool IsBezelless() const;
    Alignment GetSensorHousing() const;
    /// In local units.
    Padding GetBezellessSafeArea() const;

    /// In local units; empty unless a desktop build's mouse is in use.
    Point GetMouseCursor() const;
    /// The mouse in a zoomed view's world, else the given cursor; empty while the button is held.
    Point GetMouseCursor(int viewX, int viewY, int cursorX, int cursorY, int camX, int camY, int zoom) const;

    // Registering areas.

    virtual void BeginTouchRegist(Graphics& g);
    virtual void EndTouchRegist(Graphics& g);
    virtual void SetTouchRegistEnable(bool enable) { registTouch_ = enable; }
    /// Whether areas may be registered now, which they always may while an off-screen target is drawn.
    bool registTouch() const;

    /// Null while registration is closed. The context's origin, clip and transform are not applied to the rectangle.
    Ref<TouchComponent> AddTouchComponent(int id, int x, int y, int width, int height, int value,
                                          Ref<TouchOption> option = nullptr);
    Ref<TouchComponent> AddTouchComponent(Ref<TouchComponent> component);
    /// For an area that an off-screen image holds: registers a moved copy, unless its key is registered already.
    void AddMovedTouchComponent(const TouchComponent& component, float dx, float dy);
    bool ExistTouchComponent(const TouchComponent& component) const;
    void ClearTouchComponent() { components_.Clear(); }

    int GetComponentLength() const { return components_.Size(); }
    Ref<TouchComponent> GetComponent(int index) const { return components_[index]; }
    // These find the first registered match, or null.
    Ref<TouchComponent> GetComponent(int id, int value) const;
    Ref<TouchComponent> GetComponentId(int id) const;
    Ref<TouchComponent> GetScrollBgComponent() const { return GetComponentId(scrollBgComponent_); }
    Ref<TouchComponent> GetScrollBarComponent() const;
    /// A press on the background makes the list jump there and hands the finger to the bar.
    void SetScrollComponent(int bgId, const Array<int>& barIds);

    /// The hook sees the events first while its form is on top.
    void RegistTouchEventHook(const Ref<FormBase>& form, OnTouchEventDelegate method);
    void UnregistTouchEventHook(const Ref<FormBase>& form);

    // Receiving motion. A dispatch sees the first and the last motion of the frame and nothing between.

    virtual void OnReceiveTouchEvent(const MotionEvent& evt);
    void OnReceiveTouchEvent(const MotionEventRecord& evt);
    /// Surfaces make no use of a trackball: this only takes and releases its monitor.
    void OnReceiveTrackballEvent(const MotionEvent& evt);
    /// Lets go of the held touch and ignores the motion of two dispatches. A surface named "...Pad..." keeps its own.
    void ClearTouchEvent();
    /// The next dispatch presses the first area with that id.
    void TouchDown(int componentId);

    // The dispatch, which the manager drives. Overrides call the base.

    virtual void DoBegin();
    void ProcessTouchDown();
    /// True when the area consumes the motion.
    virtual bool DoEvent(const Ref<TouchComponent>& c);
    virtual void DoEnd();
    void OnScrollBg(const TouchEvent& e);
    static TouchEvent CreateTouchEvent(int type, Ref<TouchComponent> component = nullptr) {
        return {type, std::move(component)};
    }

    // Queries. The forms with only an id see just the areas of the UI component that is being drawn, if any.

    /// A finger is on the area.
    bool CheckTouch(int id, int value) const;
    bool CheckTouch(int id) const;
    /// The touch went down on the area and is still on it.
    bool CheckFirstTouch(int id, int value) const;
    bool CheckFirstTouch(int id) const;
    static int SearchTouchKey(const TouchList& list, int64_t key);
    static int SearchTouchId(const TouchList& list, int id);
    static bool CheckTouchKey(const TouchList& list, int64_t key) { return SearchTouchKey(list, key) != NOT_FOUND; }
    static bool CheckTouchId(const TouchList& list, int id) { return SearchTouchId(list, id) != NOT_FOUND; }

    // Copies of the events of the running dispatch that have not been delivered yet.
    std::optional<TouchEvent> GetTouchEventId(int id, int type = ANY_TYPE) const;
    std::optional<TouchEvent> GetTouchEventKey(int64_t key, int type = ANY_TYPE) const;
    std::optional<TouchEvent> GetTouchEventFlag(int flag, int type = ANY_TYPE) const;
    std::vector<TouchEvent> GetTouchEventsId(int id, int type = ANY_TYPE) const;
    std::vector<TouchEvent> GetTouchEventsKey(int64_t key, int type = ANY_TYPE) const;
    std::vector<TouchEvent> GetTouchEventsFlag(int flag, int type = ANY_TYPE) const;

    /// A finger is down.
    bool IsTouch() const { return touch_; }
    bool IsMultiTouchEnable() const { return multiTouchEnable_; }
    const MotionEventRecord& Last() const { return last_; }

    int x_ = 0;
    int y_ = 0;
    int width_ = 0;
    int height_ = 0;
    float scaleRatio_ = 100;        ///< In percent: at 100 a local unit is a screen pixel.
    Graphics* graphics_ = nullptr;  ///< Set while the surface draws.

    // Touch points and touch events are value records held in their lists, as plain C++ serves where nothing shares
    // them, so no pools of them (`touchListBuffer_`, `touchEventBuffer_`, `touchEventBufferNum_`) are kept, and a
    // point is made by its constructor in place of a `CreateTouchPoint` that would take one from the pool.

    /// The areas of the latest draw, in order of registration until a dispatch sorts them by priority.
    Vector<Ref<TouchComponent>> components_;
    TouchList startTouchList_;            ///< The areas on which the touch went down.
    TouchList lastTouchList_;             ///< The areas under the finger in the latest dispatch.
    std::deque<TouchEvent> touchEvents_;  ///< Waiting for delivery.
    bool touch_ = false;
    bool registTouch_ = false;
    // The latest motion, in local units.
    int lastTouchX = 0;
    int lastTouchY = 0;

protected:
    std::vector<TouchEvent> taskBuffer_;  ///< What the area tests of this dispatch have made.
    MotionEventRecord start_;             ///< The first motion of the frame.
    MotionEventRecord last_;              ///< The latest motion of the frame.
    MotionEventRecord last2_;             ///< The latest motion of an earlier frame.
    int touchDownComponentId_ = TouchComponent::NO_ID;
    Ref<TouchComponent> touchDownComponent_;  ///< To be pressed by the next dispatch.
    int scrollBgComponent_ = TouchComponent::NO_ID;
    Array<int> scrollBarComponents_;
    int touchOffset_ = -18;  ///< In pixels at 320 dots per inch.

private:
    struct TouchEventHook {
        Ref<FormBase> form_;  ///< Null stands for no form: its hook is the one used while the stack is empty.
        OnTouchEventDelegate method_;
    };
    /// What an area test knows of the finger and its area.
    struct Hit;

    int ToLocalLength(int pixels) const;
    Point ToLocal(float x, float y) const;
    Point ToLocal(const MotionEventRecord& motion) const { return ToLocal(motion.x, motion.y); }
    const MotionEventRecord& LatestMotion() const { return last_.IsEmpty() ? last2_ : last_; }
    /// The first pooled area record whose lock is clear, or a new one at the end of the pool; reset.
    Ref<TouchComponent> TakeArea();
    void FillArea(TouchComponent& area, int id, int value, Ref<TouchOption> option);
    void NarrowToScrollBar(TouchComponent& background) const;
    void TrackPinch(const MotionEventRecord& evt);
    bool IsPinching() const;
    /// The distance of the two tracked fingers, truncated.
    int PinchSpread() const;
    TouchEvent::PinchPoints PinchPositions() const;

    void CancelStaleTouches(TouchList& list);
    TouchEvent& Emit(int type, const Ref<TouchComponent>& area);
    void Press(const Ref<TouchComponent>& area);
    void TestDown(const Hit& hit);
    void TestMove(const Hit& hit);
    void TestUp(const Hit& hit);
    void TestPinch(const Ref<TouchComponent>& area, size_t firstEvent);
    void Drag(const Hit& hit);
    void AddLeaveEvents();
    void FinishClear();
    void FinishMotion();
    void AddOnEvents(size_t firstEvent);
    void SetEventPositions();
    OnTouchEventDelegate ChooseHook();
    void Deliver();
    void CloseDispatch();

    std::vector<Ref<TouchComponent>> componentBuffer_;
    std::vector<TouchEventHook> touchEventHooks_;
    // The open window-scale brackets: each context's scale before the bracket, and the context.
    std::vector<float> windowsScaleBackup_;
    std::vector<Graphics*> windowsScaleGraphics_;

    Monitor OnReceiveTouchEvent_lock1;  ///< Around the copy of an event into `onReceiveTouchEvent_tmp`.
    Monitor OnReceiveTouchEvent_lock2;  ///< Around storing a record, the pinch and the delay list.
    Monitor OnReceiveTrackballEvent_lock;
    /// One scratch record shared by all surfaces.
    static MotionEventRecord onReceiveTouchEvent_tmp;
    bool lock_ = false;  ///< A dispatch runs.
    /// Received during the dispatch, and replayed after it; its size stands for a count `delayNum_`.
    std::vector<MotionEventRecord> delay_;
    bool delayEraseTouchDownComponentId_ = false;
    int invalidTouchFrames_ = 0;
    bool clearTouchEvent_ = false;

    /// The engine's multi-touch switch, which the host does not have: it stands as a phone's does, on, so that every
    /// finger that the host reports is tracked.
    bool multiTouchEnable_ = true;
    static constexpr int PINCH_EMPTY = -1;
    /// The two tracked fingers: x, y (screen pixels) and pointer id, or PINCH_EMPTY as the id of an empty slot.
    std::array<std::array<int, 3>, 2> pinchPointer_{{{0, 0, PINCH_EMPTY}, {0, 0, PINCH_EMPTY}}};
    TouchEvent::PinchPoints pinchStartPoint_{};
    int pinchDistance_ = 0;  ///< The spread since the last pinch event, in screen pixels.
    bool pinchStart_ = false;
};

}  // namespace quorvel
