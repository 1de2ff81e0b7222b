/*
 * Reads the player's locale from environment variables and works out zone offsets from the rule
 * that ends a zone file. The Take functions and SkipName strip what they read from the front of
 * one string_view, so they must be called in the order of the text: standard name and offset,
 * daylight name and offset, start, end. LocalOffsetSeconds turns both changes into wall-clock
 * seconds of the year in question and compares the given time with them. A missing file yields an
 * empty rule, whose first offset fails to parse, and so an unknown id gives no offset.
 */
#include "host/region.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace host::region {
namespace {

constexpr std::string_view ZONE_FOLDER = "/usr/share/zoneinfo/";
constexpr std::string_view ZONE_FOLDER_NAME = "zoneinfo/";
constexpr std::string_view ZONE_FILE_MARK = "TZif";
constexpr int SECONDS_PER_HOUR = 3600;
constexpr int SEXAGESIMAL = 60;
/// Longer numbers are no hours, minutes or seconds.
constexpr size_t MAX_DIGITS = 2;

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

/// From "language[_COUNTRY][.codeset][@modifier]".
Locale ParseLocale(std::string name) {
    // "de_DE.UTF-8@euro" is cut to "de_DE" and then split into "de" and "DE". Without a dot or at
    // sign the whole name stays.
    name = name.substr(0, name.find_first_of(".@"));
    if (name.empty() || name == "C" || name == "POSIX") return {"en", "US"};

    const size_t separator = name.find('_');
    if (separator == std::string::npos) return {name, ""};
    return {name.substr(0, separator), name.substr(separator + 1)};
}

/// An id comes from a save and ends up in a path, so it may hold no dots.
bool IsWellFormedId(std::string_view id) {
    // The parameter is unsigned because isalnum is undefined for negative char values.
    const auto isAllowed = [](unsigned char c) {
        return std::isalnum(c) || c == '/' || c == '_' || c == '-' || c == '+';
    };
    return !id.empty() && id.front() != '/' && std::ranges::all_of(id, isAllowed);
}

/// The last line of a zone file: its present rule in the form of the TZ variable, such as "CET-1CEST,M3.5.0,M10.5.0/3".
std::string ReadZoneRule(std::string_view id) {
    std::ifstream file(std::string(ZONE_FOLDER).append(id), std::ios::binary);
    std::string line;
    if (!std::getline(file, line) || !line.starts_with(ZONE_FILE_MARK)) return "";

    std::string last;
    // Binary data before the rule is cut wherever a newline byte happens to occur; those pieces
    // are overwritten until the last one remains.
    while (std::getline(file, line)) {
        last = line;
    }
    return last;
}

bool TakeChar(std::string_view& rule, char c) {
    if (!rule.starts_with(c)) return false;
    rule.remove_prefix(1);
    return true;
}

/// Skips "CET" or "<+0545>".
void SkipName(std::string_view& rule) {
    // A name in angle brackets may hold signs and digits, so its end is the closing bracket. When
    // no end is found, min turns npos into the whole length.
    const size_t end = rule.starts_with('<') ? rule.find('>') : rule.find_first_of("+-,0123456789");
    rule.remove_prefix(std::min(end, rule.size()));
    TakeChar(rule, '>');
}

std::optional<int> TakeNumber(std::string_view& rule) {
    int value = 0;
    const auto [end, error] = std::from_chars(rule.data(), rule.data() + std::min(rule.size(), MAX_DIGITS), value);
    if (error != std::errc()) return std::nullopt;
    rule.remove_prefix(end - rule.data());
    return value;
}

/// Takes a name and its "[+-]hh[:mm[:ss]]", which counts westward, and gives seconds east.
std::optional<int> TakeOffset(std::string_view& rule) {
    SkipName(rule);
    TakeChar(rule, '+');
    // The sign is turned round: "CET-1" gives 3600 and "EST5" gives -18000. "<+0545>-5:45" gives 5
    // * 3600 + 45 * 60 = 20700.
    const int sign = TakeChar(rule, '-') ? 1 : -1;
    const std::optional<int> hours = TakeNumber(rule);
    if (!hours) return std::nullopt;

    int seconds = *hours * SECONDS_PER_HOUR;
    for (int unit = SECONDS_PER_HOUR / SEXAGESIMAL; TakeChar(rule, ':'); unit /= SEXAGESIMAL) {
        seconds += TakeNumber(rule).value_or(0) * unit;
    }
    return sign * seconds;
}

/// The id in ":Europe/Berlin" or "/usr/share/zoneinfo/Europe/Berlin".
std::string ZoneIdOf(std::string_view name) {
    TakeChar(name, ':');
    // Searching for the folder's name rather than its full path also handles a relative link such
    // as "../usr/share/zoneinfo/Europe/Berlin".
    const size_t folder = name.rfind(ZONE_FOLDER_NAME);
    if (folder != std::string_view::npos) name.remove_prefix(folder + ZONE_FOLDER_NAME.size());
    return std::string(name);
}

std::string LinkTarget(const char* path) {
    // With an error code, a path that is missing or no link gives an empty string instead of an
    // exception.
    std::error_code ignored;
    return std::filesystem::read_symlink(path, ignored).string();
}

std::string FirstLine(const char* path) {
    std::ifstream file(path);
    std::string line;
    std::getline(file, line);
    return line;
}

constexpr int64_t SECONDS_PER_DAY = 24 * SECONDS_PER_HOUR;
constexpr int DAYS_PER_WEEK = 7;
constexpr int LAST_WEEK = 5;
constexpr int MARCH_FIRST_OF_COMMON_YEAR = 59;
/// A change of clock without a time in the rule happens at 02:00.
constexpr int DEFAULT_CHANGE_SECONDS = 2 * SECONDS_PER_HOUR;

bool IsLeapYear(int64_t year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

/// Days from 1970-01-01 to a date of the proleptic Gregorian calendar.
int64_t DaysFromCivil(int64_t year, int month, int day) {
    // Years are counted from March, so that a leap day comes last and does not shift the months
    // before it. 1970-01-01 becomes year 1969, with era 4, year of era 369 and day of year 306;
    // the day of era is 135080, and 4 * 146097 + 135080 - 719468 = 0.
    year -= month <= 2 ? 1 : 0;
    const int64_t era = (year >= 0 ? year : year - 399) / 400;
    const int64_t yearOfEra = year - era * 400;
    const int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

// Inverse of DaysFromCivil, as far as the year. Day 0 becomes 719468, which is era 4 and day of
// era 135080; this gives year of era 369, day of year 306 and month 10. Months 10 and 11 are
// January and February, hence 369 + 1600 + 1 = 1970.
int64_t YearOfDay(int64_t days) {
    days += 719468;
    const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const int64_t dayOfEra = days - era * 146097;
    // Takes out the leap days before dividing by 365, so that the last day of a leap year does not
    // spill into the next year.
    const int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const int64_t month = (5 * dayOfYear + 2) / 153;
    return yearOfEra + era * 400 + (month >= 10 ? 1 : 0);
}

/// "[+-]hh[:mm[:ss]]" of a change's time, counted forward.
std::optional<int> TakeTime(std::string_view& rule) {
    // Unlike in TakeOffset, a minus here means earlier: "/-1" is 23:00 on the day before.
    const int sign = TakeChar(rule, '-') ? -1 : 1;
    TakeChar(rule, '+');
    const std::optional<int> hours = TakeNumber(rule);
    if (!hours) return std::nullopt;
    int seconds = *hours * SECONDS_PER_HOUR;
    for (int unit = SECONDS_PER_HOUR / SEXAGESIMAL; TakeChar(rule, ':'); unit /= SEXAGESIMAL) {
        seconds += TakeNumber(rule).value_or(0) * unit;
    }
    return sign * seconds;
}

// Has no limit of two digits, since day numbers run to 365.
std::optional<int> TakeInteger(std::string_view& rule) {
    int value = 0;
    const auto [end, error] = std::from_chars(rule.data(), rule.data() + rule.size(), value);
    if (error != std::errc()) return std::nullopt;
    rule.remove_prefix(end - rule.data());
    return value;
}

/// A change "Mm.w.d", "Jn" or "n" with its optional "/time": the wall-clock second of `year` at which it happens.
std::optional<int64_t> TakeChange(std::string_view& rule, int64_t year) {
    int64_t day = 0;
    if (TakeChar(rule, 'M')) {
        const std::optional<int> month = TakeInteger(rule);
        const std::optional<int> week = TakeChar(rule, '.') ? TakeInteger(rule) : std::nullopt;
        const std::optional<int> weekday = TakeChar(rule, '.') ? TakeInteger(rule) : std::nullopt;
        if (!month || !week || !weekday || *month < 1 || *month > 12) return std::nullopt;
        const int64_t first = DaysFromCivil(year, *month, 1);
        // Day 0 was a Thursday, hence the 4. The second remainder keeps days before 1970 from
        // giving a negative weekday.
        const int64_t firstWeekday = ((first + 4) % DAYS_PER_WEEK + DAYS_PER_WEEK) % DAYS_PER_WEEK;  // 0 is Sunday
        // For "M10.5.0" in 2024, 1 October is a Tuesday (2), so the first Sunday is 5 days later,
        // on the 6th. Four more weeks lead to 3 November.
        day = first + (*weekday - firstWeekday + DAYS_PER_WEEK) % DAYS_PER_WEEK +
              (std::clamp(*week, 1, LAST_WEEK) - 1) * DAYS_PER_WEEK;
        const int64_t nextMonth = *month == 12 ? DaysFromCivil(year + 1, 1, 1) : DaysFromCivil(year, *month + 1, 1);
        // Week 5 means the last such weekday, so a day past the month's end goes back a week: 3
        // November becomes 27 October.
        while (day >= nextMonth)
            day -= DAYS_PER_WEEK;
    } else if (TakeChar(rule, 'J')) {
        const std::optional<int> julian = TakeInteger(rule);  // 1 to 365, never counting 29 February
        if (!julian) return std::nullopt;
        // J60 is 1 March in any year, which takes one extra day in a leap year.
        day = DaysFromCivil(year, 1, 1) + *julian - 1 + (IsLeapYear(year) && *julian > MARCH_FIRST_OF_COMMON_YEAR);
    } else {
        const std::optional<int> zeroBased = TakeInteger(rule);
        if (!zeroBased) return std::nullopt;
        // This form counts from 0 and includes 29 February: 59 is that day in a leap year and 1
        // March otherwise.
        day = DaysFromCivil(year, 1, 1) + *zeroBased;
    }
    const std::optional<int> time = TakeChar(rule, '/') ? TakeTime(rule) : DEFAULT_CHANGE_SECONDS;
    if (!time) return std::nullopt;
    return day * SECONDS_PER_DAY + *time;
}

}  // namespace

Locale SystemLocale() {
    // The first variable that is not empty decides; one set to an empty text counts as unset.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES"}) {
        const std::string name = Environment(variable);
        if (!name.empty()) return ParseLocale(name);
    }
    return ParseLocale(Environment("LANG"));
}

std::string SystemTimeZone() {
    // Each candidate must have a readable zone rule, so a TZ that holds a rule itself, such as
    // "CET-1CEST", is passed over for the next source.
    for (const std::string& name : {Environment("TZ"), LinkTarget("/etc/localtime"), FirstLine("/etc/timezone")}) {
        std::string id = ZoneIdOf(name);
        if (StandardOffsetSeconds(id)) return id;
    }
    return "UTC";
}

std::optional<int> StandardOffsetSeconds(std::string_view zoneId) {
    if (!IsWellFormedId(zoneId)) return std::nullopt;

    const std::string text = ReadZoneRule(zoneId);
    std::string_view rule = text;
    // Leaves the view at the second name. Ireland's "IST-1GMT0" gives 3600 and then 0, and the
    // smaller is returned; a second name without an offset of its own falls back to the first.
    const std::optional<int> standard = TakeOffset(rule);
    if (!standard) return std::nullopt;

    // Ireland's rule calls its summer time the standard one and saves a negative hour in winter.
    return std::min(*standard, TakeOffset(rule).value_or(*standard));
}

std::optional<int> LocalOffsetSeconds(std::string_view zoneId, int64_t localSeconds) {
    if (!IsWellFormedId(zoneId)) return std::nullopt;

    const std::string text = ReadZoneRule(zoneId);
    std::string_view rule = text;
    const std::optional<int> standard = TakeOffset(rule);
    if (!standard) return std::nullopt;
    // A rule such as "JST-9" has no second clock, so 32400 holds all year.
    if (rule.empty() || rule.starts_with(',')) return *standard;

    // Tried on a copy, because "EST5EDT,M3.2.0,M11.1.0" has no second offset: the attempt fails,
    // only the name is skipped, and summer is one hour ahead.
    std::string_view daylightRule = rule;
    const std::optional<int> daylight = TakeOffset(daylightRule);
    if (daylight) {
        rule = daylightRule;
    } else {
        SkipName(rule);
    }
    const int summer = daylight.value_or(*standard + SECONDS_PER_HOUR);
    if (!TakeChar(rule, ',')) return *standard;

    // Rounds down for times before 1970: second -1 belongs to day -1 and so to 1969, where plain
    // division would give day 0.
    const int64_t year = YearOfDay(localSeconds >= 0 ? localSeconds / SECONDS_PER_DAY
                                                     : (localSeconds - SECONDS_PER_DAY + 1) / SECONDS_PER_DAY);
    // The start is a time of the standard clock and the end one of the summer clock, so the wall clock meets both.
    const std::optional<int64_t> start = TakeChange(rule, year);
    const std::optional<int64_t> end = TakeChar(rule, ',') ? TakeChange(rule, year) : std::nullopt;
    if (!start || !end) return *standard;

    // When the start comes after the end, as in the southern hemisphere, summer spans the new year
    // and the time need only lie beyond one of them. The start itself counts as summer, the end
    // does not; an hour that occurs twice as summer ends is therefore read as summer.
    const bool inSummer =
        *start < *end ? localSeconds >= *start && localSeconds < *end : localSeconds >= *start || localSeconds < *end;
    return inSummer ? summer : *standard;
}

}  // namespace host::region
