// The time source and the calendar conversions.
#include "framework/base/time_util.h"

#include <algorithm>

#include "framework/base/clock_time.h"
#include "framework/base/jcalendar.h"
#include "runtime/clock.h"

namespace quorvel::TimeUtil {
namespace {

constexpr double NANOS_PER_MILLI = 1e6;

// Empty until a zone is set or first asked for. The default is then kept, so a change of the
// device's zone shows only after SetTimeZone is given an empty value.
std::optional<JTimeZone> timeZone;
int64_t timeOffset = 0;

JCalendar CalendarAt(int64_t time) {
    JCalendar calendar(TimeZone());
    calendar.SetTimeInMillis(time);
    return calendar;
}

}  // namespace

JTimeZone TimeZone() {
    if (!timeZone) timeZone = JTimeZone::GetDefault();
    return *timeZone;
}

void SetTimeZone(std::optional<JTimeZone> zone) {
    timeZone = std::move(zone);
}

int64_t TimeOffset() {
    return timeOffset;
}

void SetTimeOffset(int64_t offset) {
    timeOffset = offset;
}

int64_t GetTimeMillis() {
    return ClockTime::GetTime() + timeOffset;
}

float GetTimeMillisF() {
    // The stopwatch: when it started on the steady clock, which the first call sets.
    static const int64_t stopwatch_ = Clock::SteadyNanos();
    // The difference is taken in whole nanoseconds and narrowed last. Beyond 16,777,216 ms, about
    // 4.7 hours, a float can no longer tell every millisecond apart.
    return static_cast<float>(static_cast<double>(Clock::SteadyNanos() - stopwatch_) / NANOS_PER_MILLI);
}

TimeElements GetTimeElements(int64_t time) {
    return TimeElements(std::max<int64_t>(time, 0));
}

Calendar GetCalendar() {
    return GetCalendar(GetTimeMillis());
}

Calendar GetCalendar(int64_t time) {
    return Calendar(CalendarAt(std::max<int64_t>(time, 0)));
}

int64_t GetCalendarTime(int year, int month, int day, int hour, int minute, int second, int ms) {
    JCalendar calendar = CalendarAt(GetTimeMillis());
    // The calendar starts at the current time, but each field from the year to the millisecond is
    // replaced. JCalendar counts months from 0, hence the subtraction; the milliseconds are left
    // to the next call.
    calendar.Set(year, month - 1, day, hour, minute, second);
    calendar.Set(JCalendar::MILLISECOND, ms);
    return calendar.GetTimeInMillis();
}

}  // namespace quorvel::TimeUtil
