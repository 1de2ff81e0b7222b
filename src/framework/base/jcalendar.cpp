/*
 * Works on local time: the stored UTC instant plus the zone's base offset, which leaves summer
 * time out. `Get` and `GetString` split that local time into fields, while `Set` has `Move` shift
 * it by the distance from the field's present value, then takes the offset off again and stores
 * the result in the date. All of this needs a zone.
 */
#include "framework/base/jcalendar.h"

#include <algorithm>
#include <array>

namespace quorvel {
namespace {

constexpr int MONTHS_PER_YEAR = 12;
constexpr int HOURS_PER_HALF_DAY = 12;
constexpr int YEARS_PER_CENTURY = 100;

constexpr std::array ENGLISH_WEEKDAYS = {"Sun.", "Mon.", "Tue.", "Wed.", "Thu.", "Fri.", "Sat."};
constexpr std::array JAPANESE_WEEKDAYS = {"日", "月", "火", "水", "木", "金", "土"};

// Being `[[noreturn]]`, it can end a switch that must give a value.
[[noreturn]] void ThrowUnsupportedField(int field) {
    throw NotSupportedException(Concat("Not a calendar field: ", field));
}

/// A local time moved by `amount` units of a field.
int64_t Move(int64_t local, int field, int64_t amount) {
    switch (field) {
        case JCalendar::YEAR:
            // 29 February 2024 moved by one year becomes 28 February 2025, as `AddMonths` shortens
            // the day.
            return DateTime::FromMillis(local).AddMonths(amount * MONTHS_PER_YEAR).ToMillis();
        case JCalendar::MONTH:
            return DateTime::FromMillis(local).AddMonths(amount).ToMillis();
        // One unit is a day for all three. Setting SUNDAY on a Wednesday moves 1 - 4 = -3 days, to
        // the Sunday before.
        case JCalendar::DATE:
        case JCalendar::DAY_OF_YEAR:
        case JCalendar::DAY_OF_WEEK:
            return local + amount * MILLIS_PER_DAY;
        case JCalendar::AM_PM:
            return local + amount * HOURS_PER_HALF_DAY * MILLIS_PER_HOUR;
        case JCalendar::HOUR:
        case JCalendar::HOUR_OF_DAY:
            return local + amount * MILLIS_PER_HOUR;
        case JCalendar::MINUTE:
            return local + amount * MILLIS_PER_MINUTE;
        case JCalendar::SECOND:
            return local + amount * MILLIS_PER_SECOND;
        case JCalendar::MILLISECOND:
            return local + amount;
        default:
            ThrowUnsupportedField(field);
    }
}

String Digits(int value, int places = 1) {
    const std::string digits = std::to_string(value);
    // The cast keeps the subtraction signed, so a number longer than `places` gets no zeros: 7 in
    // two places gives "07", 123 stays whole.
    return std::string(std::max(places - static_cast<int>(digits.size()), 0), '0') + digits;
}

}  // namespace

int JCalendar::Get(int field) const {
    const DateTime local = DateTime::FromMillis(LocalMillis());
    switch (field) {
        case YEAR:
            return local.year;
        case MONTH:
            return local.month - 1;
        case DATE:
            return local.day;
        case DAY_OF_YEAR:
            return local.DayOfYear();
        case DAY_OF_WEEK:
            return SUNDAY + local.DayOfWeek();
        case AM_PM:
            return local.hour < HOURS_PER_HALF_DAY ? AM : PM;
        case HOUR:
            // Noon and midnight both read 0, not 12.
            return local.hour % HOURS_PER_HALF_DAY;
        case HOUR_OF_DAY:
            return local.hour;
        case MINUTE:
            return local.minute;
        case SECOND:
            return local.second;
        case MILLISECOND:
            return local.millisecond;
        default:
            ThrowUnsupportedField(field);
    }
}

void JCalendar::Set(int field, int value) {
    // `Get` rejects an unknown field before anything moves. At 14:00 HOUR reads 2, so setting 5
    // adds three hours and gives 17:00, in the same half of the day.
    const int64_t difference = int64_t{value} - Get(field);
    // Going through JDate checks that the local time is in range, as well as the one in UTC.
    const JDate local(Move(LocalMillis(), field, difference));
    date_->SetTime(local.GetTime() - Zone().GetTimeZoneInfo().GetBaseUtcOffset());
}

void JCalendar::Set(int year, int month, int date) {
    // The day comes last because the month step may shorten it: from 31 January, asking for 15
    // February passes through the month's last day. Each step is stored by itself, so a later
    // failure keeps the earlier ones.
    Set(YEAR, year);
    Set(MONTH, month);
    Set(DATE, date);
}

void JCalendar::Set(int year, int month, int date, int hourOfDay, int minute) {
    Set(year, month, date);
    Set(HOUR_OF_DAY, hourOfDay);
    Set(MINUTE, minute);
}

void JCalendar::Set(int year, int month, int date, int hourOfDay, int minute, int second) {
    Set(year, month, date, hourOfDay, minute);
    Set(SECOND, second);
}

void JCalendar::Clear() {
    // At an offset of -5 hours the local year 1 starts at 05:00 UTC, so five hours are added. At
    // +9 it would start before UTC's year 1, so midnight UTC is taken, which is 09:00 local.
    date_->SetTime(DateTime().ToMillis() + std::max<int64_t>(-Zone().GetTimeZoneInfo().GetBaseUtcOffset(), 0));
}

String JCalendar::GetString(const String& format) const {
    // Comes before the null test, so a missing zone throws even for a null format.
    const DateTime local = DateTime::FromMillis(LocalMillis());
    if (format.IsNull()) return nullptr;

    const int hourOfHalfDay = local.hour % HOURS_PER_HALF_DAY;
    const std::pair<const char*, String> tags[] = {
        {"[YYYY]", Digits(local.year, 4)},
        {"[YY]", Digits(local.year % YEARS_PER_CENTURY, 2)},
        {"[MM]", Digits(local.month, 2)},
        {"[M]", Digits(local.month)},
        {"[DD]", Digits(local.day, 2)},
        {"[D]", Digits(local.day)},
        {"[HH]", Digits(local.hour, 2)},
        {"[H]", Digits(local.hour)},
        {"[hh]", Digits(hourOfHalfDay, 2)},
        {"[h]", Digits(hourOfHalfDay)},
        {"[ap]", local.hour < HOURS_PER_HALF_DAY ? "AM" : "PM"},
        {"[mm]", Digits(local.minute, 2)},
        {"[m]", Digits(local.minute)},
        {"[ss]", Digits(local.second, 2)},
        {"[s]", Digits(local.second)},
        {"[ms]", Digits(local.millisecond, 3)},
        {"[w]", At(ENGLISH_WEEKDAYS, local.DayOfWeek())},
        {"[wj]", At(JAPANESE_WEEKDAYS, local.DayOfWeek())},
        {"[we]", At(ENGLISH_WEEKDAYS, local.DayOfWeek())},
        {"[tz]", Zone().GetID()},
        {"[tzs]", Zone().GetID()},
        {"[tzd]", Zone().GetID()},
        {"[date]", String::Of(GetTimeInMillis())},
    };

    String text = format;
    for (const auto& [tag, value] : tags) {
        text = text.Replace(tag, value);
    }
    return text;
}

const JTimeZone& JCalendar::Zone() const {
    if (!timezone_) ThrowNullReference();
    return *timezone_;
}

int64_t JCalendar::LocalMillis() const {
    return date_->GetTime() + Zone().GetTimeZoneInfo().GetBaseUtcOffset();
}

}  // namespace quorvel
