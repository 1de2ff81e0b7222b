/*
 * Turns civil dates into normalised fields by passing them through a JCalendar. Set fills a
 * JCalendar, which carries out-of-range values over, and then rebuilds the whole object from it,
 * so the weekday always follows the date.
 */
#include "framework/base/calendar.h"

#include "framework/base/jcalendar.h"
#include "framework/base/time_util.h"

namespace quorvel {
namespace {

constexpr int DAYS_PER_WEEK = 7;

}  // namespace

Calendar::Calendar(int year, int month, int day, int hour, int minute, int second, int milisecond) {
    Set(year, month, day, hour, minute, second, milisecond);
}

Calendar::Calendar(const JCalendar& cal)
    : year_(static_cast<int16_t>(cal.Get(JCalendar::YEAR))),
      month_(static_cast<int8_t>(cal.Get(JCalendar::MONTH) + 1)),
      day_(static_cast<int8_t>(cal.Get(JCalendar::DATE))),
      hour_(static_cast<int8_t>(cal.Get(JCalendar::HOUR_OF_DAY))),
      minute_(static_cast<int8_t>(cal.Get(JCalendar::MINUTE))),
      second_(static_cast<int8_t>(cal.Get(JCalendar::SECOND))),
      milisecond_(static_cast<int16_t>(cal.Get(JCalendar::MILLISECOND))),
      deyOfWeek_(static_cast<int8_t>(cal.Get(JCalendar::DAY_OF_WEEK) - JCalendar::SUNDAY)) {}

void Calendar::Set(int year, int month, int day, int hour, int minute, int second, int milisecond) {
    JCalendar cal = JCalendar::GetInstance();
    // JCalendar counts months from 0, so 1 is taken off here and added again when the fields are
    // read back.
    cal.Set(year, month - 1, day, hour, minute, second);
    cal.Set(JCalendar::MILLISECOND, milisecond);
    *this = Calendar(cal);
}

int64_t Calendar::GetTime() const {
    return TimeUtil::GetCalendarTime(year_, month_, day_, hour_, minute_, second_, milisecond_);
}

void Calendar::SetDeyOfWeek(int value) {
    // From Wednesday (3) the 10th to Monday (1): (1 - 3 + 7) % 7 = 5, so the day becomes 15.
    SetDay(day_ + (value - deyOfWeek_ + DAYS_PER_WEEK) % DAYS_PER_WEEK);
}

}  // namespace quorvel
