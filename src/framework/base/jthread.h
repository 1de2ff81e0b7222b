// JThread: the framework's worker thread, which runs under the world lock.
#pragma once

#include <functional>

#include "runtime/runtime.h"
#include "runtime/thread.h"

namespace quorvel {

class JRunnable {
public:
    virtual ~JRunnable() = default;
    virtual void Run() = 0;
};

using ThreadStart = std::function<void()>;

/// A running thread needs no owner. Each thread keeps its own wrapper, so no shared registry of wrappers
/// (`threadBuffer_`) is searched; and the termination's abort flag (`abort_`) is the runtime's, which
/// `Thread::AbortAll` sets and every sleeper reads under the world lock.
class JThread : public Object {
public:
    /// Codes, not a scale.
    static constexpr int NORM_PRIORITY = 0;
    static constexpr int MAX_PRIORITY = 1;
    static constexpr int MIN_PRIORITY = 2;

    /// Wraps no thread: starting and interrupting it do nothing.
    JThread() = default;
    explicit JThread(ThreadStart start);
    explicit JThread(Ref<JRunnable> target);
    explicit JThread(Ref<Thread> thread) : thread_(std::move(thread)) {}

    /// The thread first runs when the caller next blocks. A second start throws.
    void Start();

    /// Ends the thread's present or next `Sleep` with InterruptedException.
    void Interrupt();

    bool IsAlive() const { return thread_ && thread_->IsAlive(); }

    /// Only remembered: the world lock is handed on first come, first served.
    int GetPriority() const { return priority_; }
    void SetPriority(int priority) { priority_ = priority; }

    /// On a worker, throws ThreadAbort once the application terminates.
    static void Sleep(int64_t millis);

    /// Never aborts.
    static void Yield();

    /// Always the same wrapper for one thread: the one that started it, if that was made by `Make`. So Refs to
    /// threads can be compared with `==`.
    static Ref<JThread> CurrentThread();

    /// False for null.
    static bool IsCurrentThread(const Ref<JThread>& thread);

    /// Whether both wrap the same thread.
    bool Equals(const Ref<JThread>& other) const { return other && *this == *other; }
    bool operator==(const JThread& other) const { return thread_ == other.thread_; }

private:
    Ref<Thread> thread_;
    std::shared_ptr<Ref<JThread>> starter_;  ///< Hands this wrapper from `Start` to the new thread.
    int priority_ = NORM_PRIORITY;
};

}  // namespace quorvel
