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

    /// One timed post.
    struct PostData : Object {
        /// Keeps `start`, sets both due times to none and `beginTime` to now; `token` is not kept.
        PostData(ThreadStart start, const Ref<Object>& token);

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

    // The handler keeps no lock of its own: every thread that posts or runs the timer holds the world lock, which
    // stands for it. The timer gives it up while it sleeps, and finds the queue empty and clears `thread_` under one
    // hold of it.
    /// Pending timed posts, in posting order; guarded by the world lock.
    std::vector<PostData> postQueue_;
    /// The running timer thread, or null; guarded by the world lock.
    Ref<JThread> thread_;
};

}  // namespace quorvel
