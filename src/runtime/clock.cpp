#include "runtime/clock.h"

#include <atomic>
#include <chrono>

#include "runtime/errors.h"

namespace quorvel {
namespace {

constexpr int64_t NANOS_PER_MILLI = 1'000'000;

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
    return isVirtual ? virtualNow.load() : ReadNanos<std::chrono::system_clock>() / NANOS_PER_MILLI;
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
