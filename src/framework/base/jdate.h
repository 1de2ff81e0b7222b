// An instant in time, and its fields in the Gregorian calendar.
#pragma once

#include <cstdint>

namespace quorvel {

inline constexpr int64_t MILLIS_PER_SECOND = 1000;
inline constexpr int64_t MILLIS_PER_MINUTE = 60 * MILLIS_PER_SECOND;
inline constexpr int64_t MILLIS_PER_HOUR = 60 * MILLIS_PER_MINUTE;
inline constexpr int64_t MILLIS_PER_DAY = 24 * MILLIS_PER_HOUR;

/// Whether a date-time is in UTC, in the device's own zone, or not said (which counts as the device's zone).
enum class DateTimeKind { Unspecified, Utc, Local };

/// A date of the years 1 to 9999 and a time of day, in the zone that its kind says. Any other date is an
/// ArgumentOutOfRangeException.
struct DateTime {
    int year = 1;
    int month = 1;  ///< 1 is January.
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;
    DateTimeKind kind = DateTimeKind::Unspecified;

    /// To and from milliseconds since 1970-01-01 00:00 of the same zone; the kind plays no part.
    static DateTime FromMillis(int64_t millis);
    int64_t ToMillis() const;

    /// 0 is Sunday.
    int DayOfWeek() const;
    /// 1 is the first of January.
    int DayOfYear() const;
    /// A day that the target month lacks becomes its last day.
    DateTime AddMonths(int64_t months) const;

    constexpr bool operator==(const DateTime&) const = default;
};

/// An instant of the years 1 to 9999, as a plain value.
class JDate {
public:
    static constexpr DateTime UNIX_TIME = {1970, 1, 1};

    /// Now.
    JDate();
    explicit JDate(int64_t date) { SetTime(date); }
    explicit JDate(const DateTime& dateTime) { SetTime(dateTime); }

    /// Milliseconds since `UNIX_TIME` in UTC.
    int64_t GetTime() const { return date_; }
    void SetTime(int64_t time);

    /// The stored instant as a UTC date-time.
    DateTime GetDateTime() const;
    /// A date-time that is not marked UTC is taken in the device's own zone.
    void SetTime(const DateTime& dateTime);

    JDate Clone() const { return *this; }
    bool operator==(const JDate&) const = default;

private:
    /// Whole milliseconds since `UNIX_TIME`: the one clock, which alone says what now is, counts milliseconds, and
    /// every reading cuts to them, so a finer unit would never hold more.
    int64_t date_ = 0;
};

}  // namespace quorvel
