// Loading a language pack into the translator.
#include <algorithm>

#include "framework/base/boxed.h"
#include "framework/base/jstring.h"
#include "framework/base/string_util.h"
#include "framework/io/jar_inflater.h"
#include "framework/text/builtin_texts.h"
#include "framework/text/font.h"
#include "framework/text/language_state.h"
#include "framework/text/text_layout.h"
#include "framework/text/text_util.h"

namespace quorvel::Language {
namespace {

/// The automatic scale compares the widths of about this many texts of a middling length.
constexpr size_t SCALE_SAMPLES = 20;
constexpr int SHORTEST_SAMPLE = 50;
constexpr int LONGEST_SAMPLE = 199;
constexpr int SMALLEST_AUTO_SCALE = 75;
/// From here up, shrinking is not worth it.
constexpr int NEARLY_FULL_SCALE = 96;
/// Thai stacks its marks high, so it is set smaller.
constexpr double THAI_SCALE = 0.85;

// ---- Entries ----

String CleanLanguageCode(const String& value) {
    static const Regex foreign(R"([^a-zA-Z\-])");
    return foreign.Replace(value, "");
}

int ParseScale(const String& value) {
    const String number = value.EndsWith("%") ? value.Substring(0, value.Length() - 1) : value;
    return number.ToLower() == "auto" ? AUTO_SCALE : text_util::TryParseInt(number).value_or(FULL_SCALE);
}

/// Only the form of the number matters: one beyond 32 bits throws.
void CheckApplicationId(const String& value) {
    static const Regex digits("[0-9]+");
    if (const RegexMatch id = digits.Match(value)) JInteger::ParseInt(id.Value());
}

void ReadHeader(const PackEntry& entry, Loaded& pack) {
    if (entry.key == "@title") pack.langPackTitle_ = entry.value;
    if (entry.key == "@language") pack.langPackCode_ = CleanLanguageCode(entry.value);
    if (entry.key == "@author") pack.langPackAuthor_ = entry.value;
    if (entry.key == "@scale") pack.langPackScale_ = ParseScale(entry.value);
    if (entry.key == "@appli") CheckApplicationId(entry.value);
}

/// Translators need not repeat the position tags of a source: each line gets them, once.
void AddLine(LangPackRecord& record, String line) {
    static const Regex positionTag("^<po=[^>]+>");
    static const Regex positionEnd("</po>$");
    const String& source = record.From.front();
    const String tag = positionTag.Match(source).Value();
    const String endTag = positionEnd.Match(source).Value();
    if (!tag.IsNullOrEmpty() && !line.StartsWith(tag)) line = tag + line;
    if (!endTag.IsNullOrEmpty() && !line.EndsWith(endTag)) line += endTag;
    // Repeated copies of the tag collapse to one; the tag is read as a pattern.
    if (!tag.IsNullOrEmpty()) line = Regex("^(" + tag + "){2,}").Replace(line, "$1");
    record.To.push_back(line.Replace("\"\"", "\""));
}

void ReadEntries(const Bytes& data, Loaded& pack) {
    const RecordList& records = *pack.langPackRecords_;
    Ref<LangPackRecord> current;
    for (const PackEntry& entry : ReadPackEntries(JString::New(data))) {
        if (entry.key.StartsWith("@")) {
            ReadHeader(entry, pack);
        } else if (entry.key.StartsWith("#")) {
            const std::optional<int> id = text_util::TryParseInt(entry.key.Substring(1));
            if (!id) continue;
            if (*id < 0 || *id >= std::ssize(records)) ThrowIndexOutOfRange(*id, std::ssize(records));
            current = records[*id];
            if (!current) continue;
            current->To.clear();
            AddLine(*current, entry.value);
        } else if (entry.key.IsNullOrEmpty() && current) {
            AddLine(*current, entry.value);
        }
    }
}

// ---- Identity and line map ----

void CompleteIdentity(Loaded& pack) {
    String& code = pack.langPackCode_;
    const Array<String> parts = code.Split(u'-');
    if (parts.Length() == 2) code = parts[0].ToLower() + "-" + parts[1].ToUpper();
    if (pack.langPackTitle_.IsNullOrEmpty()) pack.langPackTitle_ = code;

    std::vector<String> folders = {code};
    if (code == "zh-SG") folders.push_back("zh-CN");
    if (code == "zh-HK" || code == "zh-MO") folders.push_back("zh-TW");
    if (parts.Length() > 1) folders.push_back(code.Split(u'-')[0]);
    pack.langPackFolders_ = Array<String>::From(folders);
}

LineMap MakeLineMap(const RecordList& records) {
    LineMap lines;
    for (const Ref<LangPackRecord>& record : records) {
        for (const auto [line, segment] : record->Positions) {
            if (line >= std::ssize(lines)) lines.resize(size_t{1} + line);
            At(lines, line).push_back({line, segment, record});
        }
    }
    for (std::vector<RecordPosition>& line : lines) {
        std::ranges::stable_sort(line, {}, &RecordPosition::Segment);
    }
    return lines;
}

// ---- The framework's own texts ----

/// Hands the pack's records of the framework's texts to the built-in rows, each record once for each of its positions.
class BuiltInMatcher {
public:
    explicit BuiltInMatcher(RecordList records) : candidates_(std::move(records)) {
        for (const TemplateLine& line : ReadTemplateLines(ReadPackagedTemplate(JAPANESE_TEMPLATE_FILE), true)) {
            if (line.key != BUILTIN_RESOURCE_KEY || line.id.IsNullOrEmpty()) continue;
            idsBySource_[Comparable(line.text)].push_back(JInteger::ParseInt(line.id));
        }
    }

    /// The pack's texts by row.
    std::unordered_map<size_t, String> Match(std::span<const builtin_texts::Translation> rows) {
        std::unordered_map<size_t, String> texts;
        for (size_t row = 0; row < rows.size(); row++) {
            const auto ids = idsBySource_.find(Comparable(rows[row].japanese));
            const Ref<LangPackRecord> record =
                ids != idsBySource_.end() ? FindById(ids->second) : FindByEnglish(rows[row].english);
            if (!record) continue;
            // Guards against blank labels: a record that the pack leaves untranslated keeps the row's English.
            if (!record->To.empty()) texts[row] = record->To.front();
            UseOnePosition(record);
        }
        return texts;
    }

private:
    /// Guards against framework texts left untranslated: both sides are compared in the spelling of the loaded tables,
    /// as a loaded record carries a position tag, break tags and lower-case colours that the game's own text lacks.
    static String Comparable(const String& text) {
        return NormalizeColorTags(WithBreakTags(WithoutPositionPrefix(text).Replace("\\n", "\n")));
    }

    /// The last of the ids that is left, provided that the first is.
    Ref<LangPackRecord> FindById(const std::vector<int>& ids) const {
        Ref<LangPackRecord> match;
        for (const int id : ids) {
            const auto found = std::ranges::find_if(candidates_, [&](const auto& record) { return record->Id == id; });
            if (found != candidates_.end()) match = *found;
            if (!match) break;
        }
        return match;
    }

    Ref<LangPackRecord> FindByEnglish(const String& english) const {
        const auto found = std::find_if(candidates_.rbegin(), candidates_.rend(), [&](const auto& record) {
            return !record->To.empty() && record->From.front() == english;
        });
        return found == candidates_.rend() ? nullptr : *found;
    }

    void UseOnePosition(const Ref<LangPackRecord>& record) {
        if (!record->Positions.empty()) record->Positions.erase(record->Positions.begin());
        if (record->Positions.empty()) std::erase(candidates_, record);
    }

    RecordList candidates_;
    std::unordered_map<String, std::vector<int>> idsBySource_;
};

// ---- Tables and scale ----

/// Reads the tables through the pack, and notes the rows that it changed.
void ReloadTables(Loaded& pack) {
    JarInflater archive(ReadPackaged(DATA_ARCHIVE));
    for (const TableFile& table : TABLE_FILES) {
        if (!archive.Exist(table.name)) continue;
        const Rows rows = table.Split(StringUtil::LoadStringArray(archive, table.name));
        const text_util::Override unconverted(archive.UseLanguagePack, false);
        const Rows stored = table.Split(StringUtil::LoadStringArray(archive, table.name));

        // Every line of the translation tables holds its translation in the second cell.
        for (const Rows& version : {rows, stored}) {
            for (int i = 0; i < version.Length(); i++) {
                if (version[i].Length() < 2) {
                    throw FormatException("Line " + String::Of(i + 1) + " of " + String(table.name) +
                                          " has no second cell.");
                }
            }
        }
        std::vector<Array<String>> changed;
        for (int i = 0; i < std::min(rows.Length(), stored.Length()); i++) {
            if (rows[i][1] != stored[i][1]) changed.push_back(rows[i]);
        }
        table.Install(rows);
        for (const Array<String>& row : changed) {
            pack.langPackDefines_.insert(row[0]);
        }
    }
}

bool IsScaleSample(const LangPackRecord& record) {
    if (record.From.size() != 1 || record.To.size() != 1) return false;
    return record.From.front().Length() >= SHORTEST_SAMPLE && record.From.front().Length() <= LONGEST_SAMPLE;
}

/// The scale at which the pack's texts are about as wide as their sources.
int MeasureScale(RecordList samples) {
    std::erase_if(samples, [](const Ref<LangPackRecord>& record) { return !IsScaleSample(*record); });
    Font font;
    int total = 0;
    int count = 0;
    for (size_t i = 0; i < samples.size(); i += std::max<size_t>(samples.size() / SCALE_SAMPLES, 1)) {
        try {
            const int sourceWidth = font.StringWidth(TextLayout::RemoveTag(samples[i]->From.front()));
            const int packWidth = font.StringWidth(TextLayout::RemoveTag(samples[i]->To.front()));
            if (packWidth != 0) total += sourceWidth * FULL_SCALE / packWidth;
            count++;
        } catch (const Exception&) {
            // The other samples tell enough.
        }
    }
    const int scale = count == 0 ? FULL_SCALE : total / count;
    return scale >= NEARLY_FULL_SCALE ? FULL_SCALE : std::max(scale, SMALLEST_AUTO_SCALE);
}

void ApplyFontScale(Loaded& pack, const RecordList& texts) {
    Font::SetScale(FULL_SCALE);
    Font::SetOffset(0);
    if (!pack.HasPack()) return;

    int& scale = pack.langPackScale_;
    if (scale == AUTO_SCALE) scale = MeasureScale(texts);
    if (scale <= 0) scale = FULL_SCALE;
    // At least 1: a scale of 0 would draw no text at all.
    if (CodeStartsWith(pack.langPackCode_, {u"th"})) scale = std::max(1, static_cast<int>(scale * THAI_SCALE));
    if (scale != FULL_SCALE) Font::SetScale(scale);
}

// ---- The whole load ----

/// The game's tables stay until the data archive replaces them. Guards against mixed texts: the line map and the pack's
/// texts of the framework's own rows are let go too, rather than kept for the rows that the new pack does not match,
/// which would show the previous pack's language beside the new one's, or after the game's own language came back.
void StartAfresh(Loaded& pack, bool japanese) {
    pack = {.softlabelTable_ = pack.softlabelTable_,
            .textTable_ = pack.textTable_,
            .langPackAuthor_ = MAKER,
            .langPackCode_ = BuiltInChoice(japanese).Code,
            .langPackTitle_ = BuiltInChoice(japanese).Title,
            .langPackScale_ = AUTO_SCALE};
}

RecordsByFile ReadPack(Loaded& pack, const Bytes& data, const Bytes& partialData) {
    RecordList& records = pack.langPackRecords_.emplace();
    RecordsByFile byFile = ReadTemplate(ReadPackagedTemplate(ENGLISH_TEMPLATE_FILE), records);
    if (partialData) ReadEntries(partialData, pack);
    ReadEntries(data, pack);
    ResolveFormulas(records);

    CompleteIdentity(pack);
    for (const auto& [file, fileRecords] : byFile) {
        pack.langPackLines_[file] = MakeLineMap(fileRecords);
    }
    if (byFile.contains(BUILTIN_RESOURCE_KEY)) {
        // The matched texts are kept by row, in place of a third column written into the fixed built-in rows.
        BuiltInMatcher matcher(byFile[BUILTIN_RESOURCE_KEY]);
        pack.builtInTexts_ = matcher.Match(builtin_texts::Texts());
        pack.builtInSoftLabels_ = matcher.Match(builtin_texts::SoftLabels());
        NoteBuiltInTextsBucketed();
    }
    // Made again from the rows and their pack texts at the next lookup, in place of being made here.
    pack.builtInTextTable_ = nullptr;
    return byFile;
}

String UnquoteLoosely(const String& text) {
    static const Regex quoted(R"re(^\s*"(.*)"\s*$)re");
    const RegexMatch match = quoted.Match(text);
    return match ? match.Group(1) : text;
}

}  // namespace

// Guards against mixed texts: a failure puts back all that the previous pack had made, its line map, built-in texts
// and tables too, since half of a new pack over the old one would show the texts of neither.
void LoadLanguagePack(const Bytes& data, const Bytes& partialData) {
    Loaded& pack = GetState();
    const Loaded previous = pack;
    try {
        // Guards against a wrong language code: without a pack the code is the language that the game shows. A game
        // on a Japanese system that has never chosen a pack, or whose chosen pack has gone, starts with no pack and no
        // "*Japanese" file named; going by the file, its Japanese texts would be laid out, dated and measured as
        // English.
        StartAfresh(pack, data ? GetState().langPackFile_ == QUORVEL_JAPANESE : Japanese());
        RecordsByFile byFile = data ? ReadPack(pack, data, partialData) : RecordsByFile();
        ReloadTables(pack);
        ApplyFontScale(pack, byFile["text"]);
    } catch (const Exception&) {
        pack = previous;
        throw;
    }
}

LanguagePackInfo GetLanguagePackInfo(const Bytes& data) {
    static const Regex versionNumber("[0-9.]+");
    LanguagePackInfo info;
    if (!data) return info;

    // A line ends at a line feed, a carriage return, or both.
    for (const String& line : JString::New(data).Replace("\r\n", "\n").Replace(u'\r', u'\n').Split(u'\n')) {
        const int comma = line.IndexOf(u',');
        if (comma < 0) break;
        const String key = UnquoteLoosely(line.Substring(0, comma)).Trim().ToLower();
        const String value = UnquoteLoosely(line.Substring(comma + 1));
        if (!key.StartsWith("@")) break;

        if (key == "@title") info.Title = value;
        if (key == "@language") info.Code = CleanLanguageCode(value);
        if (key == "@scale") info.Scale = value;
        if (key == "@appli") info.Appli = value;
        if (key == "@version") {
            const RegexMatch number = versionNumber.Match(value);
            info.Version = number ? number.Value() : value;
        }
    }
    if (const String title = GetTitle(info.Code); !title.IsNull()) info.Title = title;
    info.Author = MAKER;
    return info;
}

}  // namespace quorvel::Language
