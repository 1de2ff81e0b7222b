// Hindi is drawn in a font whose half forms, conjuncts and vowel signs are glyphs of their own, in the order in which
// they stand on the page. This turns Unicode text into those glyph codes.
#include <algorithm>
#include <unordered_map>
#include <utility>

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

/// The pair table, one pair per entry in the order of replacing; a longer sequence comes before its parts. The glyph
/// codes are stored as the legacy encoding has them, before they are moved (`conv`). Where the font has no glyph of
/// its own for a cluster, its target is the glyphs of its parts.
constexpr Replacement PAIRS[] = {
    // Nukta letters typed as a letter and the nukta sign, to their precomposed letters.
    {u"ज\u093C्", u"\u095B्"},
    {u"फ\u093C्", u"\u095E्"},
    {u"क\u093C", u"\u0958"},
    {u"ख\u093C", u"\u0959"},
    {u"ग\u093C", u"\u095A"},
    {u"ज\u093C", u"\u095B"},
    {u"ड\u093C", u"\u095C"},
    {u"ढ\u093C", u"\u095D"},
    {u"फ\u093C", u"\u095E"},
    {u"य\u093C", u"\u095F"},
    {u"र\u093C", u"\u0931"},
    {u"न\u093C", u"\u0929"},

    // Typographic quotes and the dash.
    {u"‘", u"Ò"},
    {u"’", u"Ó"},
    {u"“", u"\""},
    {u"”", u"\""},
    {u"–", u"-"},

    // Sign and vowel specials, the clusters with "r" and the long clusters.
    {u"ं", u"´"},
    {u"ऑ", u"¥æò"},
    {u"त्र्", u"˜"},
    {u"श्र्", u"Ÿ"},
    {u"ध्र", u"Ïý"},
    {u"ष्ट्र", u"cÅþ"},
    {u"स्त्र", u"S˜æ"},
    {u"क्ष", u"ÿæ"},
    {u"ज्ञ", u"™æ"},
    {u"त्र", u"˜æ"},
    {u"श्र", u"Ÿæ"},
    {u"ब्र", u"Õý"},
    {u"म्र", u"×ý"},
    {u"ट्र", u"Åþ"},
    {u"ड्र", u"Çþ"},
    {u"ढ्र", u"Éþ"},
    {u"ठ्र", u"Æþ"},
    {u"द्र", u"Îý"},
    {u"प्र", u"Âý"},
    {u"ग्र", u"»ý"},
    {u"भ्र", u"Öý"},
    {u"व्र", u"ßý"},
    {u"स्र", u"âý"},
    {u"ज्र", u"Áý"},
    {u"न्र", u"Ùý"},
    {u"थ्र", u"Íý"},
    {u"च्र", u"¿ý"},
    {u"घ्र", u"½ý"},
    {u"ख्र", u"¹ý"},
    {u"् ", u"÷ "},
    {u"्,", u"÷,"},
    {u"्;", u"÷;"},

    // Nukta letters in their precomposed form.
    {u"\u095E्", u"\u008D¸U"},
    {u"\u095B्", u"ž"},
    {u"\u0958", u"·¸¤"},
    {u"\u0959", u"¹¸"},
    {u"\u095A", u"»¸"},
    {u"\u095B", u"Á¸"},
    {u"\u095C", u"Ç¸"},
    {u"\u095D", u"É¸"},
    {u"\u095E", u"È¸¤"},
    {u"\u095F", u"Ø¸"},
    {u"\u0931", u"Ú¸U"},
    {u"\u0929", u"Ù¸"},

    // Two- and three-letter conjuncts, the dandas and the "r" below a letter.
    {u"ड्ढ", u"b"},
    {u"प्त", u"#"},
    {u"ज्ज", u"Á÷Á"},
    {u"च्च", u"¿÷¿"},
    {u"क्व", u"`¤"},
    {u"फ्ल", u"€ƒÜ"},
    {u"ब्ज", u"yÁ"},
    {u"ब्ध", u"yÏ"},
    {u"ब्ब", u"yÕ"},
    {u"म्ब", u"{Õ"},
    {u"म्म", u"{×"},
    {u"म्प", u"{Â"},
    {u"ट्य", u"ÅUK"},
    {u"ड्य", u"ÇK"},
    {u"भ्य", u"zØ"},
    {u"ष्ट", u"cÅ"},
    {u"ष्ठ", u"cÆ"},
    {u"ष्ण", u"c‡æ"},
    {u"स्क", u"S·¤"},
    {u"स्त", u"SÌ"},
    {u"स्थ", u"SÍ"},
    {u"स्न", u"SÙ"},
    {u"स्प", u"SÂ"},
    {u"स्म", u"S×"},
    {u"स्य", u"SØ"},
    {u"स्व", u"Sß"},
    {u"स्ट", u"SÅ"},
    {u"स्ल", u"SÜ"},
    {u"त्त", u"ˆÌ"},
    {u"त्य", u"ˆØ"},
    {u"त्व", u"ˆß"},
    {u"त्न", u"ˆÙ"},
    {u"त्म", u"ˆ×"},
    {u"त्स", u"ˆâ"},
    {u"द्द", u"Î÷Î"},
    {u"द्ध", u"Î÷Ï"},
    {u"द्य", u"Î÷Ø"},
    {u"द्व", u"Î÷ß"},
    {u"द्म", u"Î÷×"},
    {u"द्भ", u"Î÷Ö"},
    {u"द्ग", u"Î÷»"},
    {u"ट्ट", u"Å÷Å"},
    {u"ट्ठ", u"Å÷Æ"},
    {u"ड्ड", u"Ç÷Ç"},
    {u"ह्म", u"ã÷×"},
    {u"ह्य", u"ã÷Ø"},
    {u"ह्न", u"ã÷Ù"},
    {u"ह्ल", u"ã÷Ü"},
    {u"ह्व", u"ã÷ß"},
    {u"ङ्क", u"¾÷·¤"},
    {u"॥", u"ÐÐ"},
    {u"।", u"Ð"},
    {u"्र", u"ý"},

    // Independent vowels.
    {u"ओ", u"¥æð"},
    {u"औ", u"¥æñ"},
    {u"आ", u"¥æ"},
    {u"अ", u"¥"},
    {u"इ", u"§"},
    {u"ई", u"§ü"},
    {u"उ", u"©"},
    {u"ऊ", u"ª"},
    {u"ऋ", u"«"},
    {u"ए", u"°"},
    {u"ऐ", u"°ð"},
    {u"ऍ", u"°ò"},
    {u"ऎ", u"°"},
    {u"ऌ", u"\u00AD"},

    // Consonants, each after its half form.
    {u"क्", u"€"},
    {u"क", u"·¤"},
    {u"क्ष्", u"ÿ"},
    {u"ख्", u"\u0081"},
    {u"ख", u"¹"},
    {u"ग्", u"»÷"},
    {u"ग", u"»"},
    {u"घ्", u"½÷"},
    {u"घ", u"½"},
    {u"ङ्", u"¾÷"},
    {u"ङ", u"¾"},
    {u"च्", u"¿÷"},
    {u"च", u"¿"},
    {u"छ्", u"À÷"},
    {u"छ", u"À"},
    {u"ज्", u"Á÷"},
    {u"ज", u"Á"},
    {u"झ्", u"Û"},
    {u"झ", u"Ûæ"},
    {u"ञ्", u"Ä÷"},
    {u"ञ", u"Ä"},
    {u"ट्", u"Å÷"},
    {u"ट", u"Å"},
    {u"ठ्", u"Æ÷"},
    {u"ठ", u"Æ"},
    {u"ड्", u"Ç÷"},
    {u"ड", u"Ç"},
    {u"ढ्", u"É÷"},
    {u"ढ", u"É"},
    {u"ण्", u"‡"},
    {u"ण", u"‡æ"},
    {u"त्", u"ˆ"},
    {u"त", u"Ì"},
    {u"थ्", u"Í÷"},
    {u"थ", u"Í"},
    {u"द्", u"Î÷"},
    {u"द", u"Î"},
    {u"ध्", u"Ï÷"},
    {u"ध", u"Ï"},
    {u"न्", u"Ù÷"},
    {u"न", u"Ù"},
    {u"प्", u"Â÷"},
    {u"प", u"Â"},
    {u"फ्", u"\u008DU"},
    {u"फ", u"È¤"},
    {u"ब्", u"Ž"},
    {u"ब", u"Õ"},
    {u"भ्", u"\u008F"},
    {u"भ", u"Ö"},
    {u"म्", u"\u0090"},
    {u"म", u"×"},
    {u"य्", u"Ø÷"},
    {u"य", u"Ø"},
    {u"र्", u"ÚU÷"},
    {u"र", u"ÚU"},
    {u"ल्", u"Ü÷"},
    {u"ल", u"Ü"},
    {u"व्", u"ß÷"},
    {u"व", u"ß"},
    {u"श्", u"à÷"},
    {u"श", u"à"},
    {u"ष्", u"c"},
    {u"ष", u"á"},
    {u"स्", u"S"},
    {u"स", u"â"},
    {u"ह्", u"ã÷"},
    {u"ह", u"ã"},

    // The "y" below a letter, the vowel signs, the nasal signs, the nukta, the avagraha and last the virama.
    {u"्य", u"K"},
    {u"ा", u"æ"},
    {u"ि", u"ç"},
    {u"ी", u"è"},
    {u"ु", u"é"},
    {u"ू", u"ê"},
    {u"ृ", u"ë"},
    {u"े", u"ð"},
    {u"ै", u"ñ"},
    {u"ॆ", u"ð"},
    {u"ो", u"ô"},
    {u"ौ", u"õ"},
    {u"ॊ", u"ô"},
    {u"ॉ", u"æò"},
    {u"ॅ", u"ò"},
    {u"ॄ", u"ë"},
    {u"ँ", u"¡"},
    {u"ः", u":"},
    {u"\u093C", u"¸"},
    {u"ऽ", u"&"},
    {u"॰", u"."},
    {u"्", u"÷"},
};
static_assert(std::size(PAIRS) == HINDI_PAIR_COUNT);

constexpr Replacement FIX_UPS[] = {
    {u"üè", u"èü"},   {u"üô", u"ôü"},   {u"üæ", u"æü"},     {u"ü´", u"Ě"},  {u"÷ ü", u"÷ü"},
    {u"Çç¸", u"çÇ¸"}, {u"Éç¸", u"çÉ¸"}, {u"È¤ç¸", u"çÈ¸¤"}, {u"Č¤", u"ČŁ"},
};

/// The codes that the font cannot show; a pair that would give one is switched off.
constexpr int hindi_empty[] = {2395, 2381, 2398, 2381, 2392, 2393, 2394, 2395, 2396, 2397, 2398, 2399, 2353, 2345, 34,
                               45,   32,   44,   59,   141,  382,  35,   8364, 129,  141,  381,  143,  144,  38};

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
    // The second blank is always last; the first is last but one unless a final reph moved behind it.
    text.pop_back();
    text.erase(text.back() == u' ' ? text.size() - 1 : text.size() - 2, 1);
}

/// Whether the pairs are prepared. This and the code table belong to this file, not to the language's fields: only
/// the conversion reads them.
bool hindi_empty_apply = false;

/// Once: the pairs whose glyphs the font cannot show are switched off, and the others get their glyph codes moved.
void PreparePairs() {
    if (std::exchange(hindi_empty_apply, true)) return;
    for (size_t i = 0; i < HINDI_TO.size(); i++) {
        const View glyphs = HINDI_TO[i].Units();
        if (std::ranges::find_first_of(glyphs, hindi_empty) == glyphs.end()) {
            HINDI_TO[i] = conv(glyphs);
        } else {
            HINDI_FROM[i] = nullptr;
            HINDI_TO[i] = nullptr;
        }
    }
}

void ApplyPairs(Text& text) {
    for (size_t i = 0; i < HINDI_FROM.size(); i++) {
        if (HINDI_FROM[i].IsNull()) continue;
        const View letters = HINDI_FROM[i].Units();
        while (text.find(letters) != NONE) {
            ReplaceAll(text, letters, HINDI_TO[i].Units());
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
    // The frame of the last sweep of the cache, kept here since only this lookup reads it.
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

template <size_t... I>
std::array<String, sizeof...(I)> Column(View Replacement::*side, std::index_sequence<I...>) {
    return {String(PAIRS[I].*side)...};
}

}  // namespace

std::array<String, HINDI_PAIR_COUNT> HINDI_FROM =
    Column(&Replacement::from, std::make_index_sequence<HINDI_PAIR_COUNT>());
std::array<String, HINDI_PAIR_COUNT> HINDI_TO = Column(&Replacement::to, std::make_index_sequence<HINDI_PAIR_COUNT>());
std::unordered_map<String, ChanakyaCache> chanakyaCacheTable_;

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
