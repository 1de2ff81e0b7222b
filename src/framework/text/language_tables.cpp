// The game's two translation tables: loading them, and the normal form in which their sources are looked up.
#include <algorithm>

#include "framework/base/boxed.h"
#include "framework/base/log.h"
#include "framework/base/string_util.h"
#include "framework/io/jar_inflater.h"
#include "framework/text/language_state.h"
#include "framework/text/text_layout.h"

namespace quorvel::Language {
namespace {

constexpr int COLOR_CHANNELS = 3;
constexpr int HEX = 16;

const Regex& DecimalColorTag() {
    static const Regex pattern(R"(<co=([0-9\s]+),([0-9\s]+),([0-9\s]+)>)");
    return pattern;
}

/// At least two digits, in lower case.
String ToHex(int value) {
    std::string digits;
    for (; value > 0 || digits.size() < 2; value /= HEX) {
        digits.insert(digits.begin(), "0123456789abcdef"[value % HEX]);
    }
    return digits;
}

String HexDigitsOf(const RegexMatch& decimalTag) {
    String digits = "";
    for (int channel = 1; channel <= COLOR_CHANNELS; channel++) {
        digits += ToHex(JInteger::ParseInt(decimalTag.Group(channel).Trim()));
    }
    return digits;
}

/// The text with which every colour tag begins, in either notation: text without it has no tag to change.
constexpr std::u16string_view COLOR_TAG_START = u"<co=";

bool HasColorTag(const String& text) {
    return text.Units().find(COLOR_TAG_START) != std::u16string_view::npos;
}

/// Spells hexadecimal colour tags in decimal or, when there are none, decimal ones in hexadecimal. A hexadecimal tag of
/// fewer than six digits has no three channels to spell and is left as it is: failing on it would lose the whole table.
String SwapColorNotation(const String& text) {
    static const Regex hexTag("<co=([0-9a-f]{2})([0-9a-f]{2})([0-9a-f]{2})[0-9a-f]*>");
    if (!HasColorTag(text)) return text;
    if (!hexTag.IsMatch(text)) {
        return DecimalColorTag().ReplaceEach(
            text, [](const RegexMatch& tag) { return Concat("<co=", HexDigitsOf(tag).ToUpper(), ">"); });
    }
    return hexTag.ReplaceEach(text, [](const RegexMatch& tag) {
        const auto channel = [&](int group) { return JInteger::ParseInt(tag.Group(group), HEX); };
        return Concat("<co=", channel(1), ",", channel(2), ",", channel(3), ">");
    });
}

void RemovePositionPrefixes(const Array<String>& row) {
    for (int cell = 0; cell < row.Length(); cell++) {
        if (PositionPrefixLength(row[cell]) == 0) continue;
        row[cell] = WithoutPositionPrefix(row[cell]);
        if (cell > 0) row[cell] = AdjustMacroScope(row[cell]);
    }
}

/// The row, followed by a copy for each other way in which the code may spell its source.
void AppendWithVariants(std::vector<Array<String>>& rows, const Array<String>& row) {
    const auto appendCopy = [&](const String& source) {
        rows.push_back(row.Clone());
        rows.back()[0] = source;
    };
    rows.push_back(row);
    const String tagVariant = row[0].Contains(u'<') ? SwapColorNotation(AdjustMacroScope(row[0])) : row[0];
    if (tagVariant != row[0]) appendCopy(tagVariant);

    constexpr char16_t FULLWIDTH_TILDE = u'\uFF5E';
    constexpr char16_t WAVE_DASH = u'\u301C';
    if (tagVariant.Contains(FULLWIDTH_TILDE)) appendCopy(tagVariant.Replace(FULLWIDTH_TILDE, WAVE_DASH));
}

void UseYenSigns(const Array<String>& row) {
    row[0] = row[0].Replace(u'\\', u'¥');
    row[1] = row[1].Replace(u'\\', u'¥');
}

}  // namespace

int PositionPrefixLength(const String& text) {
    return text.Units().starts_with(u"<po=") ? text.IndexOf(u'>') + 1 : 0;
}

String WithoutPositionPrefix(const String& text) {
    return text.Substring(PositionPrefixLength(text));
}

String WithBreakTags(const String& text) {
    return text.Contains(u'\n') ? text.Replace("\r\n", "<br>").Replace("\n", "<br>") : text;
}

String NormalizeColorTags(const String& text) {
    static const Regex upperHexTag("<co=[0-9A-F]+>");
    if (!HasColorTag(text)) return text;
    const String lowered = upperHexTag.ReplaceEach(text, [](const RegexMatch& tag) { return tag.Value().ToLower(); });
    return DecimalColorTag().ReplaceEach(lowered,
                                         [](const RegexMatch& tag) { return Concat("<co=", HexDigitsOf(tag), ">"); });
}

String AdjustMacroScope(const String& src) {
    static const Regex scopeTag("<(co|si|st)=|</(co|si|st)>");
    enum Group { OPENED = 1, CLOSED };

    std::vector<String> open;
    for (const RegexMatch& tag : scopeTag.Matches(src)) {
        if (tag.HasGroup(OPENED)) {
            open.push_back(tag.Group(OPENED));
        } else if (const auto last = std::find(open.rbegin(), open.rend(), tag.Group(CLOSED)); last != open.rend()) {
            open.erase(std::next(last).base());
        }
    }

    String closed = src;
    for (const String& name : open) {
        closed += Concat("</", name, ">");
    }
    return closed;
}

TextBuckets MakeTextTable(const Rows& textTable) {
    for (const Array<String>& row : textTable) {
        row[0] = NormalizeColorTags(row[0]);
    }
    std::vector<Array<String>> rows;
    for (const Array<String>& row : textTable) {
        RemovePositionPrefixes(row);
        AppendWithVariants(rows, row);
    }

    std::vector<std::vector<Array<String>>> byLength;
    for (const Array<String>& row : rows) {
        if (!Japanese()) UseYenSigns(row);
        const size_t length = row[0].Units().size();
        if (length >= byLength.size()) byLength.resize(length + 1);
        byLength[length].push_back(row);
    }

    const TextBuckets buckets(static_cast<int>(byLength.size()));
    for (int length = 0; length < buckets.Length(); length++) {
        if (!byLength[length].empty()) buckets[length] = Rows::From(byLength[length]);
    }
    return buckets;
}

void NoteBuiltInTextsBucketed() {
    GetState().builtInColorTagsNormalised_ = true;
    if (!Japanese()) GetState().builtInYenSigns_ = true;
}

// The laid-out texts and the cached translations were made with the old table; kept, they would show its texts.
void SetTextTable(const Rows& textTable) {
    ClearTextTable();
    TextLayout::ClearCache();
    if (textTable) GetState().textTable_ = MakeTextTable(textTable);
}

// Texts that the text table lacks are translated through the soft labels, so the caches may hold the old table's
// labels: emptied, they show the new ones, also when a short row stops the yen signs. The table is published before
// its yen signs go in; no reader sees it half done, since every reader holds the one world lock that this call keeps.
void SetSoftLabelTable(const Rows& softlabelTable) {
    GetState().softlabelTable_ = softlabelTable;
    TextLayout::ClearCache();
    if (softlabelTable) std::ranges::for_each(softlabelTable, UseYenSigns);
}

void ClearTextTable() {
    GetState().textTable_ = nullptr;
}

void ClearSoftLabelTable() {
    GetState().softlabelTable_ = nullptr;
}

Rows TableFile::Split(const Array<String>& lines) const {
    const Rows rows(lines.Length());
    const String escapedLineFeed = "\\n";
    const String lineFeed = "\n";
    for (int i = 0; i < lines.Length(); i++) {
        rows[i] = (escapesLineFeeds ? lines[i].Replace(escapedLineFeed, lineFeed) : lines[i]).Split(u'\t');
    }
    return rows;
}

/// A row without a translation, as an empty last line makes, is left out: failing on it would lose the whole table.
void TableFile::Install(const Rows& rows) const {
    std::vector<Array<String>> complete(rows.begin(), rows.end());
    std::erase_if(complete, [](const Array<String>& row) { return row.Length() < 2; });
    install(Rows::From(complete));
}

void RegistTranslateTable(std::function<void()> method) {
    GetState().translateTableMethod_ = std::move(method);
}

void LoadTranslateTable() {
    if (GetState().translateTableMethod_) return GetState().translateTableMethod_();
    try {
        const Bytes data = ReadPackaged(DATA_ARCHIVE);
        if (!data) return;
        JarInflater archive(data);
        for (const TableFile& table : TABLE_FILES) {
            const Array<String> lines = StringUtil::LoadStringArray(archive, table.name);
            if (lines) table.Install(table.Split(lines));
        }
    } catch (const Exception& error) {
        Log::Info(error);
    }
}

}  // namespace quorvel::Language
