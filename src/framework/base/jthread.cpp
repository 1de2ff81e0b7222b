#include "framework/base/jthread.h"

namespace quorvel {

std::vector<Ref<JThread>> JThread::threadBuffer_;

JThread::JThread(ThreadStart start) : thread_(Make<Thread>(std::move(start))) {}

JThread::JThread(Ref<JRunnable> target) : JThread([target] { target->Run(); }) {}

void JThread::Start() {
    if (thread_) thread_->Start();
}

void JThread::Interrupt() {
    if (thread_) thread_->Interrupt();
}

void JThread::SetPriority(int priority) {
    priority_ = priority;
    if (!thread_) return;
    // Niceness: 0 is normal, 19 the lowest; a value below 0 needs a right that a player's program lacks.
    constexpr int NORMAL = 0;
    constexpr int HIGHEST_ALLOWED = 0;
    constexpr int LOWEST = 19;
    switch (priority) {
        case NORM_PRIORITY:
            thread_->SetNiceness(NORMAL);
            break;
        case MAX_PRIORITY:
            thread_->SetNiceness(HIGHEST_ALLOWED);
            break;
        case MIN_PRIORITY:
            thread_->SetNiceness(LOWEST);
            break;
        default:
            break;
    }
}

void JThread::Sleep(int64_t millis) {
    Thread::Sleep(static_cast<int>(millis));
}

void JThread::Yield() {
    Thread::Yield();
}

Ref<JThread> JThread::CurrentThread() {
    const Ref<Thread> current = Thread::Current();
    for (const Ref<JThread>& wrapper : threadBuffer_) {
        if (wrapper->Equals(current)) return wrapper;
    }
    if (threadBuffer_.size() > REGISTRY_PRUNE_ABOVE) {
        // While the caller holds the world lock every other thread is blocked, waiting for it or for its time, or has
        // ended: none is running, so every wrapper goes.
        for (size_t i = threadBuffer_.size(); i-- > 0;) {
            if (!threadBuffer_[i]->Equals(current))
                threadBuffer_.erase(threadBuffer_.begin() + static_cast<ptrdiff_t>(i));
        }
    }
    const auto wrapper = Make<JThread>(current);
    wrapper->priority_ = NORM_PRIORITY;
    threadBuffer_.push_back(wrapper);
    return wrapper;
}

bool JThread::IsCurrentThread(const Ref<JThread>& thread) {
    return thread && thread->thread_ == Thread::Current();
}

}  // namespace quorvel
