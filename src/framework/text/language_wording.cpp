// The framework's texts in further languages, and the different wording of texts for players with a controller.
#include "framework/base/config.h"
#include "framework/base/jstring.h"
#include "framework/base/string_util.h"
#include "framework/io/jar_inflater.h"
#include "framework/text/builtin_texts.h"
#include "framework/text/language_state.h"
#include "framework/text/text_shell.h"
#include "framework/text/text_util.h"

namespace quorvel::Language {
namespace {

using builtin_texts::Column;
using TextMap = std::unordered_map<String, String>;

constexpr const char* CONSOLE_ENTRY = "cstext.txt";

/// By column: the code in the name of a console file, and the tag of a line of the console entry.
constexpr const char* CONSOLE_FILE_CODES[] = {"ja", "en", "zh-cn", "zh", "ko", "th"};
// Indexed by Column, like the array above, so a new column needs an entry at its own position in
// both.
constexpr const char* CONSOLE_LINE_TAGS[] = {"ja", "en", "sc", "tc", "ko", "th"};

// Expects a code in lower case, as its caller passes it. The order matters: "zh-cn" and "zh-sg"
// must be tested before the bare "zh", which would claim them for Traditional Chinese. A code that
// no test knows falls back on Japanese or English.
Column ColumnOf(const String& code) {
    if (CodeStartsWith(code, {u"ja"})) return Column::JAPANESE;
    if (code == "en" || code == "en-us") return Column::ENGLISH;
    if (CodeStartsWith(code, {u"zh-cn", u"zh-sg"})) return Column::SIMPLIFIED_CHINESE;
    if (CodeStartsWith(code, {u"zh"})) return Column::TRADITIONAL_CHINESE;
    if (CodeStartsWith(code, {u"ko"})) return Column::KOREAN;
    if (CodeStartsWith(code, {u"th"})) return Column::THAI;
    return Japanese() ? Column::JAPANESE : Column::ENGLISH;
}

// Asked while the tables are built, not at each lookup. Whether the wording is then used depends
// on the joystick being shown, which TranslateConsoleText asks separately.
bool HasConsoleWording() {
    const Platforms platform = Config::Platform();
    return platform == Platforms::NSwitch || platform == Platforms::PS4 || platform == Platforms::x86 ||
           IsJoystickEmulation();
}

// Drops the tags and keeps what stands between them: "<po=right>OK</po>" gives "OK". A value with
// digits or capitals does not match and stays.
String WithoutPositionTags(const String& text) {
    static const Regex positionTag("<po=[a-z]+>|</po>");
    return positionTag.Replace(text, "");
}

// Takes off one return at most. ReadConsoleFile strips returns from its keys, so a text that ends
// in one can match them only without it.
String WithoutFinalReturn(const String& text) {
    return text.EndsWith("\r") ? text.Substring(0, text.Length() - 1) : text;
}

/// Its lines come in pairs: a text, then its wording.
void ReadConsoleFile(Column column, TextMap& wordings) {
    const Bytes data = ReadPackaged(Concat("console_", CONSOLE_FILE_CODES[column], ".txt"));
    if (!data) return;

    std::vector<String> lines;
    // Returns go first, so that CRLF and LF files give the same lines. Blank lines and comment
    // lines are left out before the pairing and cannot shift it.
    for (const String& line : StringUtil::Split(StringUtil::GetString(data).Replace("\r", ""), "\n", true)) {
        if (!line.IsNullOrEmpty() && !line.StartsWith("//")) lines.push_back(WithoutPositionPrefix(line));
    }
    // Of five lines, the first four make two pairs and the fifth, having no partner, is ignored.
    // If a text occurs twice, the later wording wins.
    for (size_t i = 0; i + 1 < lines.size(); i += 2) {
        wordings[lines[i]] = lines[i + 1];
    }
}

/// Its lines read `en: "text" => "wording"`; malformed ones are skipped.
void ReadConsoleEntry(Column column, TextMap& wordings) {
    const Bytes data = ReadPackaged(PACK_ARCHIVE);
    if (!data) return;
    JarInflater archive(data);
    if (!archive.Exist(CONSOLE_ENTRY)) return;

    const String arrow = "=>";
    // The outer blanks must go before the quotes can be reached; blanks inside the quotes are
    // kept.
    const auto clean = [](const String& half) { return WithoutPositionTags(text_util::TrimAny(half.Trim(), u"\"")); };
    for (const String& line : StringUtil::LoadStringArray(archive, CONSOLE_ENTRY)) {
        if (!line.StartsWith(CONSOLE_LINE_TAGS[column])) continue;
        const String pair = line.Substring(line.IndexOf(u':') + 1);
        // Splitting at the last arrow lets the text contain arrows itself: "a => b" => "c" gives
        // the text a => b and the wording c.
        const int split = pair.LastIndexOf(arrow);
        if (split < 0) continue;
        const String wording = clean(pair.Substring(split + arrow.Length()));
        // An empty wording is not stored, so one that the console file gave for the same text
        // survives.
        if (!wording.IsNullOrEmpty()) wordings[clean(pair.Substring(0, split))] = wording;
    }
}

/// The value of the first spelling that the map has; null when it has none.
String FindFirst(const TextMap& map, std::initializer_list<String> spellings) {
    for (const String& spelling : spellings) {
        if (const auto found = map.find(spelling); found != map.end()) return found->second;
    }
    return nullptr;
}

}  // namespace

void MakeBuiltInMultiLangTable() {
    State& state = GetState();
    state.builtInMultiLangTable_.clear();
    state.consoleTextTable_.clear();
    // Kept as GetLanguageCode() spells it, because TranslateBuiltInMultiLangText compares the two;
    // the lower-case copy serves the matching below.
    state.builtInMultiLangCode_ = GetLanguageCode();
    const String code = state.builtInMultiLangCode_.ToLower();
    const Column column = ColumnOf(code);

    // The rows are keyed by their Japanese text, so Japanese itself needs none of them.
    if (column != Column::JAPANESE) {
        for (const builtin_texts::MultiLanguageText& row : builtin_texts::MultiLanguageTexts()) {
            const char* cell = row[column];
            // A null or empty cell borrows the English one. If that is empty too, no entry is made
            // and the lookup leaves the Japanese text as it is.
            const String text = cell && *cell ? cell : row[Column::ENGLISH];
            if (!text.IsNullOrEmpty()) state.builtInMultiLangTable_[row[Column::JAPANESE]] = text;
        }
    }
    // Comes after the rows, so that the pack's text replaces a built-in one with the same source.
    for (const auto& [source, text] : GetBuiltInLanguagePack(code, true)) {
        state.builtInMultiLangTable_[source] = text;
    }
    if (HasConsoleWording()) {
        ReadConsoleFile(column, state.consoleTextTable_);
        ReadConsoleEntry(column, state.consoleTextTable_);
    }
}

bool TranslateBuiltInMultiLangText(const String& text, String& to) {
    // A changed language code is noticed here, at the next lookup, which rebuilds both tables.
    if (GetState().builtInMultiLangCode_ != GetLanguageCode()) MakeBuiltInMultiLangTable();
    const String found = FindFirst(GetState().builtInMultiLangTable_, {text, WithBreakTags(text)});
    to = found.IsNull() ? text : found;
    return !found.IsNull();
}

// Does not rebuild the tables itself, but uses them as they were last built. Every false return
// leaves `to` equal to `text`.
bool TranslateConsoleText(const String& text, String& to) {
    const TextMap& wordings = GetState().consoleTextTable_;
    to = text;
    if (wordings.empty() || text.IsNull() || !TextShell::Get().IsJoystickShown()) return false;

    const String prefix = text.Substring(0, PositionPrefixLength(text));
    // The table keys carry no position prefix, so it is set aside here and put back before the
    // wording. A text without such a prefix keeps any position tags farther in.
    const String bare = prefix.IsNullOrEmpty() ? text : WithoutPositionTags(text);
    const String tagged = WithBreakTags(bare);
    const String found = FindFirst(wordings, {bare, WithoutFinalReturn(bare), tagged, WithoutFinalReturn(tagged)});
    if (found.IsNull()) return false;
    to = prefix + found;
    return true;
}

}  // namespace quorvel::Language
