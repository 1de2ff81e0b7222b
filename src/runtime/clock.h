// The one source of time: the system's, or a virtual one that makes scripted runs fast and repeatable.
#pragma once

#include <cstdint>

namespace quorvel {

/// The readers are safe on any thread, with or without the world lock.
namespace Clock {

/// Milliseconds since 1970-01-01 00:00:00 UTC, from then to 9000-01-01: a clock outside is taken as at the nearer.
int64_t NowMillis();

/// Time since an arbitrary start, which never runs back. Sleeps and time-outs count by it.
int64_t SteadyNanos();
int64_t SteadyMillis();

/// From here on time starts at `nowMillis` and moves only when every thread waits, to the earliest wake-up.
/// Switch only while no worker runs.
void UseVirtual(int64_t nowMillis, int64_t seed = 0);
void UseReal();
bool IsVirtual();

/// Lets virtual time pass at once, as if the machine had been suspended. A negative amount sets only the date back.
void Advance(int64_t millis);

/// Makes `ClockSeed` differ between runs that start at the same time.
void SetSeed(int64_t seed);

}  // namespace Clock

/// Every seed that is taken from the time: the time XOR the run's seed.
int64_t ClockSeed();

}  // namespace quorvel
