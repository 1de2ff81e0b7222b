// Threads under the world lock: one runs at a time, and gives the lock up only where it blocks.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "runtime/ref.h"

namespace quorvel {

struct LockTicket;

/// Unwinds a worker when the program ends. It is no Exception, so ordinary handlers let it pass.
struct ThreadAbort {};

inline constexpr int64_t NO_TIMEOUT = -1;

class Thread final : public Object {
public:
    /// A worker that has not started. An Exception that escapes `body` is printed and ends only that thread.
    explicit Thread(std::function<void()> body);
    ~Thread() override;

    /// Queues the worker for the world lock: it first runs when the caller next blocks. A second start throws.
    void Start();

    /// Started and not yet ended.
    bool IsAlive() const { return state_ == State::Running; }

    /// Ends the thread's present or next `Sleep`, `Yield`, `WaitUntil` or `Join` (and so the waits of a `Monitor` and
    /// of `ui::Run`) with InterruptedException. The UI thread too can be interrupted; only abort passes it by.
    void Interrupt();

    /// Sets the system's niceness of the thread (0 normal, higher runs less), now or when it starts; false when the
    /// system refuses it, as it refuses a player's program any value below 0.
    bool SetNiceness(int niceness);

    /// Waits for the thread's end; false when the time ran out first. A worker interrupted before or while it waits
    /// gets InterruptedException, unless the thread has ended.
    bool Join(int64_t timeoutMillis = NO_TIMEOUT);

    /// The first thread to use anything in this file takes the world lock and becomes the UI thread.
    static Ref<Thread> Current();

    /// Lets others run for `millis` (0 gives up the turn only). A worker then gets a pending ThreadAbort, and any
    /// thread a pending interruption, unless it is unwinding or inside an `Uninterruptible` scope. The UI thread runs
    /// UI tasks meanwhile.
    static void Sleep(int64_t millis);

    /// Lets every waiting thread have a turn, and then throws a pending interruption as `Sleep` does, but never the
    /// abort. On the virtual clock it takes 1 ms.
    static void Yield();

    /// Blocks until `condition` holds, testing it whenever `NotifyAll` is called; false when the time ran out first.
    /// A worker interrupted before or while it waits gets InterruptedException, unless `condition` holds at once or
    /// it is unwinding or inside an `Uninterruptible` scope. Abort does not end it: the framework's hand-overs wait
    /// here (a step held for a worker), and cutting one short would leave the other side waiting for ever.
    /// The UI thread runs UI tasks meanwhile.
    static bool WaitUntil(const std::function<bool()>& condition, int64_t timeoutMillis = NO_TIMEOUT);
    /// `WaitUntil`, which a worker's abort or interruption also ends while `stoppable` holds, thrown as by `Sleep`.
    static void WaitUntilOrStopped(const std::function<bool()>& condition, const std::function<bool()>& stoppable);
    /// Drops the calling thread's pending interruption, as a sleep that catches and ignores it would.
    static void ClearInterruption();
    /// Gives every `WaitUntil` a new test. A `Sleep` or `Yield`, which it cannot end, goes on without a turn.
    static void NotifyAll();

    /// Wakes every sleeping worker; from now on a worker's `Sleep` throws ThreadAbort.
    static void AbortAll();
    static bool IsAborting();

    /// Waits for every worker's end; the abort flag stays set.
    static bool JoinAll(int64_t timeoutMillis = NO_TIMEOUT);
    /// For tests only, once every worker has ended: lowers the abort flag, so that the same process can start the
    /// program again. The program itself never lowers it.
    static void ResetAbortForTests();

    /// How many times so far the world lock has passed from one thread to another.
    static int64_t GetHandOverCount();

    /// Holds abort and interruption back, for sleeps in destructors and around writes that must complete.
    class [[nodiscard]] Uninterruptible {
    public:
        Uninterruptible();
        Uninterruptible(const Uninterruptible&) = delete;
        ~Uninterruptible();
    };

private:
    enum class State { New, Running, Ended };

    friend class WorldUnlock;

    void Run();
    /// `WaitUntil`; `onlyWokenByName` when nothing but this thread's own wake-up, its time or abort can make
    /// `condition` hold, so that `NotifyAll` need not give it a turn.
    static bool Wait(const std::function<bool()>& condition, int64_t timeoutMillis, bool onlyWokenByName);
    /// Gives the lock up for one turn of every waiting thread, and throws nothing.
    static void GiveUpTurn();
    bool CanBeInterrupted() const;
    bool CanBeAborted() const;
    /// Whether a pending abort or interruption may be thrown now.
    bool IsStopping() const;
    void ThrowIfStopped();
    void ThrowIfInterrupted();

    std::function<void()> body_;
    std::unique_ptr<LockTicket> ticket_;
    State state_ = State::New;
    bool interrupted_ = false;
    int uninterruptibleDepth_ = 0;
    int systemId_ = 0;             ///< The system's id of the thread once it runs, 0 before.
    std::optional<int> niceness_;  ///< What `SetNiceness` asked for, applied as the thread starts.
};

/// Gives the world lock up around a blocking system call, which must touch no shared object.
/// On the virtual clock the lock is kept, so that runs repeat exactly.
class [[nodiscard]] WorldUnlock {
public:
    WorldUnlock();
    WorldUnlock(const WorldUnlock&) = delete;
    ~WorldUnlock();

private:
    LockTicket* ticket_ = nullptr;
};

/// A re-entrant lock for work that must stay exclusive although it blocks on the way.
class Monitor {
public:
    Monitor() = default;
    Monitor(const Monitor&) = delete;
    Monitor& operator=(const Monitor&) = delete;

    void Enter();
    bool TryEnter();
    void Exit();

    bool IsHeld() const { return depth_ > 0; }

    class [[nodiscard]] Guard {
    public:
        explicit Guard(Monitor& monitor) : monitor_(monitor) { monitor_.Enter(); }
        Guard(const Guard&) = delete;
        ~Guard() { monitor_.Exit(); }

    private:
        Monitor& monitor_;
    };

private:
    const Thread* owner_ = nullptr;
    int depth_ = 0;
    int waiters_ = 0;
};

/// The queue of work for the UI thread, which runs it first in, first out, whenever it waits and when asked.
namespace ui {

bool IsUiThread();

/// Runs `task` on the UI thread (at once when called there) and waits for it; its exception is thrown to the caller.
/// A worker interrupted before the task begins gets InterruptedException and the task is dropped, since it may refer
/// to the worker's frame; one interrupted while the task runs gets it at its next wait or sleep.
void Run(const std::function<void()>& task);

/// `Run`, where a waiting worker's abort or interruption ends the wait as a `Sleep` would, unless the task is running
/// just then: it is thrown to the caller, and a task that has not yet begun is dropped, as it may refer to the caller.
void RunOrStop(const std::function<void()>& task);

/// `Run` for a task with a result.
template <class Task>
auto Call(Task&& task) {
    decltype(task()) result{};
    Run([&] { result = task(); });
    return result;
}

/// Queues `task`, even on the UI thread, and returns at once; its exception is dropped.
void Post(std::function<void()> task);

/// On the UI thread: runs the queued tasks, and returns how many of them completed without an exception.
int Drain();

/// How many queued tasks have been run so far.
int64_t GetTaskCount();

/// Installs what the UI thread does, still holding the world lock, each time before it gives the lock up: work that it
/// has put off must be done then, since other threads may change what that work refers to. Null for none.
void SetBeforeGivingUp(void (*hook)());

}  // namespace ui

}  // namespace quorvel
