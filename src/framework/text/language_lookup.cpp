// Translating one text: the tables that are tried, and the spellings in which they are tried.
#include "framework/base/string_util.h"
#include "framework/text/builtin_texts.h"
#include "framework/text/language_state.h"
#include "framework/text/text_util.h"

namespace quorvel::Language {
namespace {

/// A warning for devices with a power key that interrupts saving; it is never shown.
constexpr std::u16string_view SUPPRESSED_TEXT = u"電源キーを押さないでください。";
// Checked before the translation switch, so the mark is taken out of a text even while translation
// is off.
constexpr char16_t DO_NOT_TRANSLATE = u'\b';
/// How the tables spell a TAB inside a text.
constexpr const char* TAB_IN_TABLE = "¥t";

// A row has a PACK_TEXT cell only when the loaded pack supplied a text for it, so check the row's
// length before reading that cell.
enum Cell { SOURCE, TRANSLATION, PACK_TEXT };

String ConsoleWording(const String& text) {
    String worded;
    TranslateConsoleText(text, worded);
    return worded;
}

Array<String> FindRow(const Rows& rows, const String& source) {
    if (!rows) return nullptr;
    for (const Array<String>& row : rows) {
        if (row[SOURCE] == source) return row;
    }
    return nullptr;
}

// Buckets are indexed by source length: a source of 5 units is compared only with the rows in
// table[5]. A null table, or a length past the last bucket, is a miss.
Array<String> FindRow(const TextBuckets& table, const String& source) {
    return table && source.Length() < table.Length() ? FindRow(table[source.Length()], source) : nullptr;
}

TextBuckets MakeBuiltInTextTable() {
    const auto texts = builtin_texts::Texts();
    const auto& packTexts = GetState().builtInTexts_;
    std::vector<Array<String>> rows;
    for (size_t i = 0; i < texts.size(); i++) {
        std::vector<String> cells = {WithBreakTags(texts[i].japanese), WithBreakTags(texts[i].english)};
        // The pack's texts are keyed by row number, the same index that the loader's matcher
        // counted over builtin_texts::Texts(), so both must walk that list in the same order.
        if (const auto packText = packTexts.find(i); packText != packTexts.end()) cells.push_back(packText->second);
        rows.push_back(Array<String>::From(cells));
    }
    GetState().builtInBreakTags_ = true;
    NoteBuiltInTextsBucketed();
    return MakeTextTable(Rows::From(rows));
}

/// Null on a miss.
String LookUpBuiltInText(const String& source) {
    State& state = GetState();
    // Built on the first look-up. Loading a pack sets the table back to null, which is how the new
    // pack's texts get into the rows.
    if (!state.builtInTextTable_) state.builtInTextTable_ = MakeBuiltInTextTable();
    const Array<String> row = FindRow(state.builtInTextTable_, source);
    if (!row) return nullptr;
    // A row of two cells gives TRANSLATION (2 > 2 is false); a row of three gives PACK_TEXT.
    return row[row.Length() > PACK_TEXT ? PACK_TEXT : TRANSLATION];
}

// Unlike LookUpBuiltInText, a miss gives back the label itself, not null.
String LookUpBuiltInSoftLabel(const String& label) {
    const std::string source = label.Utf8();
    const auto labels = builtin_texts::SoftLabels();
    const auto& packLabels = GetState().builtInSoftLabels_;
    for (size_t i = 0; i < labels.size(); i++) {
        if (source != labels[i].japanese) continue;
        const auto packLabel = packLabels.find(i);
        return packLabel == packLabels.end() ? labels[i].english : packLabel->second;
    }
    return label;
}

String _translateText2(const String& text);

String ApplyForcedRules(String text) {
    State& state = GetState();
    const Rows rules = state.forceTranslateTable_;
    if (!rules) return text;
    // Replacements are translated through _translateText2, which comes back to LookUp. With the
    // flag off for this scope, LookUp skips the rules, so a rule whose replacement matches a
    // pattern again cannot recurse without end.
    const text_util::Override notRecursive(state.forceTranslateEnable_, false);
    for (const Array<String>& rule : rules) {
        // Compiled where it is matched, so that a malformed pattern fails the translation rather than the start.
        const Regex pattern(rule[0]);
        // Rules run in table order, each on the result of the ones before it, so reordering them
        // can change the text.
        if (pattern.IsMatch(text)) text = pattern.Replace(text, _translateText2(rule[1]));
    }
    return text;
}

// The game's own table wins over the built-in texts, and those over the soft labels. A hit in the
// first two returns at once, so the forced rules see only what the soft labels gave, which is the
// source itself when nothing matched.
String LookUp(const String& source) {
    if (const Array<String> row = FindRow(GetState().textTable_, source)) {
        // The row's own position tag is dropped because _translateText2 puts the caller's tag back
        // in front.
        return ConsoleWording(WithoutPositionPrefix(row[TRANSLATION]));
    }
    if (!Japanese()) {
        // A built-in table that cannot be built or read leaves the text to the soft labels.
        try {
            const String builtIn = LookUpBuiltInText(source);
            if (!builtIn.IsNull()) return ConsoleWording(builtIn);
        } catch (const Exception&) {
        }
    }
    const String label = ConsoleWording(TranslateSoftLabel(source));
    return GetState().forceTranslateEnable_ ? ApplyForcedRules(label) : label;
}

/// One look-up, from which a leading position tag is kept out.
String _translateText2(const String& text) {
    const int prefixLength = PositionPrefixLength(text);
    if (prefixLength == 0) return LookUp(text);
    return text.Substring(0, prefixLength) + LookUp(text.Substring(prefixLength));
}

/// Looks the text up whole, then with more and more of its closing tags set aside.
String _translateText(const String& text) {
    static const Regex finalClosingTag(R"(</[a-z]+>\z)");
    String rest = text;
    while (true) {
        const String translated = _translateText2(rest);
        // An unchanged text counts as a miss. For "Play</b></co>" the tries are the whole,
        // "Play</b>" and "Play"; if the last becomes "Jouer", Substring(4) puts "</b></co>" back.
        // Each round shortens the rest, so the loop ends.
        if (translated != rest) return translated + text.Substring(rest.Length());
        const RegexMatch tag = finalClosingTag.Match(rest);
        if (!tag) return text;
        rest = rest.Substring(0, tag.Index());
    }
}

/// Tries the text as it is and with its line breaks as tags; null when neither is known. A text with TABs has only its
/// line feeds turned into tags, a carriage return before one staying where it is.
String TranslateEitherSpelling(const String& text, bool lineFeedsOnly = false) {
    const String translated = _translateText(text);
    if (translated != text) return translated;

    const String tagged = lineFeedsOnly ? text.Replace("\n", "<br>") : WithBreakTags(text);
    // Without a line break to turn into a tag, a second look-up would only repeat the first.
    if (tagged == text) return nullptr;
    const String taggedTranslated = _translateText(tagged);
    return taggedTranslated != tagged ? taggedTranslated : nullptr;
}

String TranslateTabbed(const String& text, bool pieceByPiece) {
    // The whole text is tried before its pieces, so a row that covers all the columns wins over
    // rows for single ones.
    const String whole = TranslateEitherSpelling(text.Replace("\t", TAB_IN_TABLE), true);
    if (!whole.IsNull()) return whole.Replace(TAB_IN_TABLE, "\t");
    if (!pieceByPiece) return text;

    const Array<String> pieces = StringUtil::Split(text, "\t");
    String joined = _translateText(pieces[0]);
    // Pieces are looked up one by one and a piece without a translation stays as it is, so the
    // number of TABs never changes.
    for (int i = 1; i < pieces.Length(); i++) {
        joined += "\t" + _translateText(pieces[i]);
    }
    return joined;
}

// Lower-cases colour values to match the spelling of loaded records: "<co=FF0000>" becomes
// "<co=ff0000>".
String LowerColorTags(const String& text) {
    static const Regex colorTag("<co=[0-9A-Z]+>");
    if (!text.Contains(u'<')) return text;
    return colorTag.ReplaceEach(text, [](const RegexMatch& tag) { return tag.Value().ToLower(); });
}

}  // namespace

// The finished text is cached under both text and argument, while TranslateText caches the bare
// translation under the text alone. A new argument therefore costs no second look-up.
String LT(const String& text, const String& arg) {
    if (String cached = GetTranslateCache(text, arg); !cached.IsNull()) return cached;
    const String result = StringUtil::Replace(TranslateText(text, true), arg);
    SetTranslateCache(text, arg, result);
    return result;
}

String LT(const String& text, int64_t arg) {
    return LT(text, String::Of(arg));
}

String LT(const String& text, const Exception& e) {
    return LT(text, e.ToString());
}

String TranslateText(const String& text, bool tabCheck) {
    if (text.IsNullOrEmpty()) return text;
    if (String cached = GetTranslateCache(text, nullptr); !cached.IsNull()) return cached;

    String result = CallTranslateText(text, tabCheck);
    // langPackDefines_ holds the sources of the rows that the pack changed. For a text outside it,
    // a built-in text in the multi-language table replaces even a translation found in the tables.
    const bool leftOutByPack = GetState().HasPack() && !GetState().langPackDefines_.contains(text);
    String builtIn;
    if ((result == text || leftOutByPack) && TranslateBuiltInMultiLangText(text, builtIn)) {
        result = ConsoleWording(builtIn);
    }
    // Misses are stored too, so an untranslatable text is searched for only once while its cache
    // entry lasts.
    SetTranslateCache(text, nullptr, result);
    return result;
}

String CallTranslateText(const String& text, bool tabCheck) {
    if (text.Units() == SUPPRESSED_TEXT) return "";
    // Done before any look-up, since the tables spell these with the yen sign, as in TAB_IN_TABLE.
    String source = text.Replace(u'\\', u'¥');
    if (source.Contains(DO_NOT_TRANSLATE)) {
        if (!GetState().forceTranslateEnable_) return source.Replace(String::Of(DO_NOT_TRANSLATE), "");
        source = text_util::TrimAny(source, {&DO_NOT_TRANSLATE, 1});
    }
    if (!TranslateEnable()) return ConsoleWording(source);

    source = LowerColorTags(source);
    if (source.Contains(u'\t')) return TranslateTabbed(source, tabCheck);
    const String translated = TranslateEitherSpelling(source);
    return translated.IsNull() ? source : translated;
}

String TranslateSoftLabel(const String& softlabel) {
    if (softlabel.IsNullOrEmpty() || !TranslateEnable()) return softlabel;
    if (const Array<String> row = FindRow(GetState().softlabelTable_, softlabel)) return row[TRANSLATION];
    if (Japanese()) return softlabel;
    try {
        const auto& builtIn = GetState().builtInMultiLangTable_;
        // The multi-language table is consulted only with a pack loaded; otherwise the built-in
        // soft labels decide.
        if (const auto found = builtIn.find(softlabel); GetState().HasPack() && found != builtIn.end()) {
            return ConsoleWording(found->second);
        }
        return LookUpBuiltInSoftLabel(softlabel);
    } catch (const Exception&) {
        return softlabel;
    }
}

}  // namespace quorvel::Language
