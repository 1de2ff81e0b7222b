// Hindi is drawn in a font whose half forms, conjuncts and vowel signs are glyphs of their own, in the order in which
// they stand on the page. This turns Unicode text into those glyph codes.
#include <algorithm>
#include <unordered_map>
#include <vector>

#include "framework/render/render_shell.h"
#include "framework/text/language.h"

namespace quorvel::Language {
namespace {

using Text = std::u16string;
using View = std::u16string_view;

constexpr size_t NONE = View::npos;
constexpr int CACHE_LIFETIME_FRAMES = 21;

constexpr char16_t VIRAMA = u'\u094D';
constexpr char16_t SHORT_I = u'\u093F';
constexpr char16_t SHORT_I_GLYPH = u'ç';
/// An "r" before a consonant, which is written as a hook after and above it.
constexpr View REPH = u"र्";
constexpr View REPH_GLYPH = u"ü";
constexpr View VOWEL_AND_NASAL_SIGNS = u"ािीुूृेैोौं:ँॅ";

/// The font has its glyphs for the codes "@" to "}" this much higher, which leaves the ASCII letters in place.
constexpr char16_t MOVED_GLYPH_OFFSET = 192;

struct Replacement {
    View from;
    View to;
};

constexpr Replacement NUKTA_LETTERS[] = {
    {u"क\u093C", u"\u0958"}, {u"ख\u093C", u"\u0959"}, {u"ग\u093C", u"\u095A"}, {u"ज\u093C", u"\u095B"},
    {u"ड\u093C", u"\u095C"}, {u"ढ\u093C", u"\u095D"}, {u"न\u093C", u"\u0929"}, {u"फ\u093C", u"\u095E"},
    {u"य\u093C", u"\u095F"}, {u"र\u093C", u"\u0931"},
};

constexpr Replacement SHORT_I_CLUSTERS[] = {
    {u"ब्\u095Bि", u"çĹÁ¸"},
    {u"स्क्वि", u"ńēĠ¤"},
    {u"क्ति", u"çĶÌ"},
    {u"क्लि", u"ńĶÜ"},
};

constexpr Replacement SPECIAL_CONJUNCTS[] = {
    {u"द्दू", u"Î÷Îê"}, {u"फ्रू", u"Èê¤ł"}, {u"\u095E्त", u"ŀ¸¤Ì"}, {u"\u095E्र", u"È¸¤ł"}, {u"फ्रे", u"Èð¤ł"},
    {u"क्स्च", u"Ķē¿"}, {u"ट्य", u"Åĕċ"},  {u"फ्ल", u"ŀŃÜ"},       {u"फ्त", u"ŀŃÌ"},       {u"स्क्र", u"ēĿ"},
    {u"स्क्", u"ē·÷"},  {u"फ्र", u"È¤ł"},  {u"म्र", u"×ý"},        {u"ब्र", u"Õý"},        {u"ब्ध", u"ĹÏ"},
    {u"र्ट", u"Åü"},   {u"ड्य", u"Çċ"},   {u"भ्य", u"ĺØ"},
};

constexpr Replacement HALF_FORMS[] = {
    {u"क्", u"Ķ"},
    {u"म्", u"Ļ"},
    {u"ख्", u"ķ"},
    {u"ब्", u"Ĺ"},
};

constexpr Replacement CLUSTERS_WITHOUT_REPH[] = {
    {u"श्र्", u"Ÿ"},
    {u"त्र्य", u"˜Ø"},
};

/// The pair table (`HINDI_FROM` to `HINDI_TO`), one pair per entry in the order of replacing; longer sequences come
/// before their parts. The glyph codes are not yet moved. It holds only the pairs whose glyph codes are known: the
/// others map to codes of a legacy font that the game does not ship (no Hindi font or text is among its assets), so
/// their codes can be neither written nor checked here, and their sources are left in Unicode.
constexpr Replacement PAIRS[] = {
    {u"‘", u"Ò"},        {u"’", u"Ó"},       {u"ं", u"´"},      {u"ऑ", u"¥æò"}, {u"त्र्", u"˜"},
    {u"श्र्", u"Ÿ"},       {u"ध्र", u"Ïý"},     {u"ष्ट्र", u"cÅþ"}, {u"क्ष", u"ÿæ"}, {u"ज्ञ", u"™æ"},
    {u"\u0958", u"·¸¤"}, {u"\u095B", u"Á¸"}, {u"ड्ढ", u"b"},    {u"प्त", u"#"},  {u"।", u"Ð"},
    {u"्र", u"ý"},        {u"आ", u"¥æ"},      {u"इ", u"§"},     {u"ई", u"§ü"},  {u"क", u"·¤"},
    {u"त्", u"ˆ"},        {u"त", u"Ì"},       {u"य", u"Ø"},     {u"ह", u"ã"},   {u"्", u"÷"},
};

constexpr Replacement FIX_UPS[] = {
    {u"üè", u"èü"},   {u"üô", u"ôü"},   {u"üæ", u"æü"},     {u"ü´", u"Ě"},  {u"÷ ü", u"÷ü"},
    {u"Çç¸", u"çÇ¸"}, {u"Éç¸", u"çÉ¸"}, {u"È¤ç¸", u"çÈ¸¤"}, {u"Č¤", u"ČŁ"},
};

/// The codes that the font cannot show; a pair that would give one is switched off.
constexpr int hindi_empty[] = {2395, 2381, 2398, 2381, 2392, 2393, 2394, 2395, 2396, 2397, 2398, 2399, 2353, 2345, 34,
                               45,   32,   44,   59,   141,  382,  35,   8364, 129,  141,  381,  143,  144,  38};

struct ChanakyaCache {
    String Text;
    /// The frame of the last use.
    int Frame = 0;
};

void ReplaceAll(Text& text, View from, View to) {
    for (size_t at = text.find(from); at != NONE; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

void ReplaceAll(Text& text, std::span<const Replacement> replacements) {
    for (const auto& [from, to] : replacements) {
        ReplaceAll(text, from, to);
    }
}

/// The glyph codes as the font has them.
Text conv(View codes) {
    Text moved(codes);
    for (char16_t& code : moved) {
        if (code >= u'@' && code <= u'}') code += MOVED_GLYPH_OFFSET;
    }
    return moved;
}

bool IsConsonant(char16_t letter) {
    return (letter >= u'\u0915' && letter <= u'\u0939') || (letter >= u'\u0958' && letter <= u'\u095F');
}

/// The short i is written before the whole cluster that it follows in speech. False when there is none to follow.
bool MoveShortI(Text& text) {
    for (size_t at = text.find(SHORT_I); at != NONE; at = text.find(SHORT_I, at)) {
        if (at == 0) return false;
        text.erase(at, 1);
        text.insert(--at, 1, SHORT_I_GLYPH);
        while (at > 0 && text[at - 1] == VIRAMA) {
            if (at == 1) return false;
            text.erase(at, 1);
            at -= 2;
            text.insert(at, 1, SHORT_I_GLYPH);
        }
    }
    return true;
}

/// A half form is used only before a consonant with which the letter has no conjunct of its own.
void UseHalfForms(Text& text) {
    for (const auto& [letter, halfForm] : HALF_FORMS) {
        for (size_t at = text.find(letter); at != NONE; at = text.find(letter, at + 1)) {
            const char16_t next = text[at + letter.size()];
            const bool hasConjunct = letter == u"क्" && View(u"रवष").find(next) != NONE;
            if (IsConsonant(next) && !hasConjunct) text.replace(at, letter.size(), halfForm);
        }
    }
}

/// The letter at `start` with its signs and the consonants joined to it.
Text ClusterAt(const Text& text, size_t start) {
    size_t end = start + 1;
    while (end < text.size() && VOWEL_AND_NASAL_SIGNS.find(text[end]) != NONE) {
        end++;
    }
    while (end + 1 < text.size() && text[end] == VIRAMA && IsConsonant(text[end + 1])) {
        end += 2;
    }
    return text.substr(start, end - start);
}

void MoveRephs(Text& text) {
    // The padding gives a reph at the very end something to move behind.
    constexpr View PADDING = u"  ";
    text += PADDING;
    ReplaceAll(text, CLUSTERS_WITHOUT_REPH);
    for (size_t at = text.find(REPH); at != NONE && at > 0; at = text.find(REPH)) {
        const Text cluster = ClusterAt(text, at + REPH.size());
        ReplaceAll(text, Text(REPH) + cluster, cluster + Text(REPH_GLYPH));
    }
    text.resize(text.size() - PADDING.size());
}

/// The pairs that take part, with their glyph codes moved, in the table's order; made once (`hindi_empty_apply`).
struct PreparedPair {
    Text from;
    Text to;
};
bool hindi_empty_apply = false;
std::vector<PreparedPair> preparedPairs_;

void PreparePairs() {
    if (std::exchange(hindi_empty_apply, true)) return;
    for (const auto& [letters, glyphs] : PAIRS) {
        const bool showable = std::ranges::find_first_of(glyphs, hindi_empty) == glyphs.end();
        if (showable) preparedPairs_.push_back({Text(letters), conv(glyphs)});
    }
}

void ApplyPairs(Text& text) {
    for (const auto& [letters, glyphs] : preparedPairs_) {
        while (text.find(letters) != NONE) {
            ReplaceAll(text, letters, glyphs);
        }
    }
}

/// False for a malformed text, which is left half converted.
bool Convert(Text& text) {
    ReplaceAll(text, NUKTA_LETTERS);
    ReplaceAll(text, SHORT_I_CLUSTERS);
    if (!MoveShortI(text)) return false;
    ReplaceAll(text, SPECIAL_CONJUNCTS);
    UseHalfForms(text);
    MoveRephs(text);
    ApplyPairs(text);
    ReplaceAll(text, FIX_UPS);
    return true;
}

String ConvertCached(const String& source) {
    static std::unordered_map<String, ChanakyaCache> chanakyaCacheTable_;
    static int chanakyaCacheCheckFrame_ = 0;

    const int now = RenderShell::Get().GetTotalFrames();
    if (const auto hit = chanakyaCacheTable_.find(source); hit != chanakyaCacheTable_.end()) {
        hit->second.Frame = now;
        return hit->second.Text;
    }
    if (std::exchange(chanakyaCacheCheckFrame_, now) != now) {
        std::erase_if(chanakyaCacheTable_,
                      [&](const auto& entry) { return now - entry.second.Frame >= CACHE_LIFETIME_FRAMES; });
    }

    Text text(source.Units());
    if (Convert(text)) chanakyaCacheTable_[source] = {text, now};
    return text;
}

}  // namespace

String ReplaceOnce(const String& source, int begin, const String& find, const String& replace) {
    const int at = source.IndexOf(find, begin);
    if (at < 0) return source;
    return source.Substring(0, at) + replace + source.Substring(at + find.Length());
}

String conv(const String& str) {
    return str.IsNull() ? str : String(conv(str.Units()));
}

String UnicodeToChanakya(const String& str) {
    if (!UnicodeToChanakyaEnable || GetLanguageCode().Units() != u"hi") return str;
    PreparePairs();
    if (str.IsNullOrEmpty()) return str;
    return ConvertCached(str);
}

}  // namespace quorvel::Language
