/*
 * Pins down how the runtime's references, arrays, strings and arithmetic act at their edges, where
 * misuse must throw a typed exception or give a defined value. Null and empty are kept apart
 * throughout, and text is counted in UTF-16 units but converted from and to UTF-8, with iconv as
 * the independent measure. The tests share no state but the misuse observer, which its test
 * removes again.
 */
#include <gmock/gmock.h>
#include <iconv.h>

#include <climits>
#include <cmath>
#include <iterator>
#include <string>

#include "runtime/runtime.h"
#include "runtime/utf8.h"

namespace quorvel {
namespace {

struct Vehicle : Object {
    // Works only on an object that a `Ref` owns: called on the bare temporary in the test below,
    // it throws.
    Ref<Vehicle> Me() { return Self(this); }
    Weak<Vehicle> ahead;
    int laps = 0;
};
struct Kart : Vehicle {};
struct Truck : Vehicle {};

TEST(Ref, MisuseThrowsAndIdentitySurvivesCasts) {
    const Ref<Vehicle> none;
    EXPECT_TRUE(none == nullptr);
    EXPECT_THROW(none->laps++, NullReferenceException);

    const Ref<Vehicle> kart = Make<Kart>();
    EXPECT_TRUE(kart->Me() == As<Kart>(kart));
    // For a wrong type `As` gives null where `Cast` throws; a null reference passes through `Cast`
    // as null.
    EXPECT_FALSE(As<Truck>(kart));
    EXPECT_THROW(Cast<Truck>(kart), InvalidCastException);
    EXPECT_FALSE(Cast<Truck>(none));
    EXPECT_THROW(Kart().Me(), InvalidOperationException);
}

TEST(Weak, ReadsAsNullOnceItsTargetIsGone) {
    Vehicle follower;
    Ref<Vehicle> leader = Make<Truck>();
    follower.ahead = leader;
    follower.ahead->laps = 3;
    EXPECT_TRUE(follower.ahead == leader);
    EXPECT_EQ(leader->laps, 3);

    // `leader` held the only strong reference, so the truck is destroyed here and `ahead` turns
    // null by itself.
    leader = nullptr;
    EXPECT_TRUE(follower.ahead == nullptr);
    EXPECT_THROW(follower.ahead->laps++, NullReferenceException);
}

/// A range of `count` zeros that takes no memory, to be measured rather than copied.
struct Zeros {
    struct Iterator {
        using iterator_category = std::random_access_iterator_tag;
        using value_type = uint8_t;
        using difference_type = int64_t;
        using pointer = const uint8_t*;
        using reference = uint8_t;
        uint8_t operator*() const { return 0; }
        Iterator& operator++() {
            index++;
            return *this;
        }
        // In 64 bits, so that a range longer than an `int` can count is measured without being
        // walked.
        int64_t operator-(const Iterator& other) const { return index - other.index; }
        bool operator==(const Iterator&) const = default;
        int64_t index;
    };
    Iterator begin() const { return {0}; }
    Iterator end() const { return {count}; }
    int64_t count;
};

TEST(Array, IsSharedCheckedAndTellsNullFromEmpty) {
    const Array<int> first = {1, 2, 3};
    const Array<int> shared = first;
    const Array<int> copy = first.Clone();
    shared[0] = 9;
    EXPECT_THAT(first, testing::ElementsAre(9, 2, 3));
    EXPECT_THAT(copy, testing::ElementsAre(1, 2, 3));

    EXPECT_THROW(first[3], IndexOutOfRangeException);
    EXPECT_THROW(first[-1], IndexOutOfRangeException);
    // The sum 2 + `INT_MAX` overflows an `int`, so a bounds check that merely added the two would
    // let this through.
    EXPECT_THROW(first.Span(2, INT_MAX), ArgumentOutOfRangeException);
    EXPECT_THROW(Array<int>(-1), OverflowException);
    EXPECT_THAT(Array<uint8_t>::From(Zeros{3}), testing::ElementsAre(0, 0, 0));
    // Cut to 32 bits, this length would be 0 and the next one negative: the length has to be
    // checked before it is narrowed.
    EXPECT_THROW(Array<uint8_t>::From(Zeros{int64_t{1} << 32}), OverflowException);
    EXPECT_THROW(Array<uint8_t>::From(Zeros{int64_t{INT32_MAX} + 1}), OverflowException);
    EXPECT_THROW(Array<int>().Length(), NullReferenceException);
    EXPECT_FALSE(Array<int>(0).IsNull());
}

TEST(String, CountsUtf16UnitsAndTellsNullFromEmpty) {
    const String text = "ｺｰｽ😀";
    // Three units for the kana and a surrogate pair for the emoji. The substring below takes the
    // last kana and half of the pair, and a lone half is written as U+FFFD.
    EXPECT_EQ(text.Length(), 5);
    EXPECT_EQ(text.Utf8(), "ｺｰｽ😀");
    EXPECT_EQ(text.Substring(2, 2).Utf8(), "ｽ\uFFFD");
    EXPECT_THROW(text.Substring(6), ArgumentOutOfRangeException);
    EXPECT_THROW(text[5], IndexOutOfRangeException);

    EXPECT_NE(String(), String(""));
    // Null differs from empty, yet joining two nulls gives an empty string.
    EXPECT_EQ(String() + String(), "");
    EXPECT_THROW(String().Length(), NullReferenceException);
}

TEST(String, JoinsSplitsAndMaps) {
    EXPECT_EQ(Concat("Lap ", 2, '/', int64_t{5}, " ", 0.1f, " ", 100000.0, " ", true), "Lap 2/5 0.1 100000 True");
    EXPECT_THAT(String(",a,,b,").Split(','), testing::ElementsAre("", "a", "", "b", ""));
    // The first two letters become one and the third is left: what was put in is not searched
    // again.
    EXPECT_EQ(String("aaa").Replace("aa", "a"), "aa");
    EXPECT_EQ(String("　 a b\n").Trim(), "a b");
    // The signs × and ÷ lie among the accented Latin letters but have no case, so they must stay
    // as they are.
    EXPECT_EQ(String("Éa×ＡЯ").ToLower(), "éa×ａя");
    EXPECT_EQ(String("éa÷ａя").ToUpper(), "ÉA÷ＡЯ");
    // Every script's letters, the sigmas, and a letter beyond the 16-bit range as its pair of units.
    EXPECT_EQ(String("ĀŸΣǅԱႠ𐐀ß").ToLower(), "āÿσǆաⴀ𐐨ß");
    // One character maps to one character, so ß stays, and both small sigmas share a capital:
    // lowering does not always undo raising.
    EXPECT_EQ(String("āÿςσǆաⴀ𐐨ßᾳ").ToUpper(), "ĀŸΣΣǄԱႠ𐐀ßᾼ");
}

TEST(Utf8, MalformedSequencesBecomeReplacementCharacters) {
    // A sequence cut short gives one replacement for all its bytes, and the "z" after it survives.
    // Bytes that can't start or continue a sequence, as in an encoded surrogate, give one each.
    const std::pair<std::string_view, std::u16string_view> cases[] = {
        {"\xC0\x80", u"\uFFFD\uFFFD"}, {"\xE3\x81z", u"\uFFFDz"},     {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
        {"\xF4\x90", u"\uFFFD\uFFFD"}, {"a\xF0\x9F\x98", u"a\uFFFD"},
    };
    for (const auto& [bytes, units] : cases) {
        EXPECT_FALSE(IsWellFormedUtf8(bytes));
        EXPECT_TRUE(DecodeUtf8(bytes) == units);
    }
    EXPECT_TRUE(IsWellFormedUtf8("\uFFFD"));
}

/// What the C library's converter makes of well-formed UTF-8, in the units of this machine's order.
std::u16string ConvertedByIconv(const std::string& utf8) {
    // The byte order is named because plain "UTF-16" may put a byte order mark in front.
    const iconv_t converter = iconv_open("UTF-16LE", "UTF-8");
    std::string in = utf8;
    // UTF-8 never takes fewer bytes than UTF-16 takes units, so this is room enough; the unused
    // end is cut off below.
    std::u16string out(utf8.size(), u'\0');
    char* inAt = in.data();
    size_t inLeft = in.size();
    char* outAt = reinterpret_cast<char*>(out.data());
    size_t outLeft = out.size() * sizeof(char16_t);
    const size_t converted = iconv(converter, &inAt, &inLeft, &outAt, &outLeft);
    iconv_close(converter);
    if (converted == static_cast<size_t>(-1) || inLeft != 0) return u"iconv failed";
    out.resize(out.size() - outLeft / sizeof(char16_t));
    return out;
}

TEST(Utf8, ConvertsAsIconvDoesOnEitherSideOfTheShortTextLimit) {
    std::string repeated;
    for (int i = 0; i < 100; i++) {
        repeated += "あ";
    }
    // Lengths lie on both sides of 256. The repeated kana take 300 bytes but only 100 units, so
    // the two directions meet different lengths for the same text.
    const std::string cases[] = {
        "",
        "a",
        "ｺｰｽ😀",
        "é\u07FF\u0800\uFFFF\U00010000\U0010FFFF",
        std::string(255, 'a') + "😀",
        std::string(256, 'b'),
        std::string(257, 'c'),
        repeated,
        repeated + "😀" + std::string(300, 'd'),
    };
    for (const std::string& text : cases) {
        SCOPED_TRACE(text.size());
        const std::u16string units = ConvertedByIconv(text);
        EXPECT_TRUE(String(text).Units() == units);
        EXPECT_TRUE(String(text.c_str()).Units() == units);
        EXPECT_TRUE(DecodeUtf8(text) == units);
        EXPECT_EQ(EncodeUtf8(units), text);
        EXPECT_EQ(String(units).Utf8(), text);
        EXPECT_EQ(String(text) + String(text), String(text + text));
    }
    const std::u16string loneSurrogates = {u'a', 0xD800, u'b', 0xDC00};
    EXPECT_EQ(EncodeUtf8(loneSurrogates), "a\uFFFDb\uFFFD");
}

TEST(Checked, ConversionAndDivisionAreDefinedEverywhere) {
    EXPECT_EQ(ToInt(-2.9f), -2);
    EXPECT_EQ(ToInt(NAN), 0);
    EXPECT_EQ(ToInt(2147483648.0f), INT_MAX);
    EXPECT_EQ(ToLong(-INFINITY), INT64_MIN);
    // The true quotient is one more than `INT_MAX`, and plain C++ leaves this division undefined.
    EXPECT_EQ(Div(INT_MIN, -1), INT_MIN);
    EXPECT_EQ(Mod(INT_MIN, -1), 0);
    // The remainder takes the sign of the dividend: -7 is 3 * -2 - 1.
    EXPECT_EQ(Mod(-7, 3), -1);
    EXPECT_THROW(Mod(1, 0), DivideByZeroException);
}

TEST(Errors, TheObserverHearsOfMisuseThatIsCaught) {
    std::vector<String> heard;
    SetMisuseObserver([&](const Exception& error) { heard.push_back(error.TypeName()); });
    EXPECT_THROW(At(heard, 0), Exception);
    EXPECT_THROW(throw FormatException(), Exception);
    // The observer refers to `heard`, so it must be removed before that goes out of scope. The
    // `FormatException` thrown directly is not among what it heard.
    SetMisuseObserver(nullptr);
    EXPECT_THAT(heard, testing::ElementsAre("IndexOutOfRangeException"));
}

}  // namespace
}  // namespace quorvel
