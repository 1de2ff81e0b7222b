#include "framework/app/handler.h"

#include <algorithm>
#include <limits>

#include "framework/app/application.h"
#include "framework/base/jsystem.h"

namespace quorvel {
namespace {

/// The date may be changed, so the timer looks at it this often.
constexpr int64_t LONGEST_SLEEP_MILLIS = 1000;

/// `a` - `b`, held to the range of int64 instead of wrapping.
int64_t HeldDifference(int64_t a, int64_t b) {
    int64_t difference = 0;
    if (!__builtin_sub_overflow(a, b, &difference)) return difference;
    return b > 0 ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max();
}

}  // namespace

Handler::PostData::PostData(ThreadStart start, const Ref<Object>& /*token*/)
    : start(std::move(start)), beginTime(JSystem::CurrentTimeMillis()) {}

bool Handler::Post(ThreadStart start) {
    IApplication::RunOnUiThread(std::move(start), false);
    return true;
}

bool Handler::PostDelayed(ThreadStart start, int64_t delayMillis) {
    PostData post(std::move(start), nullptr);
    post.delayMillis = delayMillis;
    return Add(std::move(post));
}

bool Handler::PostAtTime(ThreadStart start, int64_t uptimeMillis) {
    PostData post(std::move(start), nullptr);
    post.uptimeMillis = uptimeMillis;
    return Add(std::move(post));
}

bool Handler::Add(PostData post) {
    postQueue_.push_back(std::move(post));
    if (!thread_) {
        thread_ = Make<JThread>([self = Self(this)] { self->RunTimer(); });
        thread_->Start();
    }
    return true;
}

void Handler::RunTimer() {
    const Finally end([this] { thread_ = nullptr; });
    do {
        // A post made meanwhile waits for the end of this sleep: its time is a lower bound.
        const int64_t sleep = PostDueCalls();
        if (sleep >= 1) Thread::Sleep(sleep);
    } while (!postQueue_.empty());
}

int64_t Handler::PostDueCalls() {
    int64_t sleep = LONGEST_SLEEP_MILLIS;
    for (size_t i = 0; i < postQueue_.size();) {
        const int64_t now = JSystem::CurrentTimeMillis();
        PostData& post = postQueue_[i];
        const int64_t elapsed = HeldDifference(now, post.beginTime);
        // Compared, not subtracted: a due time or delay near the lowest value would wrap and never fall due.
        const bool due = (post.uptimeMillis != NONE && now >= post.uptimeMillis) ||
                         (post.delayMillis != NONE && elapsed >= post.delayMillis);
        if (due) {
            ThreadStart start = std::move(post.start);
            postQueue_.erase(postQueue_.begin() + static_cast<std::ptrdiff_t>(i));
            Post(std::move(start));
        } else {
            const int64_t left = post.uptimeMillis != NONE  ? HeldDifference(post.uptimeMillis, now)
                                 : post.delayMillis != NONE ? HeldDifference(post.delayMillis, elapsed)
                                                            : NONE;
            sleep = std::min(sleep, left);
            i++;
        }
    }
    return sleep;
}

}  // namespace quorvel
