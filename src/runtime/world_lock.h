// The world lock itself: a baton handed on first come, first served, which also moves the virtual clock.
// Only the runtime's threads use it directly.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <vector>

namespace quorvel {

/// One thread's place at the lock.
struct LockTicket {
    std::condition_variable turn;
    bool parked = false;
    bool outside = false;  ///< Inside a WorldUnlock scope.
    /// Parked in a wait that only its own `Wake`, its time or `WakeEveryone` can end, such as a sleep.
    bool dozing = false;
    /// Queued by `WakeAll` while dozing, only to keep its place among the sleepers: parked again at its turn.
    bool passing = false;
    std::optional<int64_t> wakeAtNanos;
};

class WorldLock {
public:
    /// Joins the queue; `AwaitTurn` then blocks until the lock is the ticket's.
    void Enqueue(LockTicket& ticket);
    void AwaitTurn(LockTicket& ticket);
    void Release();

    /// Goes to the back of the queue.
    void Requeue(LockTicket& ticket);

    /// Gives the lock up until woken or until the steady clock reaches `wakeAtNanos`, then queues for it again.
    /// A `dozing` ticket is one that `WakeAll` would only give a turn in which it finds nothing to do and parks again.
    void Park(LockTicket& ticket, std::optional<int64_t> wakeAtNanos, bool dozing = false);

    /// Queues parked tickets; others are left as they are.
    void Wake(LockTicket& ticket);
    /// Queues the parked tickets that are not dozing. On the virtual clock a dozing one keeps the place that its turn
    /// would have given it among the sleepers, without that turn.
    void WakeAll();
    /// Queues every parked ticket, dozing or not.
    void WakeEveryone();

    /// How many times the lock has gone to a thread other than the one that gave it up.
    int64_t GetHandOverCount();

private:
    void Unpark(LockTicket& ticket);
    void WatchForTurn(std::unique_lock<std::mutex>& lock, const LockTicket& ticket);
    void HandOn();
    bool WakesAtItsTurn(const LockTicket& ticket) const;
    void WakeEarliestSleeper();

    std::mutex mutex_;
    std::atomic<LockTicket*> holder_ = nullptr;  ///< Written only under `mutex_`; read without it while watching.
    LockTicket* lastHolder_ = nullptr;
    int64_t handOvers_ = 0;
    std::deque<LockTicket*> queue_;
    std::vector<LockTicket*> parked_;  ///< In the order of falling asleep.
};

}  // namespace quorvel
