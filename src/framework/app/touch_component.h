// TouchComponent: one touch area, which screen code registers on a surface while it draws.
#pragma once

#include <limits>

#include "framework/app/touch_option.h"
#include "framework/io/bit_util.h"
#include "runtime/runtime.h"

namespace quorvel {

class SurfaceBase;
class UIComponent;

/// Records of different frames stand for the same area when their keys are equal.
class TouchComponent : public Object {
public:
    static constexpr int NO_ID = -1;
    static constexpr int PAINT_UNSET = std::numeric_limits<int>::max();

    TouchComponent() = default;
    /// The copy has an option of its own.
    TouchComponent(const TouchComponent& copy);
    TouchComponent& operator=(const TouchComponent&) = default;

    /// The reset state.
    void Init() { *this = TouchComponent(); }

    int64_t GetKey() const { return GetKey(id, value); }
    static constexpr int64_t GetKey(int id, int value) { return BitUtil::Join(id, value); }
    static constexpr int GetId(int64_t key) { return BitUtil::Split(key)[0]; }
    static constexpr int GetValue(int64_t key) { return BitUtil::Split(key)[1]; }

    /// From 0 to 3; higher ones are offered a motion first.
    int GetPriority() const;
    /// The option has the flag and does not deny it.
    bool Check(int bit) const { return option && option->Check(bit); }

    void SetPaint(int atX, int atY);
    void SetPaint(int atX, int atY, int frame);

    Weak<SurfaceBase> surface_;
    int id = NO_ID;  ///< The kind of control.
    // In the surface's local units.
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    int value = 0;  ///< Often a packed touch value: `type << 16 | value`.
    Ref<TouchOption> option;
    // Where, and in which variant, the game draws touch feedback.
    int paintX = PAINT_UNSET;
    int paintY = PAINT_UNSET;
    int paintFrame = 0;
    bool isLock = false;         ///< In use in the current draw, so not to be handed out again.
    Ref<UIComponent> component;  ///< The one that was being drawn when the area was registered.
    int hasCount = 0;            ///< The off-screen images' own count of those that keep it; 0 when reset or copied.
};

}  // namespace quorvel
