// SplashScreen: the logo that the desktop store build fades in and out before its first form.
#pragma once

#include <functional>

#include "runtime/runtime.h"

namespace quorvel {

class SplashScreen : public Object {
public:
    /// Shows frames without waiting for the vertical sync, at 60 per second, until the splash ends.
    static Ref<SplashScreen> Start();

    void Draw();
    bool IsDisposed() const { return disposed_; }

    static inline std::function<void()> OnFinishedMethod;

private:
    /// The fade's test reads it, without the framework package's logo.
    friend struct SplashFade;

    /// The logo's opacity, 0 to 255, `elapsed` ms after the first draw: a step of `Draw`.
    static int GetOpacity(int64_t elapsed);

    int64_t beginTime_ = 0;
    /// The vertical-sync count and the frame-rate target before the splash.
    int bkVSyncCount_ = 0;
    int bkTargetFrameRate_ = 0;
    bool disposed_ = false;
};

}  // namespace quorvel
