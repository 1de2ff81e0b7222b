// ClockTime: the running clock, which is set from the server's time and resists changes of the device clock.
#pragma once

#include <cstdint>

namespace quorvel::ClockTime {

/// Sets the clock to `time` (epoch milliseconds). Unless the device keeps it, a thread advances it every `precision` ms
/// by the time that passed, but by one second at most and never backwards.
void SetTime(int64_t time, int precision);

/// The system time until the clock is set.
int64_t GetTime();

/// Fetches the server's time again in the background, until it answers. Does nothing unless the clock is set.
void UpdateServerTime();

/// Stops the clock's thread.
void Destroy();

}  // namespace quorvel::ClockTime
