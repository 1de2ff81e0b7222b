#include "runtime/world_lock.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "runtime/clock.h"

namespace quorvel {

void WorldLock::Enqueue(LockTicket& ticket) {
    const std::lock_guard lock(mutex_);
    queue_.push_back(&ticket);
    if (holder_ == nullptr) HandOn();
}

void WorldLock::AwaitTurn(LockTicket& ticket) {
    std::unique_lock lock(mutex_);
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
    ticket.turn.wait(lock, [&] { return holder_ == &ticket; });
}

void WorldLock::Park(LockTicket& ticket, std::optional<int64_t> wakeAtNanos) {
    std::unique_lock lock(mutex_);
    ticket.parked = true;
    ticket.wakeAtNanos = wakeAtNanos;
    parked_.push_back(&ticket);
    HandOn();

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
    if (ticket.parked) Unpark(ticket);
}

void WorldLock::WakeAll() {
    const std::lock_guard lock(mutex_);
    while (!parked_.empty()) {
        Unpark(*parked_.front());
    }
}

void WorldLock::Unpark(LockTicket& ticket) {
    ticket.parked = false;
    std::erase(parked_, &ticket);
    queue_.push_back(&ticket);
}

void WorldLock::HandOn() {
    holder_ = nullptr;
    if (queue_.empty() && Clock::IsVirtual()) WakeEarliestSleeper();
    if (queue_.empty()) return;
    holder_ = queue_.front();
    queue_.pop_front();
    holder_->turn.notify_one();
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
