#include "framework/base/jthread.h"

namespace quorvel {
namespace {

thread_local Ref<JThread> currentWrapper;

}  // namespace

JThread::JThread(ThreadStart start) : starter_(std::make_shared<Ref<JThread>>()) {
    thread_ = Make<Thread>([start = std::move(start), starter = starter_] {
        currentWrapper = std::exchange(*starter, nullptr);
        // The wrapper is shared state, so it is let go while the thread still holds the world lock.
        const Finally release([] { currentWrapper = nullptr; });
        start();
    });
}

JThread::JThread(Ref<JRunnable> target) : JThread([target] { target->Run(); }) {}

void JThread::Start() {
    if (!thread_) return;
    thread_->Start();
    if (starter_ && !weak_from_this().expired()) *starter_ = Self(this);
}

void JThread::Interrupt() {
    if (thread_) thread_->Interrupt();
}

void JThread::Sleep(int64_t millis) {
    Thread::Sleep(static_cast<int>(millis));
}

void JThread::Yield() {
    Thread::Yield();
}

Ref<JThread> JThread::CurrentThread() {
    if (!currentWrapper) currentWrapper = Make<JThread>(Thread::Current());
    return currentWrapper;
}

bool JThread::IsCurrentThread(const Ref<JThread>& thread) {
    return thread && thread->thread_ == Thread::Current();
}

}  // namespace quorvel
