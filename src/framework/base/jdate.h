// An instant in time, and its fields in the Gregorian calendar.
#pragma once

#include <cstdint>

namespace quorvel {

inline constexpr int64_t MILLIS_PER_SECOND = 1000;
inline constexpr int64_t MILLIS_PER_MINUTE = 60 * MILLIS_PER_SECOND;
inline constexpr int64_t MILLIS_PER_HOUR = 60 * MILLIS_PER_MINUTE;
inline constexpr int64_t MILLIS_PER_DAY = 24 * MILLIS_PER_HOUR;

/// A date of the years 1 to 9999 and a time of day, in no particular zone. Any other date is an
/// ArgumentOutOfRangeException.
struct DateTime {
    int year = 1;
    int month = 1;  ///< 1 is January.
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;

    /// To and from milliseconds since 1970-01-01 00:00.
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
    explicit JDate(const DateTime& utc) { SetTime(utc); }

    /// Milliseconds since `UNIX_TIME` in UTC.
    int64_t GetTime() const { return date_; }
    void SetTime(int64_t time);

    DateTime GetDateTime() const { return DateTime::FromMillis(date_); }
    void SetTime(const DateTime& utc) { SetTime(utc.ToMillis()); }

    JDate Clone() const { return *this; }
    bool operator==(const JDate&) const = default;

private:
    int64_t date_ = 0;
};

}  // namespace quorvel
