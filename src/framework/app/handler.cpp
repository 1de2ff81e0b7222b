#include "framework/app/handler.h"

#include <algorithm>
#include <limits>

#include "framework/app/application.h"
#include "framework/base/jsystem.h"

namespace quorvel {
namespace {

/// The date may be changed, so the timer looks at it this often.
constexpr int64_t LONGEST_SLEEP_MILLIS = 1000;

}  // namespace

bool Handler::Post(ThreadStart start) {
    IApplication::RunOnUiThread(std::move(start), false);
    return true;
}

bool Handler::PostDelayed(ThreadStart start, int64_t delayMillis) {
    const int64_t now = JSystem::CurrentTimeMillis();
    return PostAtTime(std::move(start), now + std::min(delayMillis, std::numeric_limits<int64_t>::max() - now));
}

bool Handler::PostAtTime(ThreadStart start, int64_t uptimeMillis) {
    postQueue_.push_back({std::move(start), uptimeMillis});
    if (thread_) {
        Thread::NotifyAll();
    } else {
        thread_ = Make<JThread>([self = Self(this)] { self->RunTimer(); });
        thread_->Start();
    }
    return true;
}

void Handler::RunTimer() {
    const Finally end([this] { thread_ = nullptr; });
    while (!Thread::IsAborting()) {
        const int64_t sleep = PostDueCalls();
        const size_t pending = postQueue_.size();
        if (pending == 0) return;
        Thread::WaitUntil([&] { return postQueue_.size() != pending || Thread::IsAborting(); }, sleep);
    }
}

/// Returns how long to sleep before the next pass.
int64_t Handler::PostDueCalls() {
    const int64_t now = JSystem::CurrentTimeMillis();
    int64_t sleep = LONGEST_SLEEP_MILLIS;
    for (PostData& post : std::exchange(postQueue_, {})) {
        if (post.uptimeMillis <= now) {
            Post(std::move(post.start));
        } else {
            sleep = std::min(sleep, post.uptimeMillis - now);
            postQueue_.push_back(std::move(post));
        }
    }
    return sleep;
}

}  // namespace quorvel
