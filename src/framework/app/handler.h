// Handler: runs calls on the UI thread now, after a delay or at a time.
#pragma once

#include <limits>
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
    static constexpr int64_t NONE = std::numeric_limits<int64_t>::max();

    struct PostData {
        ThreadStart start;
        /// Due at this time on the clock of `JSystem::CurrentTimeMillis`.
        int64_t uptimeMillis = NONE;
        /// Due this many ms after `beginTime`.
        int64_t delayMillis = NONE;
        int64_t beginTime = 0;
    };

    bool Add(PostData post);
    void RunTimer();
    /// Hands on the due calls and returns how long the next one is still away, at most a second.
    int64_t PostDueCalls();

    std::vector<PostData> postQueue_;
    Ref<JThread> thread_;
};

}  // namespace quorvel
