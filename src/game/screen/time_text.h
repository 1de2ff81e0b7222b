// Durations as texts, and timestamps as dates. Both are in milliseconds unless it says otherwise.
#pragma once

#include <array>

#include "runtime/runtime.h"

namespace game::app {

// The fields of `GetCalendar`.
inline constexpr int CAL_YEAR = 0;
inline constexpr int CAL_MONTH = 1;  ///< 1 to 12.
inline constexpr int CAL_DAY = 2;
inline constexpr int CAL_WEEKDAY = 3;  ///< 0 is Sunday.
inline constexpr int CAL_HOUR = 4;
inline constexpr int CAL_MINUTE = 5;
inline constexpr int CAL_SECOND = 6;
inline constexpr int CAL_MILLISECOND = 7;
inline constexpr int CAL_END = 8;

// The fields of `GetTimeElements`.
inline constexpr int TIMEELEM_MILLISECOND = 0;
inline constexpr int TIMEELEM_SECOND = 1;
inline constexpr int TIMEELEM_MINUTE = 2;
inline constexpr int TIMEELEM_HOUR = 3;
inline constexpr int TIMEELEM_DAY = 4;
inline constexpr int TIMEELEM_END = 5;

/// Up to `unitMax` units, the last rounded up. With `fig`, every unit after the first shows, as two figures.
String GetTimeTextUnit(int64_t time, bool useDay, int unitMax, bool fig, char16_t fill);
/// The two largest units, or a clock such as "2d 03:04:05".
String GetTimeText(int64_t time, bool digital = false);
/// A race time such as "1:23.45". -1 is no time yet, and the largest int a retirement.
String GetTimeString(int time);
/// Returned by value in place of the shared `getTimeElements_result`.
std::array<int, TIMEELEM_END> GetTimeElements(int64_t time);

// Dates are in the zone in which the game was first started, so that days do not move when the player travels.
// `currentTimeZone` changes nothing: every date is read in that zone. Where no array is given, a new one is returned
// in place of the shared `getCalendar_result`, so that a second call never overwrites the first one's fields.
Array<int> GetCalendar(int64_t time, bool currentTimeZone = false);
/// Today's, by the game's clock, written into `inAry` and returned; a new array when it is null.
Array<int> GetCalendar(Array<int> inAry, bool currentTimeZone);
/// The fields of `time`, written into `inAry` and returned; a new array when it is null.
Array<int> GetCalendar(Array<int> inAry, int64_t time, bool currentTimeZone);
/// Today's, by the game's clock, in a new array: `GetCalendar(null, false)`.
Array<int> GetCalendar();
int64_t GetCalendarTime(int year, int month, int day, int hour, int minute, int second, int ms,
                        bool currentTimeZone = false);

/// Turns two day codes, MMDD for every year or YYYYMMDD for once, into the period's first and last millisecond.
/// A `startDay` of -1 gives -1 for both.
void GetTimePeriod(int startDay, int lastDay, int64_t& startDate, int64_t& lastDate);
bool IsEveryYear(int startDay, int lastDay);

/// Whether a time of day, in seconds, lies between 21:00 and 5:00.
bool CheckNightTime(int time);
/// The same for the game's own time of day.
bool CheckNightTime();
/// From `start` up to, but without, `end`; across midnight when `end` is the smaller.
constexpr bool CheckTimeZone(int time, int start, int end) {
    return end < start ? time >= start || time < end : start <= time && time < end;
}

/// At 20 frames a second.
constexpr int FrameToMilliSecond(int frame) {
    return frame * 1000 / 20;
}

/// In the game's own calendar of 12 months of 4 weeks.
constexpr int DateToDays(int year, int month, int week) {
    return ((year * 12 + month) * 4 + week) * 7;
}
/// In seconds; `day` moves on by whole weeks of 604,800 seconds.
constexpr int DateToTime(int year, int month, int day, int time) {
    return year * 29'030'400 + month * 2'419'200 + day * 604'800 + time;
}

}  // namespace game::app
