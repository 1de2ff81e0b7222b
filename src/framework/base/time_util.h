// The framework's time source, its calendar conversions and the texts of durations.
#pragma once

#include <optional>

#include "framework/base/calendar.h"
#include "framework/base/jtime_zone.h"
#include "framework/base/time_elements.h"

/// Times and durations are milliseconds, and negative ones count as 0.
namespace quorvel::TimeUtil {

/// The zone of the calendar conversions; the device's while none is set.
JTimeZone TimeZone();
void SetTimeZone(std::optional<JTimeZone> zone);

/// What the developer's time skip has added to the running clock.
int64_t TimeOffset();
void SetTimeOffset(int64_t offset);

/// The running clock plus `TimeOffset()`.
int64_t GetTimeMillis();
/// A stopwatch that starts with the first call.
float GetTimeMillisF();

TimeElements GetTimeElements(int64_t time);
Calendar GetCalendar();
Calendar GetCalendar(int64_t time);
/// `month` counts from 1; a value that is out of range carries over.
int64_t GetCalendarTime(int year, int month, int day, int hour, int minute, int second, int ms);

/// The largest unit and the one below it in words, or with `digital` "1d 01:01:01" and "01:02:03".
String GetTimeText(int64_t time, bool digital = false);
/// "1:02:03", "2:05" or "05"; `hour` and `minute` keep those parts even when they are 0.
String GetTimeDigital(int64_t time, bool hour, bool minute);
/// At most `unitMax` units in words, the last one rounded up. With `fig` the units after the first are shown even when
/// they are 0, filled to two places with `fill`.
String GetTimeTextUnit(int64_t time, bool useDay, int unitMax, bool fig, char16_t fill);

}  // namespace quorvel::TimeUtil
