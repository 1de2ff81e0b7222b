// An instant seen in a time zone: its calendar fields, lenient arithmetic on them, and a text formatter.
#pragma once

#include <optional>

#include "framework/base/jdate.h"
#include "framework/base/jtime_zone.h"

namespace quorvel {

/// Without a zone every access to a field throws NullReferenceException. The date that `SetTime` is given is shared:
/// moving the calendar moves that date, and the other way round. A copy of a calendar has a date of its own.
class JCalendar {
public:
    // Fields.
    static constexpr int YEAR = 1;
    static constexpr int MONTH = 2;
    static constexpr int DATE = 5;
    static constexpr int DAY_OF_MONTH = DATE;
    static constexpr int DAY_OF_YEAR = 6;
    static constexpr int DAY_OF_WEEK = 7;
    static constexpr int AM_PM = 9;
    static constexpr int HOUR = 10;
    static constexpr int HOUR_OF_DAY = 11;
    static constexpr int MINUTE = 12;
    static constexpr int SECOND = 13;
    static constexpr int MILLISECOND = 14;

    // Values of DAY_OF_WEEK.
    static constexpr int SUNDAY = 1;
    static constexpr int MONDAY = 2;
    static constexpr int TUESDAY = 3;
    static constexpr int WEDNESDAY = 4;
    static constexpr int THURSDAY = 5;
    static constexpr int FRIDAY = 6;
    static constexpr int SATURDAY = 7;

    // Values of MONTH.
    static constexpr int JANUARY = 0;
    static constexpr int FEBRUARY = 1;
    static constexpr int MARCH = 2;
    static constexpr int APRIL = 3;
    static constexpr int MAY = 4;
    static constexpr int JUNE = 5;
    static constexpr int JULY = 6;
    static constexpr int AUGUST = 7;
    static constexpr int SEPTEMBER = 8;
    static constexpr int OCTOBER = 9;
    static constexpr int NOVEMBER = 10;
    static constexpr int DECEMBER = 11;

    // Values of AM_PM.
    static constexpr int AM = 0;
    static constexpr int PM = 1;

    /// Now, in the device's zone or the given one.
    JCalendar() : JCalendar(JTimeZone::GetDefault()) {}
    explicit JCalendar(std::optional<JTimeZone> zone) : timezone_(std::move(zone)) {}
    JCalendar(const JCalendar& other) : date_(Make<JDate>(*other.date_)), timezone_(other.timezone_) {}
    JCalendar& operator=(const JCalendar& other) {
        date_ = Make<JDate>(*other.date_);
        timezone_ = other.timezone_;
        return *this;
    }
    JCalendar(JCalendar&&) = default;
    JCalendar& operator=(JCalendar&&) = default;
    static JCalendar GetInstance() { return {}; }
    static JCalendar GetInstance(std::optional<JTimeZone> zone) { return JCalendar(std::move(zone)); }

    /// A number that is no field is a NotSupportedException.
    int Get(int field) const;

    /// Moves the date by the difference to the field's present value, so a value out of range carries over: day 32 of
    /// January is 1 February. A failure leaves the date as it was.
    void Set(int field, int value);
    /// Sets field by field in this order; `month` counts from 0.
    void Set(int year, int month, int date);
    void Set(int year, int month, int date, int hourOfDay, int minute);
    void Set(int year, int month, int date, int hourOfDay, int minute, int second);
    void Add(int field, int value) { Set(field, Get(field) + value); }
    /// Moves to the first instant of the year 1 that exists both here and in UTC.
    void Clear();

    /// A copy of the date.
    JDate GetTime() const { return date_->Clone(); }
    void SetTime(Ref<JDate> date) { date_ = std::move(date); }
    int64_t GetTimeInMillis() const { return date_->GetTime(); }
    void SetTimeInMillis(int64_t millis) { date_->SetTime(millis); }

    /// A new zone of the same id, whose offset the device is asked for again.
    JTimeZone GetTimeZone() const { return Zone().Clone(); }
    void SetTimeZone(std::optional<JTimeZone> value) { timezone_ = std::move(value); }

    /// These compare instants, whatever the zones.
    bool After(const JCalendar& when) const { return when.Before(*this); }
    bool Before(const JCalendar& when) const { return GetTimeInMillis() < when.GetTimeInMillis(); }
    bool Equals(const JCalendar& other) const { return GetTimeInMillis() == other.GetTimeInMillis(); }

    /// Replaces the tags [YYYY] [YY] [MM] [M] [DD] [D], [HH] [H] (24 hours), [hh] [h] [ap] (12 hours), [mm] [m] [ss]
    /// [s] [ms], [w] [we] [wj] (weekday in English and Japanese), [tz] [tzs] [tzd] (zone id) and [date] (milliseconds).
    String GetString(const String& format) const;

private:
    const JTimeZone& Zone() const;
    int64_t LocalMillis() const;

    Ref<JDate> date_ = Make<JDate>();
    std::optional<JTimeZone> timezone_;
};

}  // namespace quorvel
