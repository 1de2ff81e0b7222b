#include <gtest/gtest.h>

#include "framework/base/boxed.h"
#include "framework/base/extensions.h"
#include "framework/base/jmath.h"
#include "framework/base/jrandom.h"

namespace quorvel {
namespace {

TEST(Boxed, ParsesIntegers) {
    const std::tuple<const char*, int, int> cases[] = {
        {" 42 ", 10, 42},  {"+7", 10, 7},    {"-2147483648", 10, INT32_MIN},
        {"ff", 16, 255},   {"10", 8, 10},    {"FFFFFFFF", 16, -1},
        {"-101", 2, -101}, {" 36 ", 36, 36}, {"99", 0, 99}};
    for (const auto& [text, radix, value] : cases) {
        EXPECT_EQ(JInteger::ParseInt(text, radix), value) << text;
    }
    for (const char* text : {"", "-", "1,000", "1 2", "+-1", "1.0", "１"}) {
        EXPECT_THROW(JInteger::ParseInt(text), FormatException) << text;
    }
    EXPECT_THROW(JInteger::ParseInt("-1", 16), FormatException);
    EXPECT_THROW(JInteger::ParseInt("zZ", 36), FormatException);
    EXPECT_THROW(JInteger::ParseInt("2147483648"), OverflowException);
    EXPECT_THROW(JLong::ParseLong("99999999999999999999"), OverflowException);
    EXPECT_THROW(JByte::ParseByte("100", 16), OverflowException);
    EXPECT_THROW(JInteger::ParseInt(nullptr), ArgumentNullException);
    EXPECT_EQ(JByte::ParseByte("80", 16), -128);
    EXPECT_EQ(JLong::ParseLong("-9223372036854775808"), JLong::MIN_VALUE);
}

TEST(Boxed, ParsesReals) {
    const std::pair<const char*, double> cases[] = {{"1,234.5", 1234.5}, {"5-", -5}, {" .5 ", 0.5},
                                                    {"-2.", -2},         {",5", 5},  {"-,5", -5}};
    for (const auto& [text, value] : cases) {
        EXPECT_EQ(JDouble::ParseDouble(text), value) << text;
    }
    for (const char* text : {"", ".", "1e3", "-5-", "1.2.3", "1.2,3", "5 -", "- 5"}) {
        EXPECT_THROW(JDouble::ParseDouble(text), FormatException) << text;
    }
    EXPECT_THROW(JFloat::ParseFloat(std::string(50, '9')), OverflowException);
    EXPECT_EQ(JFloat::ParseFloat("0." + std::string(60, '0') + "1"), 0.0f);
}

TEST(Boxed, TextAndEquality) {
    EXPECT_EQ(JInteger::ToString(-5, 2), "-101");
    EXPECT_EQ(JInteger::ToString(JInteger::MIN_VALUE, 16), "-80000000");
    EXPECT_EQ(JLong::ToString(-255, 1), "-ff");
    EXPECT_EQ(JInteger::ToHexString(-1), "ffffffff");
    EXPECT_EQ(Extensions::ToString(1.999, 3, 2), "  1.99");
    EXPECT_EQ(Extensions::ToString(-0.0625f, 1, 2), "-0.06");
    EXPECT_TRUE(JInteger(5).Equals(JInteger(5)));
    EXPECT_FALSE(JInteger(5).Equals(JLong(5)));
    // A box stands in a list of objects, and compares with whatever it meets there.
    const Ref<Object> boxed = Make<JInteger>(5);
    EXPECT_EQ(As<JInteger>(boxed)->IntValue(), 5);
    EXPECT_TRUE(JInteger(5).Equals(boxed));
    EXPECT_FALSE(JInteger(5).Equals(Ref<Object>()));
    EXPECT_FALSE(JInteger(5).Equals(*Make<Object>()));
    EXPECT_EQ(boxed->ToString(), "5");
    EXPECT_THROW(static_cast<void>(static_cast<int>(*Ref<JInteger>())), NullReferenceException);
    static_assert(std::is_convertible_v<JInteger, int> && !std::is_convertible_v<JBoolean, bool>);
    EXPECT_TRUE(JCharacter::IsDigit(u'５'));
    EXPECT_EQ(JMath::Clamp(5, 10, 0), 10);
    EXPECT_EQ(JMath::Max(JFloat::NaN, 1.0f), 1.0f);
    EXPECT_TRUE(std::isnan(JMath::Max(1.0f, JFloat::NaN)));
    EXPECT_TRUE(std::isnan(JMath::Min(1.0, JDouble::NaN)));
    EXPECT_EQ(JMath::Clamp(-1, 0, 10), 0);
    EXPECT_EQ(JMath::Abs(JInteger::MIN_VALUE), JInteger::MIN_VALUE);
    EXPECT_TRUE(std::signbit(JMath::Abs(-0.0)));
    EXPECT_EQ(JInteger::ToBinaryString(5), "101");
    EXPECT_EQ(JInteger::ToOctalString(-1), "37777777777");
    EXPECT_FALSE(JDouble(JDouble::NaN).Equals(JDouble(JDouble::NaN)));
    EXPECT_TRUE(JDouble(0.0).Equals(JDouble(-0.0)));
    EXPECT_EQ(JDouble(0.0).GetHashCode(), JDouble(-0.0).GetHashCode());
    EXPECT_THROW(JByte::ParseByte("128"), OverflowException);
    EXPECT_EQ(JFloat::MIN_VALUE, -JFloat::MAX_VALUE);
}

TEST(JRandom, EachGeneratorIsExactAndKeepsItsOwnPlace) {
    using Logics = JRandom::Logics;
    const std::pair<Logics, int> draws[] = {
        {Logics::Default, 1559595546},      {Logics::Tessel2018, 1976681210}, {Logics::Xorshift128, 88675226},
        {Logics::Xorshift128, -1027908693}, {Logics::Tessel2018, 551155468},  {Logics::Default, 1755192844},
        {Logics::Xorshift128, 1291460570},  {Logics::Tessel2018, 2145952487}, {Logics::Default, 1649316166}};
    JRandom random(0);
    for (const auto& [logic, value] : draws) {
        JRandom::Logic = logic;
        EXPECT_EQ(random.NextInt(), value);
    }
}

TEST(JRandom, BothSubtractiveGeneratorsFollowTheirSeedExactly) {
    using Logics = JRandom::Logics;
    struct Case {
        int64_t seed;
        std::array<int, 4> plain;
        std::array<int, 4> longer;
    };
    const Case cases[] = {
        {12345, {203606488, 897811492, 729885803, 32124476}, {1985864770, 1522750801, 1134665769, 1395957592}},
        {-987654321, {2097911676, 1984364728, 209486165, 1972945920}, {1438844604, 1551830780, 1742060700, 1921764488}},
        {INT32_MAX, {1341889824, 469024996, 1922776196, 1925089816}, {1951329079, 1038825096, 950658685, 337987677}},
    };
    for (const Case& c : cases) {
        for (const auto& [logic, expected] : {std::pair{Logics::Default, c.plain}, {Logics::Tessel2018, c.longer}}) {
            JRandom::Logic = logic;
            JRandom random(c.seed);
            // Past the table's length, so that every slot has been drawn and rewritten once.
            for (int draw = 0; draw < 60; draw++)
                random.NextInt();
            std::array<int, 4> drawn{};
            for (int& value : drawn)
                value = random.NextInt();
            EXPECT_EQ(drawn, expected) << c.seed << " " << static_cast<int>(logic);
        }
    }
    JRandom::Logic = Logics::Default;
}

TEST(JRandom, Seeds) {
    EXPECT_EQ(JRandom(-5).NextInt(), JRandom((int64_t{1} << 32) + 5).NextInt());
    EXPECT_EQ(JRandom(INT32_MIN).NextInt(), JRandom(INT32_MAX).NextInt());

    JRandom random(1);
    JRandom::fix_ = true;
    random.SetSeed(12345);
    JRandom::fix_ = false;
    EXPECT_EQ(random.NextInt(0), 1559595546);
    EXPECT_EQ(random.NextInt(1000), 844);
}

}  // namespace
}  // namespace quorvel
