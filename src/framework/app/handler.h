// Handler: runs calls on the UI thread now, after a delay or at a time.
#pragma once

#include <vector>

#include "framework/base/jthread.h"

namespace quorvel {

/// One timer thread serves all timed posts, and exists only while there are any. Times are lower bounds.
class Handler : public Object {
public:
    bool Post(ThreadStart start);
    bool PostDelayed(ThreadStart start, int64_t delayMillis);
    /// `uptimeMillis` is on the clock of `JSystem::CurrentTimeMillis`.
    bool PostAtTime(ThreadStart start, int64_t uptimeMillis);

private:
    struct PostData {
        ThreadStart start;
        int64_t uptimeMillis = 0;
    };

    void RunTimer();
    int64_t PostDueCalls();

    std::vector<PostData> postQueue_;
    Ref<JThread> thread_;
};

}  // namespace quorvel
