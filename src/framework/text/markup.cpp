/*
 * Reads bracketed pieces of text as tags, puts line breaks around page breaks, picks Korean
 * particles, and strips tags or swaps words in whole strings. ParseTag matches a piece against one
 * table and keeps its value as raw text, which Number, Color and Parameters interpret when asked.
 * The removal functions use regular expressions of their own, so a tag added to the table is
 * parsed but not stripped until its pattern names it too. The word replacements are one list that
 * outlives any single layout.
 */
#include "framework/text/markup.h"

#include <charconv>

#include "framework/base/regex.h"
#include "framework/base/string_util.h"
#include "framework/render/graphics.h"
#include "framework/text/text_layout.h"
#include "framework/text/text_util.h"

namespace quorvel::markup {
namespace {

// A spelling that ends in "=>" takes a value; the others must match whole.
struct TagSpelling {
    std::u16string_view text;
    Kind kind;
};

constexpr TagSpelling TAG[] = {
    {u"<co=>", Kind::Color},    {u"</co>", Kind::EndColor},    {u"<si=>", Kind::Size},     {u"</si>", Kind::EndSize},
    {u"<st=>", Kind::Style},    {u"</st>", Kind::EndStyle},    {u"<bl=>", Kind::Blink},    {u"</bl>", Kind::EndBlink},
    {u"<po=>", Kind::Position}, {u"<pic=>", Kind::Pictograph}, {u"<bo=>", Kind::Bold},     {u"</bo>", Kind::EndBold},
    {u"<btn=>", Kind::Button},  {u"<ff>", Kind::PageBreak},    {u"<kr=>", Kind::Particle},
};

struct ParticlePair {
    std::u16string_view afterConsonant;
    std::u16string_view afterVowel;
};

// The position in this array is the pair number that KoreanParticle receives, so reordering the
// pairs would change the meaning of existing texts.
constexpr ParticlePair PARTICLES[] = {{u"은", u"는"}, {u"이", u"가"}, {u"을", u"를"}, {u"으로", u"로"}, {u"과", u"와"}};

constexpr char16_t FIRST_HANGUL = 0xAC00;
constexpr char16_t LAST_HANGUL = 0xD7A3;
/// Syllables come in groups that differ only in the final consonant; the first of each group has none.
constexpr int HANGUL_FINALS = 28;
// The Korean readings of these digits end in a vowel; those of the other digits end in a
// consonant.
constexpr std::u16string_view DIGITS_ENDING_IN_VOWEL = u"2459";

constexpr size_t MAX_HEX_DIGITS = 8;

bool EndsInConsonant(char16_t character) {
    // U+AC00 is 0 past the first syllable, 0 % 28 is 0, so it ends in a vowel; U+AC01 gives 1 and
    // ends in a consonant.
    if (character >= FIRST_HANGUL && character <= LAST_HANGUL) return (character - FIRST_HANGUL) % HANGUL_FINALS != 0;
    // Whatever is neither a Hangul syllable nor one of these digits, a Latin letter for instance,
    // counts as ending in a consonant.
    return DIGITS_ENDING_IN_VOWEL.find(character) == std::u16string_view::npos;
}

int HexOrZero(const String& text) {
    const std::string digits = text.Utf8();
    const char* end = digits.data() + digits.size();
    uint32_t value = 0;
    // Eight hex digits fill 32 bits exactly, so the length limit rules out overflow. The parse
    // must also reach the end: "12g" gives 0, not 0x12.
    if (digits.size() > MAX_HEX_DIGITS || std::from_chars(digits.data(), end, value, 16).ptr != end) return 0;
    return static_cast<int>(value);
}

bool StartsWithBreak(const String& page) {
    return page.StartsWith("\n") || page.ToLower().StartsWith("<br>");
}

bool EndsWithBreak(const String& page) {
    return page.EndsWith("\n") || page.ToLower().EndsWith("<br>");
}

}  // namespace

int Tag::Number() const {
    return text_util::TryParseInt(value).value_or(0);
}

// A comma decides the form: "255,128,0" gives 255 << 16 | 128 << 8 | 0, the same colour as
// "ff8000". Absent channels count as 0.
int Tag::Color() const {
    if (!value.Contains(u',')) return Graphics::BLACK | HexOrZero(value);
    const Array<String> parts = Parameters();
    const auto channel = [&](int index) { return IntParameter(parts, index).value_or(0); };
    return Graphics::BLACK | channel(0) << 16 | channel(1) << 8 | channel(2);
}

Array<String> Tag::Parameters() const {
    return StringUtil::Split(value, ",");
}

std::optional<Tag> ParseTag(std::u16string_view bracket) {
    for (const auto& [text, kind] : TAG) {
        const std::u16string_view opening = text.substr(0, text.size() - 1);
        if (opening.ends_with(u'=') ? bracket.starts_with(opening) : bracket == text) {
            // For "<co=ff0000>" the opening "<co=" has 4 characters and the spelling 5, so the
            // value is 11 - 5 = 6 characters from position 4: "ff0000". A tag without a value gets
            // an empty one.
            return Tag{kind, bracket.substr(opening.size(), bracket.size() - text.size())};
        }
    }
    return std::nullopt;
}

std::optional<int> IntParameter(const Array<String>& parameters, int index) {
    return index < parameters.Length() ? text_util::TryParseInt(parameters[index]) : std::nullopt;
}

String MarkPages(const String& text) {
    if (!text.Contains(u'<') || !text.ToLower().Contains("<ff>")) return text;

    const Array<String> pages = StringUtil::Split(text.Replace("<FF>", "<ff>"), "<ff>", false, true, false);
    String marked = "";
    for (int i = 0; i < pages.Length(); i++) {
        String page = pages[i];
        // "a<ff>b" becomes "a<br><ff><br>b". The start of the first page and the end of the last
        // stay as they are, and an empty page between two others gets a single break that serves
        // as both.
        if (i > 0 && !StartsWithBreak(page)) page = "<br>" + page;
        if (i + 1 < pages.Length()) page += EndsWithBreak(page) ? "<ff>" : "<br><ff>";
        marked += page;
    }
    return marked;
}

std::u16string_view KoreanParticle(int pair, char16_t before) {
    if (pair < 0 || pair >= std::ssize(PARTICLES)) return u"";
    return EndsInConsonant(before) ? PARTICLES[pair].afterConsonant : PARTICLES[pair].afterVowel;
}

}  // namespace quorvel::markup

namespace quorvel {
namespace {

/// The word replacements, in the order in which they were first set.
std::vector<std::pair<String, String>> replaceTable_;

String RemoveMatches(const Regex& pattern, const String& text) {
    return text.IsNull() || !text.Contains(u'<') ? text : pattern.Replace(text, "");
}

}  // namespace

String TextLayout::Replace(const String& text, const String& args) {
    String result = StringUtil::Replace(text, args);
    // Each replacement works on the result of the one before: with A to B set first and B to C
    // second, an A ends up as C.
    for (const auto& [from, to] : replaceTable_) {
        result = StringUtil::Replace(result, from, to);
    }
    return result;
}

void TextLayout::SetReplaceWord(const String& from, const String& to) {
    for (auto& [word, replacement] : replaceTable_) {
        if (word == from) {
            // A word set again keeps its old place in the order.
            replacement = to;
            return;
        }
    }
    replaceTable_.emplace_back(from, to);
}

String TextLayout::RemoveTag(const String& text) {
    // Line breaks are removed too, but page breaks, buttons and particles stay.
    static const Regex pattern(R"(</?(co|si|st|bl|po|pic|bo|br)(=[a-zA-Z0-9\-\+,]+)?>)");
    return RemoveMatches(pattern, text);
}

String TextLayout::RemovePositionTag(const String& text) {
    static const Regex pattern("<(po=[a-zA-Z0-9]+|/po)>");
    return RemoveMatches(pattern, text);
}

String TextLayout::RemoveColorTag(const String& text) {
    static const Regex pattern("<(co=[a-zA-Z0-9,]+|/co)>");
    return RemoveMatches(pattern, text);
}

}  // namespace quorvel
