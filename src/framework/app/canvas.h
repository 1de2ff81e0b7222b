// Canvas: the display and input singleton.
#pragma once

#include "framework/render/canvas_paint.h"
#include "runtime/runtime.h"

namespace quorvel {

class Graphics;
class SurfaceManagerBase;

class Canvas : public Object, public CanvasPaint {
public:
    enum class InputDevices { Mouse = 3 };

    static constexpr int KEY_ASTERISK = 1 << 10;
    static constexpr int KEY_LEFT = 1 << 16;
    static constexpr int KEY_UP = 1 << 17;
    static constexpr int KEY_RIGHT = 1 << 18;
    static constexpr int KEY_DOWN = 1 << 19;
    static constexpr int KEY_SELECT = 1 << 20;
    static constexpr int KEY_SOFT1 = 1 << 21;
    static constexpr int KEY_SOFT2 = 1 << 22;
    static constexpr int KEY_B_BACK = 1 << 31;
    static constexpr int KEY_BACK = 32769;

    /// Makes the canvas on first use.
    static Canvas& GetInstance();

    void Update() {}
    void SetSoftLabel(const String& sk1, const String& sk2, const String& sk3, const String& sk4);
    void UpdateSoftLabel();

    int GetWidth() const;
    int GetHeight() const;
    void SetAspectRatio(int width, int height);
    void SetAspectRatio();
    bool IsFullscreen() const;
    void Fullscreen(bool enable);
    Ref<SurfaceManagerBase> GetSurfaceManager() const { return surfaceManager_; }

    void DecideKeyState();
    bool CheckKeyState(int key);
    bool CheckKeyPulse(int key);
    void ClearKeyBuffer();
    void SetInputGuard(int64_t ms);

    void OnInputUpdate();
    /// False while `OnInputUpdate` would ignore a new touch; a script waits for it.
    bool AcceptsTouches() const;
    InputDevices GetCurrentInputDevice() const;
    void DrawTouchEffect(Graphics& g);
    void ResetJoystickButtonDraw();
    void DrawJoystickButtons(Graphics& g);

    static void Vibrator(int64_t ms);
    static void BackLight(bool /*on*/) {}

    /// Null until first use.
    static inline Ref<Canvas> instance_;
    static inline int lastOpenBrowserFrame_ = -1;

    Ref<SurfaceManagerBase> surfaceManager_;
    bool touchCancel_ = false;
};

}  // namespace quorvel
