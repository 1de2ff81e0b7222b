#include "game/screen/time_text.h"

#include <algorithm>
#include <limits>
#include <span>
#include "framework/base/jcalendar.h"
#include "framework/base/jtime_zone.h"
#include "framework/base/string_util.h"
#include "framework/text/language.h"
#include "game/core/app_data.h"
#include "game/core/game_services.h"
#include "game/core/save_slots.h"

namespace game::app {
namespace {

constexpr int64_t SECOND = 1000;
constexpr int64_t MINUTE = 60 * SECOND;
constexpr int64_t HOUR = 60 * MINUTE;
constexpr int64_t DAY = 24 * HOUR;

struct TimeUnit {
    int64_t length;
    const char* text;
    const char* joinedText;  ///< After a larger unit.
};

/// The units of the duration texts, a constant in place of the static `GetTimeTextUnit_Mul` and
/// `GetTimeTextUnit_Unit` that were built on first use; `GetTimeTextUnit` leaves the day out without `useDay`, and
/// counts a duration into a local `UnitCounts`.
constexpr std::array<TimeUnit, 4> TIME_UNITS = {{
    {DAY, "<0>日", nullptr},
    {HOUR, "<0>時間", "と<0>時間"},
    {MINUTE, "<0>分", "と<0>分"},
    {SECOND, "<0>秒", "と<0>秒"},
}};

/// `units` without those that are longer than `time`; seconds always stay.
std::span<const TimeUnit> DropLeadingZeros(std::span<const TimeUnit> units, int64_t time) {
    while (units.size() > 1 && time < units.front().length) {
        units = units.subspan(1);
    }
    return units;
}

/// The count of each unit of a duration and the time that remained at it, in place of the static
/// `GetTimeTextUnit_Cal` and `GetTimeTextUnit_Times`.
struct UnitCounts {
    std::array<int64_t, TIME_UNITS.size()> count{};
    std::array<int64_t, TIME_UNITS.size()> remaining{};
};

/// Whole seconds of `time` counted in each unit, from the largest.
UnitCounts CountUnits(int64_t time, std::span<const TimeUnit> units) {
    UnitCounts counts;
    int64_t rest = time - time % SECOND;
    for (size_t i = 0; i < units.size(); i++) {
        counts.count[i] = rest / units[i].length;
        counts.remaining[i] = rest;
        rest %= units[i].length;
    }
    return counts;
}

/// Raises the last shown unit by one where a remainder is cut off below it, carrying into the unit above only.
void RaiseLastShownUnit(UnitCounts& counts, std::span<const TimeUnit> units, int unitMax) {
    const int size = std::ssize(units);
    for (;;) {
        int first = 0;
        while (first < size && counts.count[first] < 1) {
            first++;
        }
        const int last = first + unitMax - 1;
        if (first == size || unitMax < 1 || last >= size) return;
        const int64_t length = units[last].length;
        if (counts.count[last] * length >= counts.remaining[last]) return;
        counts.count[last]++;
        // What lay below the raised unit is rounded into it: left in, a carry would show it after the zero unit
        // (1 h 59 min 30 s in two units reading "2時間30秒").
        std::fill(counts.count.begin() + last + 1, counts.count.end(), 0);
        if (last > 0 && counts.count[last] * length >= units[last - 1].length) {
            counts.count[last - 1]++;
            counts.count[last] = 0;
            counts.remaining[last] = 0;
        }
    }
}

String TwoDigits(int64_t value, char16_t fill = u'0') {
    return StringUtil::FormatString(value, 2, fill);
}

String GetClockText(int64_t time) {
    const auto elements = GetTimeElements(time);
    const String clock = TwoDigits(elements[TIMEELEM_HOUR]) + ":" + TwoDigits(elements[TIMEELEM_MINUTE]) + ":" +
                         TwoDigits(elements[TIMEELEM_SECOND]);
    return time < DAY ? clock : Concat(time / DAY, "d ", clock);
}

JCalendar MakeCalendar(int64_t time) {
    JCalendar calendar = JCalendar::GetInstance(JTimeZone::GetTimeZone(SysSaveString(SYSSAVES_TIMEZONE)));
    calendar.SetTimeInMillis(time);
    return calendar;
}

// ---- Day codes

/// 0 for a day of every year.
int GetYear(int dayCode) {
    return dayCode / 10'000;
}

int64_t GetDayStart(int year, int dayCode) {
    return GetCalendarTime(year, dayCode % 10'000 / 100, dayCode % 100, 0, 0, 0, 0);
}

int64_t GetDayEnd(int year, int dayCode) {
    return GetDayStart(year, dayCode) + DAY - 1;
}

}  // namespace

String GetTimeTextUnit(int64_t time, bool useDay, int unitMax, bool fig, char16_t fill) {
    const std::span<const TimeUnit> units = std::span(TIME_UNITS).subspan(useDay ? 0 : 1);
    UnitCounts counts = CountUnits(std::max<int64_t>(time, 0), units);
    RaiseLastShownUnit(counts, units, unitMax);

    String text = "";
    int shown = 0;
    for (size_t i = 0; i < units.size(); i++) {
        const TimeUnit& unit = units[i];
        const int64_t count = counts.count[i];
        const bool follows = shown > 0;
        if (!(fig && follows) && count == 0 && (follows || i + 1 < units.size())) continue;
        if (follows && !Language::Japanese()) text += " ";
        // Translated at each call, not once at the first: a player who switches languages while the game runs
        // would go on reading the units in the first language.
        text += Language::LT(unit.text, follows && fig ? TwoDigits(count, fill) : String::Of(count));
        if (++shown >= unitMax) break;
    }
    return text;
}

String GetTimeText(int64_t time, bool digital) {
    time = std::max<int64_t>(time, 0);
    if (digital) return GetClockText(time);

    const std::span<const TimeUnit> units = DropLeadingZeros(TIME_UNITS, time);
    const TimeUnit& first = units.front();
    const String text = Language::LT(first.text, time / first.length);
    if (units.size() == 1) return text;

    const TimeUnit& second = units[1];
    const int64_t count = time % first.length / second.length;
    return count > 0 ? text + Language::LT(second.joinedText, count) : text;
}

String GetTimeString(int time) {
    if (time == -1) return "-:--:--";
    if (time == std::numeric_limits<int>::max()) return Language::LT("ﾘﾀｲｱ");
    return Concat(time / MINUTE, ":", TwoDigits(time % MINUTE / SECOND), ".", TwoDigits(time % SECOND / 10));
}

std::array<int, TIMEELEM_END> GetTimeElements(int64_t time) {
    time = std::max<int64_t>(time, 0);
    return {static_cast<int>(time % SECOND), static_cast<int>(time % MINUTE / SECOND),
            static_cast<int>(time % HOUR / MINUTE), static_cast<int>(time % DAY / HOUR), static_cast<int>(time / DAY)};
}

Array<int> GetCalendar(int64_t time, bool currentTimeZone) {
    return GetCalendar(nullptr, time, currentTimeZone);
}

Array<int> GetCalendar(Array<int> inAry, bool currentTimeZone) {
    return GetCalendar(std::move(inAry), GetTimeMillis(), currentTimeZone);
}

Array<int> GetCalendar(Array<int> inAry, int64_t time, bool /*currentTimeZone*/) {
    const JCalendar calendar = MakeCalendar(std::max<int64_t>(time, 0));
    const Array<int> fields = inAry ? inAry : Array<int>(CAL_END);
    fields[CAL_YEAR] = calendar.Get(JCalendar::YEAR);
    fields[CAL_MONTH] = calendar.Get(JCalendar::MONTH) + 1;
    fields[CAL_DAY] = calendar.Get(JCalendar::DAY_OF_MONTH);
    fields[CAL_WEEKDAY] = calendar.Get(JCalendar::DAY_OF_WEEK) - JCalendar::SUNDAY;
    fields[CAL_HOUR] = calendar.Get(JCalendar::HOUR_OF_DAY);
    fields[CAL_MINUTE] = calendar.Get(JCalendar::MINUTE);
    fields[CAL_SECOND] = calendar.Get(JCalendar::SECOND);
    fields[CAL_MILLISECOND] = calendar.Get(JCalendar::MILLISECOND);
    return fields;
}

Array<int> GetCalendar() {
    return GetCalendar(nullptr, false);
}

int64_t GetCalendarTime(int year, int month, int day, int hour, int minute, int second, int ms,
                        bool /*currentTimeZone*/) {
    // Each field moves the calendar by its difference, and a month that lacks the day keeps its last one; the day of
    // the month is set after the month, so the start may be any day.
    JCalendar calendar = MakeCalendar(GetTimeMillis());
    calendar.Set(JCalendar::YEAR, year);
    calendar.Set(JCalendar::MONTH, month - 1);
    calendar.Set(JCalendar::DAY_OF_MONTH, day);
    calendar.Set(JCalendar::HOUR_OF_DAY, hour);
    calendar.Set(JCalendar::MINUTE, minute);
    calendar.Set(JCalendar::SECOND, second);
    calendar.Set(JCalendar::MILLISECOND, ms);
    return calendar.GetTimeInMillis();
}

bool CheckNightTime(int time) {
    constexpr int DUSK = 21 * HOUR / SECOND;
    constexpr int DAWN = 5 * HOUR / SECOND;
    return CheckTimeZone(time, DUSK, DAWN);
}

bool CheckNightTime() {
    return CheckNightTime(SaveInt(SAVEI_TIME));
}

void GetTimePeriod(int startDay, int lastDay, int64_t& startDate, int64_t& lastDate) {
    if (startDay == -1) {
        startDate = -1;
        lastDate = -1;
        return;
    }
    const int64_t now = GetTimeMillis();
    const int currentYear = GetCalendar(now)[CAL_YEAR];
    int lastYear = GetYear(lastDay);
    if (lastYear == 0) {
        lastYear = currentYear;
        if (GetDayEnd(lastYear, lastDay) < now) lastYear++;
    }
    lastDate = GetDayEnd(lastYear, lastDay);

    int startYear = GetYear(startDay);
    if (startYear == 0) {
        startYear = currentYear;
        while (GetDayStart(startYear + 1, startDay) < lastDate)
            startYear++;
    }
    startDate = GetDayStart(startYear, startDay);
}

bool IsEveryYear(int startDay, [[maybe_unused]] int lastDay) {
    return GetYear(startDay) == 0;
}

}  // namespace game::app
