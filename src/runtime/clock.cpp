#include "runtime/clock.h"

#include <algorithm>
#include <atomic>
#include <chrono>

#include "runtime/errors.h"

namespace quorvel {
namespace {

constexpr int64_t NANOS_PER_MILLI = 1'000'000;

/// The calendar reaches from the year 1 to 9999 and refuses any other date, and the game counts on from now by years
/// at most. A clock outside these instants (one set to the end of time) is taken as at the nearer, so that turning it
/// into a date cannot fail: 0002-01-01 (a year inside, for any zone's offset) and 9000-01-01, UTC. Times before 1970
/// stay negative.
constexpr int64_t EARLIEST_MILLIS = -62'104'060'800'000;
constexpr int64_t LATEST_MILLIS = 221'845'392'000'000;

std::atomic<bool> isVirtual = false;
std::atomic<int64_t> virtualNow = 0;
std::atomic<int64_t> virtualSteady = 0;
std::atomic<int64_t> runSeed = 0;

template <class SystemClock>
int64_t ReadNanos() {
    return std::chrono::nanoseconds(SystemClock::now().time_since_epoch()).count();
}

}  // namespace

int64_t Clock::NowMillis() {
    const int64_t now = isVirtual ? virtualNow.load() : ReadNanos<std::chrono::system_clock>() / NANOS_PER_MILLI;
    return std::clamp(now, EARLIEST_MILLIS, LATEST_MILLIS);
}

int64_t Clock::SteadyNanos() {
    return isVirtual ? virtualSteady * NANOS_PER_MILLI : ReadNanos<std::chrono::steady_clock>();
}

int64_t Clock::SteadyMillis() {
    return SteadyNanos() / NANOS_PER_MILLI;
}

void Clock::UseVirtual(int64_t nowMillis, int64_t seed) {
    virtualNow = nowMillis;
    virtualSteady = 0;
    runSeed = seed;
    isVirtual = true;
}

void Clock::UseReal() {
    isVirtual = false;
}

bool Clock::IsVirtual() {
    return isVirtual;
}

void Clock::Advance(int64_t millis) {
    if (!isVirtual) throw InvalidOperationException("Only the virtual clock can be moved.");
    virtualNow += millis;
    if (millis > 0) virtualSteady += millis;
}

void Clock::SetSeed(int64_t seed) {
    runSeed = seed;
}

int64_t ClockSeed() {
    return Clock::NowMillis() ^ runSeed;
}

}  // namespace quorvel
