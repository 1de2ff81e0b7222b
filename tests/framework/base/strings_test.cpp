/*
 * Pins down the edge cases of the text helpers: decoding and encoding, classic string methods,
 * splitting and joining, templates, error messages, URL and Base64 coding, and regular
 * expressions. Most checks compare one call with a literal result, so the literals are the
 * specification. Many concern text outside ASCII, where bytes, UTF-16 units and characters differ
 * in number. Others fix which bad input throws, which yields a replacement character and which
 * yields null.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "framework/base/byte_array_input_stream.h"
#include "framework/base/digest.h"
#include "framework/base/exceptions.h"
#include "framework/base/jstring.h"
#include "framework/base/regex.h"
#include "framework/base/string_ex.h"
#include "framework/base/string_util.h"
#include "framework/base/url_encoder.h"
#include "support/config_scope.h"

namespace quorvel {
namespace {

using testing::ElementsAre;

TEST(JString, OnlyWholeArraysLoseTheirByteOrderMark) {
    const Bytes marked = {0xEF, 0xBB, 0xBF, 'A'};
    EXPECT_EQ(JString::New(marked), "A");
    EXPECT_EQ(JString::New(marked, "utf-8"), "A");
    // A range keeps the mark even when it covers the whole array. The next range, from 2 with
    // length 3, would end at 5 in an array of four.
    EXPECT_EQ(JString::New(marked, 0, 4), "\uFEFFA");
    EXPECT_THROW(JString::New(marked, 2, 3), ArgumentOutOfRangeException);
    EXPECT_THROW(JString::New(marked, "no-such-encoding"), ArgumentException);
}

TEST(JString, ShiftJis) {
    int doubleByteCodes = 0;
    for (int code = 0x100; code <= 0xFFFF; code++) {
        // A result of 0 means that the code has no character.
        if (JString::GetUnicode(code) != 0) doubleByteCodes++;
    }
    // With the 762 extension kanji, which only a lookup reaches.
    EXPECT_EQ(doubleByteCodes, 6962 + 762);
    EXPECT_EQ(JString::GetUnicode(0xFA40), u'\u2170');
    EXPECT_EQ(JString::GetUnicode(0xED40), u'\u7E8A');
    // Decoding does not use the extension kanji that GetUnicode finds: 0xFA gives U+0000, and 0x40
    // is then read by itself as an at sign.
    EXPECT_EQ(JString::GetSJIS(Bytes{0xFA, 0x40}, 0, 2), String(std::u16string{u'\0', u'@'}));

    const Bytes bytes = {0x88, 0x9F, 0x5C, 0xB1, 0x81, 0x60, 0xEA, 0xA4};
    // One- and two-byte codes are mixed here. 5C is a backslash, B1 a half-width kana, and 81 60
    // the full-width tilde U+FF5E. Encoding the text again must give the same bytes.
    EXPECT_EQ(JString::New(bytes, "shift_jis"), "亜\\ｱ\uFF5E\u7199");
    EXPECT_TRUE(StringEx::GetBytes("亜\\ｱ\uFF5E\u7199", "Shift_Jis").SameElements(bytes));
    // The emoji takes two UTF-16 units but is replaced by one question mark.
    EXPECT_THAT(StringEx::GetBytes("a😀b", "Shift_Jis"), ElementsAre('a', '?', 'b'));
    EXPECT_EQ(JString::New(Bytes{0x80}, "Shift_JIS"), String::Of(u'\0'));
    // The range ends after the lead byte 0x88. Its second byte exists in the array but lies
    // outside the range.
    EXPECT_THROW(JString::GetSJIS(bytes, 0, 1), IndexOutOfRangeException);
}

TEST(JString, EdgesOfTheDecodersAndValues) {
    EXPECT_EQ(JString::New(Bytes{0xEF, 0xBB, 0xBF}), "");
    // A mark with nothing after it gives an empty string, which is not the same as a null one.
    EXPECT_FALSE(JString::New(Bytes{0xEF, 0xBB, 0xBF}).IsNull());
    // Two bytes of the mark are no mark, and together they decode to one replacement character.
    EXPECT_EQ(JString::New(Bytes{0xEF, 0xBB}), "\uFFFD");
    EXPECT_EQ(JString::New(Bytes{0xEF, 0xBB, 0xBF}, 0, 3), "\uFEFF");
    EXPECT_EQ(JString::New(Bytes{0x82, 0xA0, 0x41, 0xB1, 0x81, 0x5F, 0x5C}, "shift_jis"), "\u3042A\uFF71\uFF3C\\");
    EXPECT_THROW(JString::New(Bytes{0x81}, "Shift_JIS"), IndexOutOfRangeException);
    EXPECT_THROW(JString::GetSJIS(Bytes{0x41}, 1, 1), ArgumentOutOfRangeException);
    EXPECT_EQ(JString::ValueOf(true), "True");
    EXPECT_EQ(JString::ValueOf(Ref<Object>()), "null");
    EXPECT_EQ(JString::ValueOf(-5), "-5");
    EXPECT_EQ(JString::ValueOf(int64_t{10000000000}), "10000000000");
    EXPECT_EQ(JString::ValueOf(u'x'), "x");
    EXPECT_EQ(JString::ValueOf(Array<char16_t>()), "");
    EXPECT_THROW(JString::ValueOf(Array<char16_t>{u'a'}, 1, 1), ArgumentOutOfRangeException);
}

TEST(StringEx, EdgesOfTheClassicMethods) {
    EXPECT_TRUE(StringEx::EqualsIgnoreCase(nullptr, nullptr));
    EXPECT_FALSE(StringEx::EqualsIgnoreCase("abc", nullptr));
    EXPECT_TRUE(StringEx::StartsWith("abc", "c", 2));
    EXPECT_THROW(StringEx::StartsWith("abc", "a", -1), IndexOutOfRangeException);
    EXPECT_EQ(StringEx::SubstringJ("abc", 1, 1), "");
    // A start equal to the length is still valid and gives an empty text, while one further
    // throws. IndexOf draws the same line at 3 and 4.
    EXPECT_EQ(StringEx::SubstringJ("abc", 3), "");
    EXPECT_THROW(StringEx::SubstringJ("abc", 4), ArgumentOutOfRangeException);
    EXPECT_EQ(StringEx::IndexOf("abc", 'c', 3), -1);
    EXPECT_THROW(StringEx::IndexOf("abc", 'c', 4), ArgumentOutOfRangeException);
    // The character code is cut to 16 bits, so the extra 0x10000 disappears and the search is for
    // c.
    EXPECT_EQ(StringEx::IndexOf("abc", 0x10000 + 'c'), 2);
    // An empty text returns -1 whatever the start, whereas a start past the end of a text with
    // characters throws.
    EXPECT_EQ(StringEx::LastIndexOf("", 'a', 5), -1);
    EXPECT_THROW(StringEx::CharAt("abc", 3), IndexOutOfRangeException);
    EXPECT_THROW(StringEx::Length(nullptr), NullReferenceException);
}

TEST(StringEx, PositionsAreNotClamped) {
    // The second number is an end position, not a length, so 1 to 2 is one character.
    EXPECT_EQ(StringEx::SubstringJ("abc", 1, 2), "b");
    EXPECT_THROW(StringEx::SubstringJ("abc", 2, 1), ArgumentOutOfRangeException);
    // Searches backwards from index 1, passes b and finds the a at 0.
    EXPECT_EQ(StringEx::LastIndexOf("aba", 'a', 1), 0);
    EXPECT_THROW(StringEx::LastIndexOf("abc", 'a', 3), ArgumentOutOfRangeException);
    // An empty prefix matches even at a position past the end, but a null text still throws.
    EXPECT_TRUE(StringEx::StartsWith("abc", "", 10));
    EXPECT_FALSE(StringEx::StartsWith("abc", "cd", 2));
    EXPECT_TRUE(StringEx::EqualsIgnoreCase("abc", "ABC"));
    EXPECT_FALSE(StringEx::EqualsIgnoreCase("", nullptr));
    // Covers pairs whose capitals lie outside Latin-1, and the final sigma, which shares its
    // capital with the ordinary one.
    EXPECT_TRUE(StringEx::EqualsIgnoreCase("ÿāς", "ŸĀΣ"));
    EXPECT_THROW(StringEx::StartsWith(nullptr, "", 0), NullReferenceException);
}

TEST(StringUtil, WellFormedUtf8IsNeverTakenForShiftJis) {
    // The text really contains U+FFFD, so finding that character after decoding must not count as
    // a sign of the wrong encoding.
    EXPECT_EQ(StringUtil::GetString(StringEx::GetBytes("あ\uFFFD")), "あ\uFFFD");
    EXPECT_EQ(StringUtil::GetCode({0xEF, 0xBB, 0xBF}), "UTF-8");
    EXPECT_EQ(StringUtil::GetCode({0x82, 0xA0}), "Shift_JIS");
    EXPECT_EQ(StringUtil::GetString({0x82, 0xA0}), "あ");
    // 0x82 cannot stand there in UTF-8, and as a Shift_JIS lead byte it lacks its second byte.
    EXPECT_THROW(StringUtil::GetCode({0x41, 0x82}), IndexOutOfRangeException);
    EXPECT_THROW(StringUtil::GetString({0x41, 0x82}), IndexOutOfRangeException);
}

TEST(StringUtil, Split) {
    // By default the pieces are trimmed and the empty ones kept. The trim takes the carriage
    // return but not the ideographic space.
    EXPECT_THAT(StringUtil::Split(" a\r,,\u3000,", ","), ElementsAre("a", "", "\u3000", ""));
    // With the third argument true, pieces that are empty after trimming are dropped.
    EXPECT_THAT(StringUtil::Split("a:: ::b", "::", true), ElementsAre("a", "b"));
    EXPECT_THAT(StringUtil::Split("", ","), ElementsAre());
    // With escapes on, an escaped comma does not separate, a double backslash gives one and the
    // comma after it separates again. The unknown escape \q and the lone backslash at the end
    // vanish.
    EXPECT_THAT(StringUtil::Split(R"(a\,b\\,c\t\qd\)", ",", false, false, true), ElementsAre("a,b\\", "c\td"));
    EXPECT_THAT(StringUtil::SplitIntegers("1, -2,,3", ","), ElementsAre(1, -2, 3));

    ByteArrayInputStream lines(StringEx::GetBytes("\uFEFFa\r\nb\n"));
    // The byte order mark is removed, but lines end at the line feed alone, so the carriage return
    // stays. The final line feed leaves an empty last line.
    EXPECT_THAT(StringUtil::LoadStringArray(lines), ElementsAre("a\r", "b", ""));
}

TEST(StringUtil, SplitsAsTheStringItselfSplits) {
    // Includes separators that overlap or form anew around a match, an empty separator, and a lone
    // surrogate given as raw bytes.
    const std::pair<const char*, const char*> cases[] = {
        {",", ","},
        {"a,", ","},
        {",,a", ","},
        {" a ,\tb\n", ","},
        {"😀\t\xED\xA0\x80\t", "\t"},
        {"a<br>b<br>", "<br>"},
        {"<br<br>>", "<br>"},
        {"aaa", "aa"},
        {"a", ""},
    };
    for (const auto& [text, separator] : cases) {
        SCOPED_TRACE(text);
        // The string's own Split supplies the expected pieces, so the two must agree on each case.
        const Array<String> expected = String(text).Split(separator);
        EXPECT_TRUE(StringUtil::Split(text, separator, false, false, false).SameElements(expected));

        // None of these has other white space than ASCII's, where the two trims agree.
        std::vector<String> trimmed;
        for (const String& piece : expected) {
            if (piece.Trim().Length() > 0) trimmed.push_back(piece.Trim());
        }
        EXPECT_THAT(StringUtil::Split(text, separator, true), testing::ElementsAreArray(trimmed));
    }
}

TEST(StringUtil, JoinsAndPads) {
    // A leading null adds nothing, not even a separator, because the result is still empty. A null
    // between values leaves an empty place, and an array is spread out into its elements.
    EXPECT_EQ(StringUtil::Join(",", nullptr, "A", String(), Array<int>{1, 2}), "A,,1,2");
    EXPECT_EQ(StringUtil::Join(",", "A", Array<int>(), "B"), "A,,B");
    // Onto a builder that already holds text, even the first value comes after a separator.
    std::u16string sb = u"X";
    StringUtil::Join(sb, ",", nullptr, Array<Array<int>>{{1}, {2, 3}});
    EXPECT_EQ(String(sb), "X,,1,2,3");
    EXPECT_EQ(StringUtil::FormatString(7, 3), "  7");
    // The padding fits a width counted in UTF-8 bytes: the full-width digit already takes 3.
    // Below, 1 + 3 + 3 = 7 is short of 8, so a third ideographic space is added.
    EXPECT_EQ(StringUtil::FormatString("７", 3), "７");
    EXPECT_EQ(StringUtil::FormatString("7", 8, u'\u3000', true), "7\u3000\u3000\u3000");
    EXPECT_EQ(StringUtil::ToWideString("A 1~"), "Ａ １\uFF5E");
}

TEST(StringUtil, FillsTemplates) {
    const test::ConfigScope config;
    // The tab separates the values, so there are two, the second one empty. The placeholder <2>
    // has no value and stays as it is.
    EXPECT_EQ(StringUtil::Replace("<0>と<1><2>", "A\t"), "Aと<2>");
    // Inserted text is not searched again, or this replacement would never end.
    EXPECT_EQ(StringUtil::Replace("aaa", "a", "aa"), "aaaaaa");
    EXPECT_EQ(StringUtil::Replace("<0>さん", "Aさん"), "Aさんさん");

    StringUtil::SanSanRemove = true;
    // The value already ends with the suffix, so the one in the template is dropped, even across a
    // tag. A value that doubles it by itself is left alone in the next check.
    EXPECT_EQ(StringUtil::Replace("<0></co>さん", "Aさん"), "Aさん</co>");
    EXPECT_EQ(StringUtil::Replace("<0>", "さんさん"), "さんさん");
    // The flag is static and would otherwise carry over into later tests.
    StringUtil::SanSanRemove = false;
}

TEST(NotPermitException, AdvisesThePlayerAndReportsItsCause) {
    const test::ConfigScope config;
    const auto cause = std::make_exception_ptr(IOException("denied"));
    const NotPermitException error(NotPermitException::PermissionType::Storage, "denied", cause);
    EXPECT_TRUE(error.DisplayMessage().StartsWith("権限：ストレージ"));
    EXPECT_TRUE(error.DisplayMessage().EndsWith("<br>denied"));
    // With a cause, the text names the cause and not this exception. Without one, as below, it
    // names the exception itself.
    EXPECT_EQ(error.ToString(), "IOException: denied");
    EXPECT_EQ(error.Type(), NotPermitException::PermissionType::Storage);

    // A type other than Storage gets the general advice, with the message after the line break
    // tag.
    const NotPermitException other(static_cast<NotPermitException::PermissionType>(1), "x", nullptr);
    EXPECT_EQ(other.DisplayMessage(), "アプリの設定画面から「アプリの権限」をすべてオンにして再起動して下さい。<br>x");
    EXPECT_EQ(other.ToString(), "NotPermitException: x");
    const QuorvelException shown("for the player");
    EXPECT_EQ(shown.DisplayMessage(), "for the player");
    EXPECT_FALSE(shown.Cause());
}

TEST(UrlEncoding, RoundTrips) {
    const std::pair<String, String> cases[] = {
        {"", ""}, {"a b", "%61+%62"}, {"*-._~+", "*-._%7E%2B"}, {"あ", "%E3%81%82"}, {"😀", "%F0%9F%98%80"}};
    // Both directions are checked on the same pairs. A space travels as a plus sign, and the emoji
    // as one four-byte sequence, not as two surrogates.
    for (const auto& [text, encoded] : cases) {
        EXPECT_EQ(URLEncoder::Encode(text), encoded);
        EXPECT_EQ(URLDecoder::Decode(encoded), text);
    }
    // Cutting off the first unit leaves half a surrogate pair, which is encoded as U+FFFD.
    EXPECT_EQ(URLEncoder::Encode(String("😀").Substring(1)), "%EF%BF%BD");
    // The space after the percent sign is accepted as part of the number, so "% A" becomes 0x0A, a
    // line feed. The lone byte E3 starts a sequence that never ends and gives U+FFFD.
    EXPECT_EQ(URLDecoder::Decode("😀a% A%e3"), "😀a\n\uFFFD");
    EXPECT_THROW(URLDecoder::Decode("%4"), Exception);
    // An unknown encoding is reported even when there is no text to convert.
    EXPECT_THROW(URLEncoder::Encode("", "no-such-encoding"), ArgumentException);
    EXPECT_THROW(URLDecoder::Decode("", "no-such-encoding"), ArgumentException);
    EXPECT_THROW(URLDecoder::Decode("%G1"), FormatException);
    EXPECT_THROW(URLEncoder::Encode(nullptr), NullReferenceException);
    EXPECT_THROW(URLDecoder::Decode(nullptr), NullReferenceException);
}

TEST(Regex, FindsGroups) {
    const Regex regex(R"((\d+)(x)?-(\w+))");
    const RegexMatch match = regex.Match("😀 12-あb");
    // The index counts UTF-16 units: two for the emoji and one for the space.
    EXPECT_EQ(match.Index(), 3);
    EXPECT_EQ(match.Group(1), "12");
    // The optional group took no part in the match, which differs from matching an empty text.
    EXPECT_FALSE(match.HasGroup(2));
    EXPECT_EQ(match.Group(3), "あb");
    // Half a surrogate pair gives no match and no exception.
    EXPECT_FALSE(regex.IsMatch(String("😀").Substring(1)));
    EXPECT_TRUE(Regex("^" + Regex::Escape("a.(b]") + "$", Regex::IGNORE_CASE).IsMatch("A.(B]"));
    EXPECT_THROW(Regex("("), ArgumentException);
}

TEST(Regex, Replaces) {
    // For "ab", $2 and ${1} give "ba", $$ a dollar sign and $& the whole match. There is no group
    // 9, so $9 stays as written, as does the last dollar sign. For "a" the second group is empty.
    EXPECT_EQ(Regex("(a)(b)?").Replace("ab a", "[$2${1}$$$&$9$]"), "[ba$ab$9$] [a$a$9$]");
    // The pattern matches the empty text at the three borders, but not between the two halves of
    // the emoji.
    EXPECT_EQ(Regex("x*").Replace("a😀", "-"), "-a-😀-");
}

TEST(Digest, MatchesTheCommandLineTools) {
    EXPECT_EQ(MD5::GetValue(String("abc")), "900150983cd24fb0d6963f7d28e17f72");
    // One, two and six bytes cover two padding signs, one and none.
    const std::pair<String, String> cases[] = {{"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foobar", "Zm9vYmFy"}};
    for (const auto& [text, encoded] : cases) {
        EXPECT_EQ(Base64::Encode(StringEx::GetBytes(text)), encoded);
        EXPECT_EQ(JString::New(Base64::Decode(encoded)), text);
    }
    // Wrong padding, foreign characters and even white space make the result null, and nothing is
    // thrown.
    for (const char* malformed : {"Zg=", "Z===", "Zg=a", "Zg!a", "Zg==\n", "Zm9v\nYmFy", "Zm9v YmFy"}) {
        EXPECT_TRUE(Base64::Decode(malformed).IsNull()) << malformed;
    }
}

}  // namespace
}  // namespace quorvel
