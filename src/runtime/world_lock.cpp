#include "runtime/world_lock.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <utility>

#include "runtime/clock.h"

namespace quorvel {
namespace {

void PauseForAMoment() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#endif
}

}  // namespace

void WorldLock::Enqueue(LockTicket& ticket) {
    const std::lock_guard lock(mutex_);
    queue_.push_back(&ticket);
    if (holder_ == nullptr) HandOn();
}

void WorldLock::AwaitTurn(LockTicket& ticket) {
    std::unique_lock lock(mutex_);
    WatchForTurn(lock, ticket);
    ticket.turn.wait(lock, [&] { return holder_ == &ticket; });
}

void WorldLock::Release() {
    const std::lock_guard lock(mutex_);
    HandOn();
}

void WorldLock::Requeue(LockTicket& ticket) {
    std::unique_lock lock(mutex_);
    queue_.push_back(&ticket);
    HandOn();
    WatchForTurn(lock, ticket);
    ticket.turn.wait(lock, [&] { return holder_ == &ticket; });
}

void WorldLock::Park(LockTicket& ticket, std::optional<int64_t> wakeAtNanos, bool dozing) {
    std::unique_lock lock(mutex_);
    ticket.parked = true;
    ticket.dozing = dozing;
    ticket.wakeAtNanos = wakeAtNanos;
    parked_.push_back(&ticket);
    HandOn();
    WatchForTurn(lock, ticket);

    if (wakeAtNanos && !Clock::IsVirtual()) {
        const std::chrono::steady_clock::time_point wakeAt{std::chrono::nanoseconds(*wakeAtNanos)};
        if (!ticket.turn.wait_until(lock, wakeAt, [&] { return !ticket.parked; })) {
            Unpark(ticket);
            if (holder_ == nullptr) HandOn();
        }
    }
    ticket.turn.wait(lock, [&] { return holder_ == &ticket; });
}

void WorldLock::Wake(LockTicket& ticket) {
    const std::lock_guard lock(mutex_);
    if (ticket.parked) {
        Unpark(ticket);
    } else {
        ticket.passing = false;
    }
}

void WorldLock::WakeAll() {
    const std::lock_guard lock(mutex_);
    // A dozing ticket's turn would test a wait that no notification changes and park it again, at the back of the
    // sleepers. On the virtual clock that place orders the wake-ups that fall at the same time, so it is kept there by
    // `HandOn` without waking its thread; on the real clock no order is kept and the ticket is left parked.
    std::vector<LockTicket*> stillParked;
    for (LockTicket* ticket : parked_) {
        if (ticket->dozing && !Clock::IsVirtual()) {
            stillParked.push_back(ticket);
            continue;
        }
        ticket->parked = false;
        ticket->passing = ticket->dozing;
        queue_.push_back(ticket);
    }
    parked_ = std::move(stillParked);
}

void WorldLock::WakeEveryone() {
    const std::lock_guard lock(mutex_);
    for (LockTicket* ticket : queue_) {
        ticket->passing = false;
    }
    while (!parked_.empty()) {
        Unpark(*parked_.front());
    }
}

int64_t WorldLock::GetHandOverCount() {
    const std::lock_guard lock(mutex_);
    return handOvers_;
}

/// The lock often comes back within microseconds, as when the UI thread runs a short task for a worker, and a thread
/// that blocks at once then waits for its core to wake from idle. So a thread watches for its turn a while before it
/// blocks. Which thread gets the lock, and when, is decided by `HandOn` alone, so runs on the virtual clock repeat.
void WorldLock::WatchForTurn(std::unique_lock<std::mutex>& lock, const LockTicket& ticket) {
    constexpr std::chrono::microseconds WATCH_FOR(50);
    constexpr int CHECKS_BETWEEN_CLOCK_READS = 64;
    static const bool severalCores = std::thread::hardware_concurrency() > 1;
    if (!severalCores || holder_ == &ticket) return;
    lock.unlock();
    const auto until = std::chrono::steady_clock::now() + WATCH_FOR;
    while (holder_.load(std::memory_order_acquire) != &ticket && std::chrono::steady_clock::now() < until) {
        for (int check = 0; check < CHECKS_BETWEEN_CLOCK_READS; ++check) {
            if (holder_.load(std::memory_order_relaxed) == &ticket) break;
            PauseForAMoment();
        }
        // The thread that was handed the lock may have been woken on this very core.
        std::this_thread::yield();
    }
    lock.lock();
}

void WorldLock::Unpark(LockTicket& ticket) {
    ticket.parked = false;
    std::erase(parked_, &ticket);
    queue_.push_back(&ticket);
}

void WorldLock::HandOn() {
    holder_ = nullptr;
    for (;;) {
        if (queue_.empty() && Clock::IsVirtual()) WakeEarliestSleeper();
        if (queue_.empty()) return;
        LockTicket* next = queue_.front();
        queue_.pop_front();
        if (std::exchange(next->passing, false) && !WakesAtItsTurn(*next)) {
            next->parked = true;
            parked_.push_back(next);
            continue;
        }
        holder_ = next;
        if (next != lastHolder_) handOvers_++;
        lastHolder_ = next;
        next->turn.notify_one();
        return;
    }
}

/// Whether a dozing ticket's turn would end its wait: only its time can, which on the virtual clock stands still
/// while any thread is queued.
bool WorldLock::WakesAtItsTurn(const LockTicket& ticket) const {
    return ticket.wakeAtNanos && Clock::SteadyNanos() >= *ticket.wakeAtNanos;
}

void WorldLock::WakeEarliestSleeper() {
    LockTicket* earliest = nullptr;
    for (LockTicket* ticket : parked_) {
        if (ticket->wakeAtNanos && (earliest == nullptr || ticket->wakeAtNanos < earliest->wakeAtNanos)) {
            earliest = ticket;
        }
    }
    if (earliest == nullptr) {
        std::fputs("Deadlock: every thread waits for another.\n", stderr);
        std::abort();
    }
    const std::chrono::nanoseconds remaining(*earliest->wakeAtNanos - Clock::SteadyNanos());
    if (remaining.count() > 0) Clock::Advance(std::chrono::ceil<std::chrono::milliseconds>(remaining).count());
    Unpark(*earliest);
}

}  // namespace quorvel
