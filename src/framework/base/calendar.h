// A civil date and time, split into its fields.
#pragma once

#include <cstdint>

namespace quorvel {

class JCalendar;

/// Months count from 1. A value that is out of range carries over: month 13 of 2024 is January 2025.
class Calendar {
public:
    Calendar() = default;
    Calendar(int year, int month, int day, int hour, int minute, int second, int milisecond);
    explicit Calendar(const JCalendar& cal);

    void Set(int year, int month, int day, int hour, int minute, int second, int milisecond);
    /// Milliseconds since 1970 UTC, taking the fields as a time in `TimeUtil::TimeZone()`.
    int64_t GetTime() const;

    int Year() const { return year_; }
    int Month() const { return month_; }
    int Day() const { return day_; }
    int Hour() const { return hour_; }
    int Minute() const { return minute_; }
    int Second() const { return second_; }
    int Milisecond() const { return milisecond_; }
    /// 0 is Sunday.
    int DeyOfWeek() const { return deyOfWeek_; }

    void SetYear(int value) { Set(value, month_, day_, hour_, minute_, second_, milisecond_); }
    void SetMonth(int value) { Set(year_, value, day_, hour_, minute_, second_, milisecond_); }
    void SetDay(int value) { Set(year_, month_, value, hour_, minute_, second_, milisecond_); }
    void SetHour(int value) { Set(year_, month_, day_, value, minute_, second_, milisecond_); }
    void SetMinute(int value) { Set(year_, month_, day_, hour_, value, second_, milisecond_); }
    void SetSecond(int value) { Set(year_, month_, day_, hour_, minute_, value, milisecond_); }
    void SetMilisecond(int value) { Set(year_, month_, day_, hour_, minute_, second_, value); }
    /// Moves forward by 0 to 6 days to that weekday.
    void SetDeyOfWeek(int value);

private:
    int16_t year_ = 0;
    int8_t month_ = 0;
    int8_t day_ = 0;
    int8_t hour_ = 0;
    int8_t minute_ = 0;
    int8_t second_ = 0;
    int16_t milisecond_ = 0;
    int8_t deyOfWeek_ = 0;
};

}  // namespace quorvel
