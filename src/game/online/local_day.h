// Days as the device's calendar counts them.
#pragma once

#include "framework/base/jcalendar.h"

namespace game {

inline constexpr int64_t DAY_MILLIS = 86'400'000;

/// The start of the day in which `time` lies.
inline int64_t GetLocalMidnight(int64_t time) {
    JCalendar calendar;
    calendar.SetTimeInMillis(time);
    for (const int field : {JCalendar::HOUR_OF_DAY, JCalendar::MINUTE, JCalendar::SECOND, JCalendar::MILLISECOND}) {
        calendar.Set(field, 0);
    }
    return calendar.GetTimeInMillis();
}

}  // namespace game
