/*
 * Converts between a count of milliseconds and calendar fields, and keeps each instant that a
 * `JDate` is given within the supported years. `DateTime` does the calendar work without regard to
 * zones. `JDate` stores UTC milliseconds, and its `SetTime` for a date-time first takes off the
 * device's offset unless the kind is UTC, then passes through the range check of the other
 * `SetTime`.
 */
#include "framework/base/jdate.h"

#include <algorithm>
#include <chrono>
#include <optional>

#include "framework/base/jtime_zone.h"
#include "host/region.h"
#include "runtime/clock.h"
#include "runtime/errors.h"

namespace quorvel {
namespace {

namespace chrono = std::chrono;

constexpr int FIRST_YEAR = 1;
constexpr int LAST_YEAR = 9999;
constexpr int MONTHS_PER_YEAR = 12;

constexpr chrono::sys_days DayOf(int year, int month, int day) {
    return chrono::year(year) / month / day;
}

constexpr int64_t MillisOf(chrono::sys_days day) {
    return day.time_since_epoch().count() * MILLIS_PER_DAY;
}

constexpr int64_t FIRST_MILLIS = MillisOf(DayOf(FIRST_YEAR, 1, 1));
// Exclusive: the last millisecond of the year 9999 is still accepted.
constexpr int64_t END_MILLIS = MillisOf(DayOf(LAST_YEAR + 1, 1, 1));

void RequireInRange(bool inRange) {
    if (!inRange) throw ArgumentOutOfRangeException("The date lies outside the years 1 to 9999.");
}

int DaysInMonth(int year, int month) {
    return static_cast<int>(static_cast<unsigned>((chrono::year(year) / month / chrono::last).day()));
}

/// The device's own zone at a wall-clock time, with its summer time: unlike a JTimeZone, the device's conversion of a
/// local date-time applies it.
int64_t DeviceOffsetAt(int64_t localMillis) {
    const JTimeZone device = JTimeZone::GetDefault();
    // Rounds down before 1970 too: -1 ms gives (-1 - 999) / 1000 = -1, where plain division would
    // give 0.
    const int64_t localSeconds =
        localMillis >= 0 ? localMillis / MILLIS_PER_SECOND : (localMillis - MILLIS_PER_SECOND + 1) / MILLIS_PER_SECOND;
    const std::optional<int> offset = host::region::LocalOffsetSeconds(device.GetID().Utf8(), localSeconds);
    // Without an answer from the host, the zone's own offset serves.
    return offset ? *offset * MILLIS_PER_SECOND : device.UtcOffset();
}

}  // namespace

DateTime DateTime::FromMillis(int64_t millis) {
    RequireInRange(FIRST_MILLIS <= millis && millis < END_MILLIS);

    const chrono::sys_time<chrono::milliseconds> instant{chrono::milliseconds(millis)};
    // `floor` rounds towards the past, so the time of day is never negative: -1 ms is 1969-12-31
    // 23:59:59.999.
    const chrono::sys_days midnight = chrono::floor<chrono::days>(instant);
    const chrono::year_month_day date(midnight);
    const chrono::hh_mm_ss time(instant - midnight);
    return {
        .year = static_cast<int>(date.year()),
        .month = static_cast<int>(static_cast<unsigned>(date.month())),
        .day = static_cast<int>(static_cast<unsigned>(date.day())),
        .hour = static_cast<int>(time.hours().count()),
        .minute = static_cast<int>(time.minutes().count()),
        .second = static_cast<int>(time.seconds().count()),
        .millisecond = static_cast<int>(time.subseconds().count()),
    };
}

int64_t DateTime::ToMillis() const {
    // The year is checked first and the month before the day, since `DaysInMonth` needs both to be
    // valid. The time of day is added unchecked, so hour 24 gives the next midnight.
    RequireInRange(FIRST_YEAR <= year && year <= LAST_YEAR);
    RequireInRange(1 <= month && month <= MONTHS_PER_YEAR && 1 <= day && day <= DaysInMonth(year, month));
    return MillisOf(DayOf(year, month, day)) + hour * MILLIS_PER_HOUR + minute * MILLIS_PER_MINUTE +
           second * MILLIS_PER_SECOND + millisecond;
}

int DateTime::DayOfWeek() const {
    return static_cast<int>(chrono::weekday(DayOf(year, month, day)).c_encoding());
}

int DateTime::DayOfYear() const {
    return static_cast<int>((DayOf(year, month, day) - DayOf(year, 1, 1)).count()) + 1;
}

DateTime DateTime::AddMonths(int64_t months) const {
    // Counts months from year 0 with January as 0. 31 January 2023 plus one month is 24277, which
    // splits into year 2023 and remainder 1, February, and the day drops to 28. A negative target
    // fails the year check before its remainder is used.
    const int64_t target = int64_t{year} * MONTHS_PER_YEAR + (month - 1) + months;
    const int64_t targetYear = target / MONTHS_PER_YEAR;
    RequireInRange(FIRST_YEAR <= targetYear && targetYear <= LAST_YEAR);

    DateTime moved = *this;
    moved.year = static_cast<int>(targetYear);
    moved.month = static_cast<int>(target % MONTHS_PER_YEAR) + 1;
    moved.day = std::min(day, DaysInMonth(moved.year, moved.month));
    return moved;
}

JDate::JDate() : date_(Clock::NowMillis()) {}

DateTime JDate::GetDateTime() const {
    DateTime utc = DateTime::FromMillis(date_);
    // `FromMillis` leaves the kind unspecified; without this mark, `SetTime` would shift the value
    // by the device's offset.
    utc.kind = DateTimeKind::Utc;
    return utc;
}

void JDate::SetTime(const DateTime& dateTime) {
    const int64_t local = dateTime.ToMillis();
    SetTime(dateTime.kind == DateTimeKind::Utc ? local : local - DeviceOffsetAt(local));
}

void JDate::SetTime(int64_t time) {
    // Checked before storing, so a failure keeps the old instant.
    RequireInRange(FIRST_MILLIS <= time && time < END_MILLIS);
    date_ = time;
}

}  // namespace quorvel
