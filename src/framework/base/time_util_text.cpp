// The texts of durations.
#include <algorithm>
#include <array>

#include "framework/base/jdate.h"
#include "framework/base/string_util.h"
#include "framework/base/time_util.h"
#include "framework/text/language.h"

namespace quorvel::TimeUtil {
namespace {

enum UnitIndex { DAYS, HOURS, MINUTES, SECONDS, UNIT_COUNT };

struct Unit {
    int64_t seconds;
    const char* text;
    /// The text where it follows the next larger unit.
    const char* textAfterLarger;
};

constexpr std::array<Unit, UNIT_COUNT> UNITS = {{
    {86400, "<0>日", nullptr},
    {3600, "<0>時間", "と<0>時間"},
    {60, "<0>分", "と<0>分"},
    {1, "<0>秒", "と<0>秒"},
}};

constexpr int PLACES = 2;

using Counts = std::array<int64_t, UNIT_COUNT>;

int64_t WholeSeconds(int64_t time) {
    return std::max<int64_t>(time, 0) / MILLIS_PER_SECOND;
}

Counts Split(int64_t seconds, bool useDay = true) {
    Counts counts{};
    for (int unit = useDay ? DAYS : HOURS; unit < UNIT_COUNT; unit++) {
        counts[unit] = seconds / UNITS[unit].seconds;
        seconds %= UNITS[unit].seconds;
    }
    return counts;
}

/// The largest unit that is not 0, else the seconds.
int LeadingUnit(const Counts& counts) {
    int unit = DAYS;
    while (unit < SECONDS && counts[unit] == 0) {
        unit++;
    }
    return unit;
}

/// Rounds up to a whole number of the last unit that `unitMax` units can show. The whole time is rounded, so a carry
/// runs on through every larger unit: adding one to the next unit alone would show a full unit there, such as 1 day
/// and 24 hours for what is 2 days.
int64_t RoundUp(int64_t seconds, bool useDay, int unitMax) {
    const int leading = LeadingUnit(Split(seconds, useDay));
    if (unitMax <= 0 || unitMax >= UNIT_COUNT - leading) return seconds;

    const int64_t size = UNITS[leading + unitMax - 1].seconds;
    return (seconds + size - 1) / size * size;
}

String Padded(int64_t count, char16_t fill = u'0') {
    return StringUtil::FormatString(count, PLACES, fill);
}

String MinutesAndSeconds(const Counts& counts) {
    return Concat(":", Padded(counts[MINUTES]), ":", Padded(counts[SECONDS]));
}

String FullDigital(const Counts& counts) {
    const String days = counts[DAYS] != 0 ? Concat(counts[DAYS], "d ") : "";
    return days + Padded(counts[HOURS]) + MinutesAndSeconds(counts);
}

/// The unit texts, translated once, on the first call, in the language of that moment; the placeholder stays for
/// the count. The counts, remainders and unit sizes are locals, in place of the shared scratch arrays that held them.
const std::array<String, UNIT_COUNT>& GetTimeTextUnit_Unit() {
    static const std::array<String, UNIT_COUNT> units = {
        Language::LT(UNITS[DAYS].text), Language::LT(UNITS[HOURS].text), Language::LT(UNITS[MINUTES].text),
        Language::LT(UNITS[SECONDS].text)};
    return units;
}

}  // namespace

String GetTimeText(int64_t time, bool digital) {
    const Counts counts = Split(WholeSeconds(time));
    if (digital) return FullDigital(counts);

    const int leading = LeadingUnit(counts);
    const int next = leading + 1;
    String text = Language::LT(UNITS[leading].text, counts[leading]);
    if (next < UNIT_COUNT && counts[next] != 0) text += Language::LT(UNITS[next].textAfterLarger, counts[next]);
    return text;
}

String GetTimeDigital(int64_t time, bool hour, bool minute) {
    const Counts counts = Split(WholeSeconds(time));
    if (counts[DAYS] != 0) return FullDigital(counts);
    if (counts[HOURS] != 0 || hour) return counts[HOURS] + MinutesAndSeconds(counts);
    if (counts[MINUTES] != 0 || minute) return Concat(counts[MINUTES], ":", Padded(counts[SECONDS]));
    return Padded(counts[SECONDS]);
}

String GetTimeTextUnit(int64_t time, bool useDay, int unitMax, bool fig, char16_t fill) {
    const Counts counts = Split(RoundUp(WholeSeconds(time), useDay, unitMax), useDay);
    const int leading = LeadingUnit(counts);

    const std::array<String, UNIT_COUNT>& units = GetTimeTextUnit_Unit();
    String text = Language::LT(units[leading], counts[leading]);
    int shown = 1;
    for (int unit = leading + 1; unit < UNIT_COUNT && shown < unitMax; unit++) {
        if (counts[unit] == 0 && !fig) continue;
        if (!Language::Japanese()) text += " ";
        text += Language::LT(units[unit], fig ? Padded(counts[unit], fill) : String::Of(counts[unit]));
        shown++;
    }
    return text;
}

}  // namespace quorvel::TimeUtil
