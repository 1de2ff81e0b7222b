// JThread: the framework's worker thread, which runs under the world lock.
#pragma once

#include <functional>
#include <vector>

#include "runtime/runtime.h"
#include "runtime/thread.h"

namespace quorvel {

class JRunnable {
public:
    virtual ~JRunnable() = default;
    virtual void Run() = 0;
};

using ThreadStart = std::function<void()>;

/// A running thread needs no owner. The termination's abort flag (`abort_`) is the runtime's, which `Thread::AbortAll`
/// sets and every sleeper reads under the world lock.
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
    /// Internal: how the registry wraps a calling thread.
    explicit JThread(Ref<Thread> thread) : thread_(std::move(thread)) {}

    /// The thread first runs when the caller next blocks. A second start throws.
    void Start();

    /// Ends the thread's present or next sleep, yield, wait or join with InterruptedException.
    void Interrupt();

    /// Internal: the resource loader waits on its own worker with it.
    bool IsAlive() const { return thread_ && thread_->IsAlive(); }

    /// The last value given to `SetPriority`, whatever the system made of it.
    int GetPriority() const { return priority_; }
    /// Sets the system's priority of the thread for the three codes; any other value is only remembered. The world
    /// lock is handed on first come, first served whatever the priority, so it shows only in the system's share of
    /// time for what a thread does outside the lock. A phone raises a thread above normal for its highest; a desktop
    /// refuses that to a player's program, so there the highest is normal.
    void SetPriority(int priority);

    /// On a worker, throws ThreadAbort once the application terminates. A phone's workers end with its process, each
    /// when its sleep returns; this program's exit joins its workers instead, so the end wakes every sleeper at once,
    /// lest a worker asleep for minutes hold the program open. The UI thread is never aborted: here it runs the end
    /// itself, with the save on the way out, which an abort thrown into one of its sleeps would lose.
    static void Sleep(int64_t millis);

    /// A sleep of 0 ms that never aborts: a pending interruption is thrown, the abort flag is not looked at.
    static void Yield();

    /// The calling thread's wrapper from the registry, made and appended there on its first call. A miss with 7 or
    /// more wrappers registered first prunes those of threads that are not running, so a live thread may get a fresh
    /// wrapper: it equals the old one under `Equals` and `==`, as the wrapper that started the thread does.
    static Ref<JThread> CurrentThread();

    /// False for null.
    static bool IsCurrentThread(const Ref<JThread>& thread);

    /// Whether both wrap the same thread (two empty wrappers are equal); false for null.
    bool Equals(const Ref<JThread>& other) const { return other && *this == *other; }
    /// Whether this wraps that thread.
    bool Equals(const Ref<Thread>& thread) const { return thread && thread_ == thread; }
    bool operator==(const JThread& other) const { return thread_ == other.thread_; }

private:
    /// More wrappers than this in the registry, and a miss prunes it.
    static constexpr size_t REGISTRY_PRUNE_ABOVE = 6;

    /// The wrappers that `CurrentThread` made for calling threads, in order. Plain, under the world lock that every
    /// caller holds.
    static std::vector<Ref<JThread>> threadBuffer_;

    Ref<Thread> thread_;
    int priority_ = NORM_PRIORITY;
};

/// Two wrappers compare by the threads that they wrap; where either is null, by reference, so that two nulls are equal
/// and null equals no wrapper.
inline bool operator==(const Ref<JThread>& a, const Ref<JThread>& b) {
    return a && b ? a->Equals(b) : a.Get() == b.Get();
}

}  // namespace quorvel
