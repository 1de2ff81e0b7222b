// SplashScreen: the logo that the desktop store build fades in and out before its first form.
#pragma once

#include <functional>

#include "runtime/runtime.h"

namespace quorvel {

class SplashScreen : public Object {
public:
    /// Raises the frame rate until the splash ends.
    static Ref<SplashScreen> Start();

    void Draw();
    bool IsDisposed() const { return disposed_; }

    /// The logo's opacity, 0 to 255, `elapsed` ms after the first draw.
    static int GetOpacity(int64_t elapsed);

    static inline std::function<void()> OnFinishedMethod;

private:
    int64_t beginTime_ = 0;
    /// The frame-rate target before the splash. The window swaps with vertical sync throughout, so no
    /// `bkVSyncCount_` is noted beside it.
    int bkTargetFrameRate_ = 0;
    bool disposed_ = false;
};

}  // namespace quorvel
