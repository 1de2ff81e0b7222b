// TouchOption: the flags, drag settings, arguments and event delegate of one touch area.
#pragma once

#include <functional>
#include <limits>

#include "runtime/runtime.h"

namespace quorvel {

class TouchEvent;

/// Made while drawing, in a chain: `TouchOption::Create(TouchOption::FLAG_THROUGH)->Margin(5, 5, 5, 5)`.
class TouchOption : public Object {
public:
    static constexpr int FLAG_THROUGH = 1;  ///< The areas below are offered the same motion.
    static constexpr int FLAG_MIN_PRIORITY = 2;
    static constexpr int FLAG_MAX_PRIORITY = 4;
    static constexpr int FLAG_TOP_PRIORITY = 8;
    static constexpr int FLAG_SAME_ID = 1024;       ///< Ignores a touch that went down on an area with another id.
    static constexpr int FLAG_RIGHT_CLICK = 4096;   ///< A right mouse press counts as a touch.
    static constexpr int FLAG_CANCEL_TOUCH = 8192;  ///< Takes the motion, but its events are dropped.

    // Only carried for the screen code.
    static constexpr int FLAG_MARKER = 16;
    static constexpr int FLAG_CANCEL_SCREEN_LIMIT = 32;
    static constexpr int FLAG_CANCEL_COMPONENT = 64;
    static constexpr int FLAG_TOUCH_RECT = 128;
    static constexpr int FLAG_TOUCH_F_RECT = 256;
    static constexpr int FLAG_SCROLL_BAR_ADD_MARGIN = 512;
    static constexpr int FLAG_TOUCH_LIGHT = 2048;

    static constexpr float NO_LIMIT = std::numeric_limits<float>::quiet_NaN();
    static constexpr int NO_BUTTON = -1;

    using OnTouchEventDelegate = std::function<void(TouchEvent&)>;

    TouchOption() = default;
    /// Every array is copied, but for the button binding, which is shared.
    TouchOption(const TouchOption& copy);

    // These take a reset option from the pool.
    static Ref<TouchOption> Create(int flag = 0);
    static Ref<TouchOption> Create(const Array<int>& args, int flag = 0);
    /// A drag in steps of a grid; 0 is no grid in that direction.
    static Ref<TouchOption> Drag(float gridX, float gridY, int flag = 0);
    /// A drag over a rectangle of cells.
    static Ref<TouchOption> Drag(int x, int y, int w, int h, int xcells, int ycells, int flag = 0);
    /// Run before each draw pass.
    static void ReleasePool();

    Ref<TouchOption> Arg(const Array<int>& values);
    /// Replaces the flags.
    Ref<TouchOption> Flag(int bits);
    Ref<TouchOption> DenyFlag(int bits);
    Ref<TouchOption> Margin(int left, int right, int top, int bottom);
    /// Adds to the collision bits.
    Ref<TouchOption> Collision(int bits);
    Ref<TouchOption> ExtendValues(const Array<int>& values);
    Ref<TouchOption> ExtendValues(int value);
    Ref<TouchOption> Keys(const Array<int>& codes);
    Ref<TouchOption> Keys(int code);
    Ref<TouchOption> OnTouchEvent(OnTouchEventDelegate handler);
    /// Binds a controller button; `NO_BUTTON` removes the binding.
    Ref<TouchOption> Button(int index, int x, int y, int anchor, int scale);

    /// The reset state.
    void Init();
    /// Drops delegate, arguments, margin, cells, limits and button; the flags stay.
    void Dispose();
    /// The bit is set and not denied.
    bool Check(int bit) const { return (flag & bit) != 0 && (denyFlag & bit) == 0; }

    int flag = 0;
    int denyFlag = 0;  ///< Cancels flags in every test but that of the priority.
    float dragGridW = 0;
    float dragGridH = 0;
    // The limits of the finger during a grid drag.
    float dragTop = NO_LIMIT;
    float dragBottom = NO_LIMIT;
    float dragLeft = NO_LIMIT;
    float dragRight = NO_LIMIT;
    Array<int> dragCell;  ///< x, y, w, h, columns, rows, and perhaps the start and length of a gap.
    Array<int> args;
    Array<int> margin;  ///< Left, right, top, bottom.
    int collisionBits = 0;
    Array<int> extendValues;  ///< Further packed touch values, set when the area is chosen.
    Array<int> keys;
    Array<int> button;                  ///< Button, x, y, anchor, scale.
    OnTouchEventDelegate onTouchEvent;  ///< Receives the area's events in place of the surface.
    bool Lock = false;                  ///< The pooled option is in use in the current draw.
    int hasCount = 0;  ///< The off-screen images' own count of those that keep it; 0 when reset or copied.

private:
    Array<int> keysBuf_ = Array<int>(1);
};

}  // namespace quorvel
