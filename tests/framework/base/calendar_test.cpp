// Dates, zones, locales and the texts of durations.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>

#include "framework/base/config.h"
#include "framework/base/java_plugin.h"
#include "framework/base/jcalendar.h"
#include "framework/base/jlocale.h"
#include "framework/base/plugin_base.h"
#include "framework/base/time_util.h"
#include "framework/text/language.h"
#include "host/region.h"
#include "runtime/clock.h"

namespace quorvel {
namespace {

JCalendar CalendarAt(const String& zone, int64_t millis) {
    JCalendar calendar(JTimeZone::GetTimeZone(zone));
    calendar.SetTimeInMillis(millis);
    return calendar;
}

/// Sets an environment variable until the scope ends.
auto OverrideEnvironment(const char* name, const char* value) {
    // The old value is copied before setenv, which may invalidate the text that getenv points to.
    // A null String marks a variable that was unset.
    const String old = std::getenv(name);
    setenv(name, value, 1);
    // The caller must keep the guard in a named variable, since a discarded one restores the old
    // value at once. The lambda holds name as a bare pointer, so the name has to outlive the
    // guard.
    return Finally([=] { old.IsNull() ? unsetenv(name) : setenv(name, old.Utf8().c_str(), 1); });
}

TEST(JCalendar, AgreesWithTheCLibraryAcrossTheCenturies) {
    constexpr time_t KATHMANDU_OFFSET = (5 * 60 + 45) * 60;
    // The samples run from about the year 1336 to 8307. A step is 11,431 days and 15,921 seconds,
    // so the time of day shifts along with the date.
    for (time_t seconds = -20'000'000'000; seconds < 200'000'000'000; seconds += 987'654'321) {
        // Adding the offset first makes gmtime, which knows no zone, yield Kathmandu's local
        // fields.
        const time_t local = seconds + KATHMANDU_OFFSET;
        const std::tm expected = *std::gmtime(&local);
        char text[64];
        std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S %a. %p", &expected);

        // The 999 ms must not move the calendar into another second. Before 1970 this needs
        // rounding down: for second -1 the sum is -1 ms, which plain integer division would turn
        // into second 0.
        const JCalendar calendar = CalendarAt("Asia/Kathmandu", seconds * 1000 + 999);
        EXPECT_EQ(calendar.GetString("[YYYY]-[MM]-[DD] [HH]:[mm]:[ss] [w] [ap]"), text);
        EXPECT_EQ(calendar.Get(JCalendar::DAY_OF_YEAR), expected.tm_yday + 1);
        EXPECT_EQ(calendar.Get(JCalendar::DAY_OF_WEEK), expected.tm_wday + JCalendar::SUNDAY);
    }
}

TEST(JCalendar, SettingAFieldCarriesOver) {
    // Wednesday, 31 January 2024, 13:05 in Tokyo.
    const int64_t start = DateTime{2024, 1, 31, 4, 5}.ToMillis();
    // Years and months clip the day if the month is too short: month -2 counts back from January,
    // month 0, to November 2023 and its 30th. Dates, hours and minutes carry instead, so date 32
    // is 1 February and hour -1 is 23:00 the day before. The week starts on Sunday, which takes
    // Wednesday the 31st back to the 28th. HOUR keeps the half of the day, so 3 gives 15.
    const struct {
        int field;
        int value;
        const char* expected;
    } cases[] = {
        {JCalendar::MONTH, JCalendar::FEBRUARY, "24/2/29 13:5"},
        {JCalendar::MONTH, -2, "23/11/30 13:5"},
        {JCalendar::YEAR, 2001, "01/1/31 13:5"},
        {JCalendar::DATE, 32, "24/2/1 13:5"},
        {JCalendar::DAY_OF_WEEK, JCalendar::SUNDAY, "24/1/28 13:5"},
        {JCalendar::DAY_OF_YEAR, 1, "24/1/1 13:5"},
        {JCalendar::AM_PM, JCalendar::AM, "24/1/31 1:5"},
        {JCalendar::HOUR, 3, "24/1/31 15:5"},
        {JCalendar::HOUR_OF_DAY, -1, "24/1/30 23:5"},
        {JCalendar::MINUTE, 61, "24/1/31 14:1"},
    };
    for (const auto& c : cases) {
        JCalendar calendar = CalendarAt("Asia/Tokyo", start);
        calendar.Set(c.field, c.value);
        EXPECT_EQ(calendar.GetString("[YY]/[M]/[D] [H]:[m]"), c.expected);
    }
    EXPECT_TRUE(CalendarAt("Asia/Tokyo", start).Equals(CalendarAt("America/Lima", start)));
    // A bracketed name that the format does not know, here [x], stays as written. [hh] is the
    // padded twelve-hour clock and [ms] pads to three digits.
    EXPECT_EQ(CalendarAt("Asia/Tokyo", start + 10).GetString("[wj] [hh] [s].[ms] [tz] [x]"),
              "水 01 0.010 Asia/Tokyo [x]");
}

TEST(JCalendar, AFailureLeavesTheDateAlone) {
    JCalendar calendar = CalendarAt("UTC", 5);
    // The three failing calls share one calendar, so a Set that changed the instant before
    // throwing would show in the comparison after them.
    EXPECT_THROW(calendar.Set(3, 1), NotSupportedException);
    EXPECT_THROW(calendar.Set(JCalendar::YEAR, 10000), ArgumentOutOfRangeException);
    EXPECT_THROW(calendar.Set(JCalendar::DATE, std::numeric_limits<int>::min()), ArgumentOutOfRangeException);
    EXPECT_EQ(calendar.GetTimeInMillis(), 5);
    EXPECT_THROW(CalendarAt("", 0).Get(JCalendar::YEAR), NullReferenceException);
}

/// A system clock at the end of the calendar, or before its start, must not leave the game unable to count on from
/// now by a few centuries, nor back by a year.
TEST(JCalendar, AClockOutsideTheCalendarLeavesRoomToCountOn) {
    const Finally real([] { Clock::UseReal(); });
    constexpr int64_t YEAR_9999 = 253'402'257'600'000;  // 9999-12-31T12:00:00Z
    constexpr int64_t YEAR_0 = -62'167'186'800'000;     // 0000-01-01T09:00:00Z
    for (const int64_t now : {YEAR_9999, YEAR_0}) {
        Clock::UseVirtual(now);
        JCalendar calendar = JCalendar::GetInstance(JTimeZone::GetTimeZone("Asia/Tokyo"));
        // Year 10000 is out of range, so with the clock in 9999 this passes only if GetInstance
        // starts at least 500 years earlier.
        EXPECT_NO_THROW(calendar.Add(JCalendar::YEAR, 500)) << now;
        EXPECT_NO_THROW(JCalendar::GetInstance(JTimeZone::GetTimeZone("UTC")).Add(JCalendar::YEAR, -1)) << now;
    }
}

TEST(JCalendar, SharesTheDateThatItIsGivenButNotItsCopies) {
    const Ref<JDate> date = Make<JDate>(0);
    JCalendar calendar(JTimeZone::GetTimeZone("UTC"));
    // Given a Ref, the calendar writes into the caller's own date: setting 1971 moves it by the
    // 365 days of 1970. Resetting the date is in turn seen by the calendar.
    calendar.SetTime(date);
    calendar.Set(JCalendar::YEAR, 1971);
    EXPECT_EQ(date->GetTime(), 365 * MILLIS_PER_DAY);
    date->SetTime(0);
    EXPECT_EQ(calendar.Get(JCalendar::YEAR), 1970);

    // The date is at 0 again here, so a copy that still shared it would leave 86,400,000 in it,
    // and a handed-out date that shared it would leave 5.
    JCalendar copy = calendar;
    copy.Add(JCalendar::DATE, 1);
    JDate handedOut = calendar.GetTime();
    handedOut.SetTime(5);
    EXPECT_EQ(date->GetTime(), 0) << "neither a copy of the calendar nor the date that it hands out is the date given";
}

TEST(JDate, EqualityComparesTheWholeInstant) {
    EXPECT_EQ(JDate(5), JDate(5));
    EXPECT_NE(JDate(5), JDate(5 + MILLIS_PER_DAY));
}

// The device's own conversion of a local date-time applies its summer time, as a calendar's zone never does.
TEST(JDate, ALocalDateTimeTakesTheDevicesSummerTime) {
    // The pointer from getenv may go stale once setenv runs, hence the copy into a std::string.
    // The optional keeps an unset TZ apart from an empty one.
    const char* const zone = std::getenv("TZ");
    const std::optional<std::string> tz = zone != nullptr ? std::optional<std::string>(zone) : std::nullopt;
    const Finally restore([editor = Config::TESSEL_EDITOR, type = Config::APPLI_TYPE, tz] {
        Config::TESSEL_EDITOR = editor;
        Config::APPLI_TYPE = type;
        if (tz) {
            setenv("TZ", tz->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
    });
    Config::TESSEL_EDITOR = false;
    Config::APPLI_TYPE = Config::APPLITYPE_ANDROID;  // the device's zone is then the system's
    setenv("TZ", "Europe/Berlin", 1);
    if (!host::region::StandardOffsetSeconds("Europe/Berlin")) GTEST_SKIP() << "no zone database";

    const int64_t julyNoonUtc = JDate(DateTime{2024, 7, 1, 12, 0, 0, 0, DateTimeKind::Utc}).GetTime();
    // Berlin is two hours ahead of UTC in July, so 14:00 there is 12:00 UTC. A date-time without a
    // kind gives the same instant.
    EXPECT_EQ(JDate(DateTime{2024, 7, 1, 14, 0, 0, 0, DateTimeKind::Local}).GetTime(), julyNoonUtc);
    EXPECT_EQ(JDate(DateTime{2024, 7, 1, 14}).GetTime(), julyNoonUtc);
    const int64_t januaryNoonUtc = JDate(DateTime{2024, 1, 15, 12, 0, 0, 0, DateTimeKind::Utc}).GetTime();
    EXPECT_EQ(JDate(DateTime{2024, 1, 15, 13}).GetTime(), januaryNoonUtc);
    // Summer time runs from the last Sunday of March, 02:00, to the last Sunday of October, 03:00.
    EXPECT_EQ(JDate(DateTime{2024, 3, 31, 1, 59}).GetDateTime().hour, 0);
    // 01:59 is still one hour ahead, 00:59 UTC, while 03:00 is two hours ahead, 01:00 UTC. In
    // autumn 01:00 is 23:00 UTC of the day before, and 03:00 is one hour ahead again.
    EXPECT_EQ(JDate(DateTime{2024, 3, 31, 3, 0}).GetDateTime().hour, 1);
    EXPECT_EQ(JDate(DateTime{2024, 10, 27, 1, 0}).GetDateTime().hour, 23);
    EXPECT_EQ(JDate(DateTime{2024, 10, 27, 3, 0}).GetDateTime().hour, 2);

    // The calendar itself still reads the standard offset in July.
    JCalendar calendar(JTimeZone("Europe/Berlin"));
    calendar.SetTimeInMillis(julyNoonUtc);
    // 12:00 UTC plus the standard hour gives 13, where the device's own conversion gives 14.
    EXPECT_EQ(calendar.Get(JCalendar::HOUR_OF_DAY), 13);

    // Summer time starts late in the year and ends early in the next, so looking for dates between
    // the year's start and end would pick the winter. January is 11 hours ahead and July 10.
    setenv("TZ", "Australia/Sydney", 1);  // a summer across the turn of the year
    EXPECT_EQ(JDate(DateTime{2024, 1, 15, 23}).GetDateTime().hour, 12);
    EXPECT_EQ(JDate(DateTime{2024, 7, 15, 22}).GetDateTime().hour, 12);
    setenv("TZ", "Europe/Dublin", 1);  // whose rule calls its summer time the standard one
    EXPECT_EQ(JDate(DateTime{2024, 1, 15, 12}).GetDateTime().hour, 12);
    EXPECT_EQ(JDate(DateTime{2024, 7, 15, 13}).GetDateTime().hour, 12);
}

// A date-time marked UTC is stored as it is; one marked local, or not marked, is read in the device's own zone.
TEST(JDate, ADateTimeNotMarkedUtcIsTakenInTheDevicesZone) {
    const Finally restore([editor = Config::TESSEL_EDITOR] { Config::TESSEL_EDITOR = editor; });
    Config::TESSEL_EDITOR = true;  // the device's zone is then Tokyo's, 9 hours east
    const DateTime nineInTheMorning = {1970, 1, 1, 9};
    EXPECT_EQ(JDate(nineInTheMorning).GetTime(), 0);
    EXPECT_EQ(JDate(DateTime{1970, 1, 1, 9, 0, 0, 0, DateTimeKind::Local}).GetTime(), 0);
    EXPECT_EQ(JDate(DateTime{1970, 1, 1, 9, 0, 0, 0, DateTimeKind::Utc}).GetTime(), 9 * MILLIS_PER_HOUR);

    JDate date(0);
    // SetTime converts as the constructor does, and GetDateTime does not convert back: 9 o'clock
    // in Tokyo comes out as 0, marked UTC.
    date.SetTime(nineInTheMorning);
    EXPECT_EQ(date.GetTime(), 0);
    const DateTime utc = date.GetDateTime();
    EXPECT_EQ(utc.kind, DateTimeKind::Utc);
    EXPECT_EQ(utc.hour, 0);
}

TEST(JTimeZone, IsAlwaysAtItsStandardOffset) {
    // Etc names carry their sign the other way round, so Etc/GMT+5 is 300 minutes west. What names
    // no zone falls to 0: an unknown name, a directory of the zone files, a data file among them,
    // and a path that would reach Tokyo's file and give 540 if it were followed.
    const std::pair<const char*, int> minutesEast[] = {
        {"Europe/Berlin", 60},    {"Europe/Dublin", 0}, {"America/St_Johns", -210}, {"Australia/Lord_Howe", 630},
        {"Pacific/Chatham", 765}, {"Etc/GMT+5", -300},  {"Asia/Riyadh87", 187},     {"JST", 540},
        {"Nowhere/Land", 0},      {"Asia", 0},          {"leapseconds", 0},         {"../zoneinfo/Asia/Tokyo", 0},
    };
    for (const auto& [id, minutes] : minutesEast) {
        const JTimeZone zone(id);
        EXPECT_EQ(zone.UtcOffset(), minutes * MILLIS_PER_MINUTE) << id;
        const FixedTimeZone& info = zone.GetTimeZoneInfo();
        EXPECT_EQ(info.GetBaseUtcOffset(), minutes * MILLIS_PER_MINUTE) << id;
        EXPECT_EQ(info.GetId(), id);
        EXPECT_EQ(info.GetStandardName(), id);
        EXPECT_EQ(info.GetDisplayName(), id);
        EXPECT_FALSE(info.SupportsDaylightSavingTime()) << id;
    }
    EXPECT_FALSE(JTimeZone::GetTimeZone(nullptr));
}

/// Only an id with text and an offset of whole minutes within 14 hours either way make a zone.
TEST(JTimeZone, TheZoneObjectTakesWholeMinutesWithinFourteenHours) {
    EXPECT_EQ(FixedTimeZone("West", -19'800'000).GetBaseUtcOffset(), -(5 * MILLIS_PER_HOUR + 30 * MILLIS_PER_MINUTE));
    EXPECT_NO_THROW(FixedTimeZone("Edge", 14 * MILLIS_PER_HOUR));
    EXPECT_NO_THROW(FixedTimeZone("Edge", -14 * MILLIS_PER_HOUR));
    EXPECT_THROW(FixedTimeZone("Far", 14 * MILLIS_PER_HOUR + MILLIS_PER_MINUTE), ArgumentException);
    EXPECT_THROW(FixedTimeZone("Odd", 30 * MILLIS_PER_SECOND), ArgumentException);
    EXPECT_THROW(FixedTimeZone("", 0), ArgumentException);
    EXPECT_FALSE(JTimeZone::GetTimeZone(""));
}

/// The zones whose standard offsets the machines' zone files disagree on, or changed since the table's year.
TEST(JTimeZone, OneInstantGivesTheSameDateOnEveryMachine) {
    // Several instants lie near midnight so that another offset changes the date: at -4:00 Caracas
    // would read 00:15 on 1 January, and an hour further east Windhoek would read 00:45 on 1 July.
    const struct {
        const char* zone;
        int64_t seconds;
        const char* local;
    } cases[] = {
        {"America/Caracas", 1'767'240'900, "2025-12-31 23:45"},    // 04:15 UTC, 1 January 2026
        {"Africa/Windhoek", 1'782'859'500, "2026-06-30 23:45"},    // 22:45 UTC
        {"Africa/Casablanca", 1'774'999'800, "2026-03-31 23:30"},  // 23:30 UTC
        {"Africa/El_Aaiun", 1'774'999'800, "2026-03-31 23:30"},   {"Asia/Pyongyang", 1'774'999'800, "2026-04-01 08:30"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CalendarAt(c.zone, c.seconds * 1000).GetString("[YYYY]-[MM]-[DD] [HH]:[mm]"), c.local) << c.zone;
    }
}

TEST(JavaPlugin, TheHostAnswersOutsideTheEditor) {
    // Declared first, this guard is destroyed last, so Init runs again after the two guards below
    // have restored the environment.
    const Finally restore([editor = Config::TESSEL_EDITOR] {
        Config::TESSEL_EDITOR = editor;
        JavaPlugin::Init();
    });
    const auto zone = OverrideEnvironment("TZ", ":America/Lima");
    const auto locale = OverrideEnvironment("LC_ALL", "fr_CA.UTF-8");
    // Init comes after the overrides. It is not repeated when the switch changes below, so the
    // choice between host and editor is not fixed here.
    JavaPlugin::Init();

    Config::TESSEL_EDITOR = false;
    EXPECT_EQ(JTimeZone::GetDefault().GetID(), "America/Lima");
    const Array<String> codes = JavaPlugin::GetDefaultLocale();
    EXPECT_TRUE(JLocale(codes[0], codes[1]) == JLocale::CANADA_FRENCH);
    // The host's own zone files: Caracas left -04:30 after the built-in table's year, and it knows no solar time.
    const std::optional<int> caracas = host::region::StandardOffsetSeconds("America/Caracas");
    // The host counts in seconds, the plugin in milliseconds. If the host does not know the zone,
    // 0 is expected.
    EXPECT_EQ(JavaPlugin::GetUtcOffset("America/Caracas"), caracas.value_or(0) * 1000);
    EXPECT_EQ(JavaPlugin::GetUtcOffset("Asia/Riyadh87"), 0);
    EXPECT_EQ(JavaPlugin::GetUtcOffset("Nowhere/Atlantis"), 0);
    EXPECT_THROW(JavaPlugin::GetUtcOffset(nullptr), ArgumentNullException);

    Config::TESSEL_EDITOR = true;
    EXPECT_EQ(JTimeZone::GetDefault().GetID(), "Asia/Tokyo");
    EXPECT_EQ(JavaPlugin::GetUtcOffset("Asia/Riyadh87"), 11'220'000);
    EXPECT_TRUE(JavaPlugin::GetDefaultLocale().SameElements({"ja", "JP"}));
}

TEST(JavaPlugin, OffsetsComeFromTheWholeTable) {
    // The offsets for Riyadh87 and Caracas are the built-in table's, which the host does not give.
    // The test does not set the editor switch, so it relies on finding it on. Names are matched by
    // case, which makes asia/tokyo unknown and its offset 0.
    const std::pair<const char*, int> cases[] = {
        {"Asia/Tokyo", 32'400'000},         {"Asia/Kolkata", 19'800'000},     {"Asia/Kathmandu", 20'700'000},
        {"Etc/GMT+5", -18'000'000},         {"America/Caracas", -16'200'000}, {"Asia/Riyadh87", 11'220'000},
        {"Pacific/Kiritimati", 50'400'000}, {"Nowhere/Atlantis", 0},          {"asia/tokyo", 0},
    };
    for (const auto& [zone, offset] : cases) {
        EXPECT_EQ(JavaPlugin::GetUtcOffset(zone), offset) << zone;
    }
    EXPECT_THROW(JavaPlugin::GetUtcOffset(nullptr), ArgumentNullException);
}

TEST(PluginBase, AWorkersCallRunsOnTheUiThread) {
    struct Device {
        bool onUiThread = false;
        void Note(bool expected) { onUiThread = ui::IsUiThread() == expected; }
    } device;

    bool seen = false;
    // The flag starts false, so seen turns true only if Note ran on the UI thread and had finished
    // before Get read the flag.
    const Ref<Thread> worker = Make<Thread>([&] {
        PluginBase::Call(device, &Device::Note, true);
        seen = PluginBase::Get(device, &Device::onUiThread);
    });
    worker->Start();
    worker->Join();
    EXPECT_TRUE(seen);
}

TEST(TimeUtil, ConvertsCivilTimesAndDurations) {
    TimeUtil::SetTimeZone(JTimeZone("Asia/Tokyo"));
    const Finally restore([] { TimeUtil::SetTimeZone(std::nullopt); });
    // Midnight in Tokyo is 15:00 UTC of the day before. Months count from 1 here, whereas
    // JCalendar counts them from 0.
    EXPECT_EQ(TimeUtil::GetCalendarTime(2024, 1, 1, 0, 0, 0, 0), 1'704'034'800'000);

    // In 2024, 30 February runs over to Friday, 1 March. Setting weekday 1 then goes forward to
    // Monday the 4th, not back into February.
    Calendar calendar(2024, 2, 30, 0, 0, 0, 0);
    EXPECT_EQ(calendar.Month(), 3);
    EXPECT_EQ(calendar.DeyOfWeek(), 5);
    calendar.SetDeyOfWeek(1);
    EXPECT_EQ(TimeUtil::GetCalendar(calendar.GetTime()).Day(), 4);

    // 61,001 ms is 1 minute, 1 second and 1 ms. Hour 25 carries into a day and an hour, for a
    // total of 90,000,000 + 61,001.
    TimeElements elements(61'001);
    elements.SetHour(25);
    EXPECT_EQ(elements.Days(), 1);
    EXPECT_EQ(elements.GetTime(), 90'061'001);
}

TEST(TimeUtil, DigitalTexts) {
    EXPECT_EQ(TimeUtil::GetTimeText(90'061'000, true), "1d 01:01:01");
    EXPECT_EQ(TimeUtil::GetTimeText(-5, true), "00:00:00");
    // Part of a second is cut off here, while the texts in words round up.
    EXPECT_EQ(TimeUtil::GetTimeDigital(86'399'999, false, false), "23:59:59");
    EXPECT_EQ(TimeUtil::GetTimeDigital(125'000, false, false), "2:05");
    EXPECT_EQ(TimeUtil::GetTimeDigital(5'000, false, false), "05");
    // The second argument forces the hours and minutes that are otherwise left out when they are
    // zero.
    EXPECT_EQ(TimeUtil::GetTimeDigital(5'000, true, false), "0:00:05");
}

TEST(TimeUtil, TextsInWordsRoundUpAndCarry) {
    ASSERT_TRUE(Language::Japanese());
    EXPECT_EQ(TimeUtil::GetTimeText(0), "0秒");
    EXPECT_EQ(TimeUtil::GetTimeText(86'460'000), "1日");
    EXPECT_EQ(TimeUtil::GetTimeText(330'000), "5分と30秒");

    // 3,723,000 ms is 1:02:03. Two units round the 3 seconds up to a third minute and one unit
    // rounds up to 2 hours, but a maximum of 0 gives 1 hour without rounding. Rounding carries:
    // 47:59:30 becomes 48 hours, which is 2 days where days are used. With fig set, the lower
    // units are padded and kept even at zero.
    const struct {
        int64_t time;
        bool useDay;
        int unitMax;
        bool fig;
        const char* expected;
    } cases[] = {
        {3'723'000, true, 2, false, "1時間3分"},    {3'723'000, true, 1, false, "2時間"},
        {3'723'000, true, 0, false, "1時間"},       {3'723'000, true, 3, true, "1時間02分03秒"},
        {3'599'500, true, 1, false, "1時間"},       {0, true, 2, false, "0秒"},
        {90'061'000, false, 2, false, "25時間2分"}, {172'770'000, true, 2, false, "2日"},
        {172'770'000, false, 2, false, "48時間"},   {172'770'000, true, 3, true, "2日00時間00分"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TimeUtil::GetTimeTextUnit(c.time, c.useDay, c.unitMax, c.fig, u'0'), c.expected);
    }
}

}  // namespace
}  // namespace quorvel
