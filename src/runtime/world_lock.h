// The world lock itself: a baton handed on first come, first served, which also moves the virtual clock.
// Only the runtime's threads use it directly.
#pragma once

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
    void Park(LockTicket& ticket, std::optional<int64_t> wakeAtNanos);

    /// Queues parked tickets; others are left as they are.
    void Wake(LockTicket& ticket);
    void WakeAll();

private:
    void Unpark(LockTicket& ticket);
    void HandOn();
    void WakeEarliestSleeper();

    std::mutex mutex_;
    LockTicket* holder_ = nullptr;
    std::deque<LockTicket*> queue_;
    std::vector<LockTicket*> parked_;  ///< In the order of falling asleep.
};

}  // namespace quorvel
