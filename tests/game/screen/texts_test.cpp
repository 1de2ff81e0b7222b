/*
 * Checks how numbers, money, places, durations, dates and measured quantities become text, in
 * Japanese and in English. The fixture starts each case in Japanese, and a case that needs English
 * calls Speak before asking for its texts. The language is global state, so expectations depend on
 * the last such call; a text table has to be set after it. The date cases also set the saved time
 * zone first, and one moves the virtual clock, since the current day must not affect the
 * conversion of another.
 */
#include <gtest/gtest.h>

#include "framework/base/config.h"
#include "framework/text/language.h"
#include "game/core/save_slots.h"
#include "game/screen/form_text.h"
#include "game/screen/measurement.h"
#include "game/screen/time_text.h"
#include "runtime/clock.h"
#include "support/config_scope.h"
#include "support/game_state.h"
#include "support/scratch_folders.h"

namespace game {
namespace {

// Milliseconds of a span. The parts may exceed their usual range, as 25 hours do, and the 64-bit
// days make the whole product 64-bit; an int would overflow after 24 days.
constexpr int64_t Span(int64_t days, int hours, int minutes, int seconds) {
    return (((days * 24 + hours) * 60 + minutes) * 60 + seconds) * 1000;
}

class Texts : public test::GameState {
protected:
    Texts() { Speak(Config::LANGUAGE_JAPANESE); }
    ~Texts() override { Language::InitStaticFields(); }

    // The settings have to be in place before the static fields of Language are set up again from
    // them.
    static void Speak(int language) {
        Config::TRANSLATE = true;
        Config::LANGUAGE = language;
        Language::InitStaticFields();
    }

    test::ConfigScope config_;
    test::ScratchFolders folders_;
};

// The smallest 64-bit number has no positive counterpart in its type, so Comma cannot simply
// negate it. YENU cuts the digits into fours from the right: 123456789 becomes 1, 2345 and 6789.
// Groups below the first are padded to four digits, unless the last argument is true; then zero
// groups vanish, even the final one with its unit, and 0007 shrinks to 7.
TEST_F(Texts, NumbersAndMoney) {
    const std::pair<String, const char*> cases[] = {
        {Comma(0), "0"},
        {Comma(-123), "-123"},
        {Comma(-1234), "-1,234"},
        {Comma(std::numeric_limits<int64_t>::min()), "-9,223,372,036,854,775,808"},
        {UNI("個", 1234, false), "1234個"},
        {FixedNumber(1205), "12.05"},
        {FixedNumber(-5), "-0.05"},
        {YEN(1000), "1,000Ｇ"},
        {YEN(1000, "\\"), "\\1,000"},
        {YEN("億", 250000), "25億"},
        {YENU(0), "0G"},
        {YENU(123456789), "1兆2345億6789G"},
        {YENU(100000007), "1兆0000億0007G"},
        {YENU(100000007, true), "1兆7G"},
        {YENU(100000000, true), "1兆"},
        {YENU(50020, "円"), "5億0020円"},
    };
    for (const auto& [actual, expected] : cases) {
        EXPECT_EQ(actual, expected);
    }
}

// The last two digits decide before the last one: 11 to 13 and 111 take th, while 21 and 103
// follow their last digit.
TEST_F(Texts, PlacesAreOrdinalsInEnglishAndBareNumbersInJapanese) {
    EXPECT_EQ(Place(1), "1");
    EXPECT_EQ(Place(12), "12");
    Speak(Config::LANGUAGE_ENGLISH);
    const std::pair<int, const char*> cases[] = {
        {1, "1st"},   {2, "2nd"},   {3, "3rd"},   {4, "4th"},   {10, "10th"},   {11, "11th"},
        {12, "12th"}, {13, "13th"}, {21, "21st"}, {22, "22nd"}, {103, "103rd"}, {111, "111th"},
    };
    for (const auto& [place, expected] : cases) {
        EXPECT_EQ(Place(place), expected);
    }
}

// Milliseconds are dropped before the rounding, so 999 over a full minute adds nothing, and a
// negative time counts as zero. A unit that fills up by rounding carries one step and no further:
// 23:30 hours after a day round to 24 hours and make 2 days, but 23:59:30 rounds its minutes into
// the hour and stays at 24 hours.
TEST_F(Texts, ADurationIsRoundedUpToItsLastUnit) {
    struct Case {
        int64_t time;
        bool useDay;
        int units;
        bool figures;
        const char* text;
    };
    const Case cases[] = {
        {-5000, true, 2, false, "0秒"},
        {999, true, 2, true, "0秒"},
        {Span(0, 3, 20, 30), true, 2, false, "3時間21分"},
        {Span(0, 2, 0, 30), true, 2, false, "2時間1分"},
        {Span(0, 0, 59, 30), true, 1, false, "1時間"},
        {Span(0, 1, 59, 30), true, 2, false, "2時間"},
        {Span(1, 23, 30, 0), true, 2, false, "2日"},
        {Span(1, 23, 59, 30), true, 3, false, "1日24時間"},
        {Span(0, 23, 59, 30), true, 2, false, "24時間"},
        {Span(0, 23, 59, 30), true, 1, false, "1日"},
        {Span(0, 1, 5, 0), true, 3, true, "1時間05分00秒"},
        {Span(0, 1, 5, 0) + 999, true, 3, false, "1時間5分"},
        {Span(0, 25, 0, 0), false, 2, false, "25時間"},
        {Span(0, 25, 0, 0), true, 2, false, "1日1時間"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(app::GetTimeTextUnit(c.time, c.useDay, c.units, c.figures, u'0'), c.text);
    }

    // The units follow a switch of language made after the first texts.
    Speak(Config::LANGUAGE_ENGLISH);
    Language::SetTextTable({{"<0>時間", "<0>h"}, {"<0>分", "<0>m"}});
    // One of the two spaces is the pad character in front of the 5, the other separates the units,
    // which Japanese writes without a gap.
    EXPECT_EQ(app::GetTimeTextUnit(Span(0, 1, 5, 0), true, 2, true, u' '), "1h  5m");
}

// Unlike the unit texts these cut off: 59.999 seconds stay 59, and 456 milliseconds show as 45
// hundredths. A negative race time and the largest int have texts of their own. Night wraps
// around: it holds at 17999 and 75600, but not at 18000.
TEST_F(Texts, ClocksAndRaceTimes) {
    EXPECT_EQ(app::GetTimeText(59'999), "59秒");
    EXPECT_EQ(app::GetTimeText(Span(1, 0, 59, 0)), "1日");
    EXPECT_EQ(app::GetTimeText(Span(0, 2, 3, 4)), "2時間と3分");
    EXPECT_EQ(app::GetTimeText(Span(1, 1, 1, 1), true), "1d 01:01:01");
    EXPECT_EQ(app::GetTimeString(83'456), "1:23.45");
    EXPECT_EQ(app::GetTimeString(-1), "-:--:--");
    EXPECT_EQ(app::GetTimeString(std::numeric_limits<int>::max()), "ﾘﾀｲｱ");
    EXPECT_TRUE(app::CheckNightTime(17'999));
    EXPECT_FALSE(app::CheckNightTime(18'000));
    EXPECT_TRUE(app::CheckNightTime(75'600));
}

TEST_F(Texts, DatesAreInTheSavedZone) {
    SysSaveString(SYSSAVES_TIMEZONE) = "Asia/Tokyo";
    // The fourth field is the day of the week, counted from Sunday as 0; this was a Thursday.
    EXPECT_TRUE(app::GetCalendar(0).SameElements({1970, 1, 1, 4, 9, 0, 0, 0}));

    // `TZ=Asia/Tokyo date -d "2024-02-29 23:59:58" +%s`
    constexpr int64_t LEAP_DAY = 1'709'218'798'007;
    EXPECT_EQ(app::GetCalendarTime(2024, 2, 29, 23, 59, 58, 7), LEAP_DAY);
    EXPECT_TRUE(app::GetCalendar(LEAP_DAY).SameElements({2024, 2, 29, 4, 23, 59, 58, 7}));

    // A caller's array is filled and handed back; without one, each call has its own.
    const Array<int> fields(app::CAL_END);
    EXPECT_EQ(app::GetCalendar(fields, LEAP_DAY, false), fields);
    EXPECT_TRUE(fields.SameElements({2024, 2, 29, 4, 23, 59, 58, 7}));
    const Array<int> epoch = app::GetCalendar(0);
    EXPECT_NE(app::GetCalendar(LEAP_DAY), epoch);
    // Read after a second call, so a buffer shared between the calls would show 2024 here.
    EXPECT_EQ(epoch[app::CAL_YEAR], 1970);
}

// Fields set one by one on top of today can pass through a day that does not exist: from 31
// January, switching to February first would roll over into March.
TEST_F(Texts, ADateIsFoundFromAnyDayOfTheClock) {
    SysSaveString(SYSSAVES_TIMEZONE) = "Asia/Tokyo";
    // From the last day of a month, which February and April lack, and from a leap day.
    for (const int64_t now :
         {app::GetCalendarTime(2027, 1, 31, 23, 0, 0, 0), app::GetCalendarTime(2024, 2, 29, 1, 0, 0, 0)}) {
        Clock::UseVirtual(now);
        const Array<int> today = app::GetCalendar(nullptr, false);
        EXPECT_TRUE(app::GetCalendar(app::GetCalendarTime(2025, 2, 28, 7, 8, 9, 10))
                        .SameElements({2025, 2, 28, 5, 7, 8, 9, 10}));
        EXPECT_TRUE(
            app::GetCalendar(app::GetCalendarTime(2027, 4, 30, 0, 0, 0, 0)).SameElements({2027, 4, 30, 5, 0, 0, 0, 0}));
        // The round trip gives back the clock only because both starting times lie on a full hour.
        EXPECT_EQ(app::GetCalendarTime(today[app::CAL_YEAR], today[app::CAL_MONTH], today[app::CAL_DAY],
                                       today[app::CAL_HOUR], 0, 0, 0),
                  now);
    }
}

// Results are cut to whole numbers with the program's own factors: 1000 kg give 2202. A unit has
// to stand by itself, though a placeholder or a final dot may accompany it; mg and a unit glued to
// another word stay as they are.
TEST_F(Texts, QuantitiesAreConvertedOnlyForTheUnitedStates) {
    EXPECT_EQ(app::ChangeMeasurementSystem(123'456'789, "kg"), 123'456'789);
    EXPECT_EQ(app::ChangeMeasurementSystem("5 kg", nullptr), "5 kg");

    Speak(Config::LANGUAGE_ENGLISH);
    struct Case {
        const char* unit;
        int64_t value;
        const char* converted;
    };
    const Case cases[] = {
        {"g", 35, "oz."},   {"<0> kg", 2202, "<0> lb."}, {"kg.", 2202, "lb."},
        {"km", 625, "mi"},  {"l", 264, "gal"},           {"fl oz.", 35, "fl oz."},
        {"MPG", 33, "MPG"}, {"mg", 1000, "mg"},          {"燃料l", 1000, "燃料l"},
    };
    for (const Case& c : cases) {
        String unit;
        EXPECT_EQ(app::ChangeMeasurementSystem(1000, c.unit, unit), c.value) << c.unit;
        EXPECT_EQ(unit, c.converted);
    }
    // No unit at all is left as it is.
    EXPECT_EQ(app::ChangeMeasurementSystem(1000, nullptr), 1000);
}

TEST_F(Texts, QuantitiesInsideTexts) {
    Speak(Config::LANGUAGE_ENGLISH);
    EXPECT_EQ(app::ChangeMeasurementSystem("Holds 1,500 ml", nullptr), "Holds 50.7 oz.");
    EXPECT_EQ(app::ChangeMeasurementSystem("Length in km", nullptr), "Length in mi");
    // The text already names the new unit, but the argument says that its number is still in
    // kilograms.
    EXPECT_EQ(app::ChangeMeasurementSystem("+1000 lb. now", "kg"), "+2,202 lb. now");
    // 0.264 is cut to one decimal.
    EXPECT_EQ(app::ChangeMeasurementSystem("1 l", nullptr), "0.2 gal");

    String shown;
    // False tells that nothing was converted, yet the output still receives the text.
    EXPECT_FALSE(app::ChangeMeasurementSystem("ca. 5 kg", shown, "kg"));
    EXPECT_EQ(shown, "ca. 5 kg");

    // A small value gets more decimals than the one asked for, which could not show it.
    EXPECT_EQ(app::GetMeasurementSystemString(0.05f, 1), "0.05");
    EXPECT_EQ(app::GetMeasurementSystemString(0.004f, 0), "0");

    Language::SetTextTable({{"<0>℃", "<0>F"}});
    EXPECT_EQ(app::GetTemperature("<0>℃", 30), "86F");
    // -1 * 9 / 5 + 32 is 30.2; dividing in whole numbers first would give 31.
    EXPECT_EQ(app::GetTemperature("<0>℃", -1), "30F");
}

}  // namespace
}  // namespace game
