#include "framework/text/language_records.h"

#include <algorithm>
#include <map>
#include <optional>

#include "framework/base/boxed.h"
#include "framework/base/jstring.h"
#include "framework/base/string_util.h"
#include "framework/io/jar_inflater.h"
#include "framework/io/storage.h"
#include "framework/text/language_pack.h"
#include "framework/text/text_util.h"

namespace quorvel::Language {
namespace {

constexpr const char* BUILTIN_PACK_ARCHIVE = "QuorvelLibrary.resource.langpack.bytes";
/// A template's record list is a multiple of this long; a pack may name any id inside it.
constexpr int RECORD_BLOCK = 512;

String Unquote(const String& text) {
    if (!text.StartsWith("\"") || !text.EndsWith("\"")) return text;
    if (text.Length() == 1) throw FormatException("A quoted text of the language pack is not closed.");
    return text.Substring(1, text.Length() - 2);
}

/// Cuts the text before the first comma, and that comma, off `line`.
String TakeField(String& line) {
    const int comma = line.IndexOf(u',');
    if (comma < 0) throw FormatException("A field is missing before: " + line);
    const String field = line.Substring(0, comma);
    line = line.Substring(comma + 1);
    return field;
}

Ref<LangPackRecord> MakeRecord(const TemplateLine& line) {
    const Ref<LangPackRecord> record = Make<LangPackRecord>(JInteger::ParseInt(line.id), line.key, line.text);
    for (const String& position : StringUtil::Split(line.positions, "&")) {
        const Array<String> halves = StringUtil::Split(position, "-");
        if (halves.Length() < 2) throw FormatException("Not a position: " + position);
        record->AddPosition(JInteger::ParseInt(halves[0]), JInteger::ParseInt(halves[1]));
    }
    return record;
}

/// Reads the lines "index,text" of a file of the built-in pack.
std::map<int, String> ReadIndexedTexts(JarInflater& archive, const String& file) {
    const Array<String> lines = StringUtil::LoadStringArray(archive, file);
    std::map<int, String> texts;
    for (int i = 0; i < lines.Length(); i++) {
        String line = lines[i];
        // Guards against a sound file refused: the line break that ends a text file leaves an empty last line, which
        // is no entry. An empty line before it is malformed and fails the read.
        if (i == lines.Length() - 1 && line.IsNullOrEmpty()) break;
        const int index = JInteger::ParseInt(text_util::TrimAny(TakeField(line), u"\""));
        // Guards against a plainly wrong text: a file with CR LF line ends would give texts that end in a quote and a
        // carriage return, so the carriage return that ends the line goes before the quotes are trimmed. One inside
        // the text stays.
        if (line.EndsWith("\r")) line = line.Substring(0, line.Length() - 1);
        texts[index] = text_util::TrimAny(line, u"\"");
    }
    return texts;
}

/// The translations of the built-in pack's archive `data`, from the texts of Japanese or English.
std::unordered_map<String, String> ReadBuiltInPack(const Bytes& data, const String& code, bool jp) {
    JarInflater archive(data);
    const String lowerCode = code.ToLower();
    String file = (lowerCode == "zh" ? String("zh-tw") : lowerCode) + ".csv";
    if (!archive.Exist(file)) file = lowerCode.Split(u'-')[0] + ".csv";
    if (!archive.Exist(file)) return {};

    const std::map<int, String> sources = ReadIndexedTexts(archive, jp ? "ja.csv" : "en.csv");
    const std::map<int, String> targets = ReadIndexedTexts(archive, file);
    std::unordered_map<String, String> texts;
    for (const auto& [index, source] : sources) {
        if (const auto target = targets.find(index); target != targets.end()) texts[source] = target->second;
    }
    return texts;
}

}  // namespace

LangPackRecord::LangPackRecord(int id, String file, const String& text) : Id(id), File(std::move(file)) {
    if (!text.IsNull()) From.push_back(text);
}

NameElement::NameElement(String id, const String& src) : Id(std::move(id)) {
    int footerStart = src.Length();
    while (footerStart > 0 && !IsLocalize(src[footerStart - 1])) {
        footerStart--;
    }
    Text = src.Substring(0, footerStart);
    Footer = src.Substring(footerStart);
}

bool NameElement::IsLocalize(char16_t ch) {
    return !(ch == u'+' || ch == u'-' || (ch >= u'0' && ch <= u'9') || (ch >= u'Ⅰ' && ch <= u'Ⅹ'));
}

Ref<LangPackRecord> FindRecord(const RecordList& records, int id) {
    return id >= 0 && id < std::ssize(records) ? records[id] : nullptr;
}

std::vector<TemplateLine> ReadTemplateLines(const String& templateSource, bool fullLinesOnly) {
    constexpr std::ptrdiff_t FIELD_COMMAS = 3;
    std::vector<TemplateLine> lines;
    const Array<String> sourceLines = templateSource.Split(u'\n');
    for (int i = 0; i < sourceLines.Length(); i++) {
        String rest = sourceLines[i];
        // Guards against a template refused: the line break that ends a text file leaves an empty last line, which is
        // no entry. An empty line before it is malformed and fails the read.
        if (i == sourceLines.Length() - 1 && rest.IsNullOrEmpty()) break;
        if (fullLinesOnly && std::ranges::count(rest.Units(), u',') < FIELD_COMMAS) continue;
        TemplateLine& line = lines.emplace_back();
        line.id = TakeField(rest).Trim();
        line.key = TakeField(rest).ToLower();
        line.positions = TakeField(rest).Trim();
        line.text = rest;
    }
    return lines;
}

RecordsByFile ReadTemplate(const String& templateSource, RecordList& records) {
    records.clear();
    RecordsByFile byFile;
    Ref<LangPackRecord> current;
    for (const TemplateLine& line : ReadTemplateLines(templateSource)) {
        if (line.id.IsNullOrEmpty()) {
            if (current) current->From.push_back(line.text);
            continue;
        }
        current = MakeRecord(line);
        if (current->Id >= std::ssize(records)) records.resize((size_t{1} + current->Id / RECORD_BLOCK) * RECORD_BLOCK);
        At(records, current->Id) = current;
        byFile[current->File].push_back(current);
    }
    return byFile;
}

RecordsByFile ReadTemplate(const Bytes& bin, RecordList& records) {
    return ReadTemplate(StringUtil::GetString(bin).Replace("\r", ""), records);
}

String ReadPackagedText(const String& file) {
    const Bytes data = Storage::Read(Storage::MEDIA_RESOURCE, false, file);
    if (!data) throw Exception("");
    return StringUtil::GetString(data);
}

String ReadPackagedTemplate(const String& file) {
    return ReadPackagedText(file).Replace("\r", "");
}

std::vector<PackEntry> ReadPackEntries(const String& langSource, bool everyReturn) {
    std::vector<PackEntry> entries;
    const Array<String> lines = (everyReturn ? langSource.Replace("\r", "") : langSource).Split(u'\n');
    // What follows the last line break is a line only when it holds something.
    const int count = lines.Length() - (lines[lines.Length() - 1].IsNullOrEmpty() ? 1 : 0);
    bool commaAfter = true;
    for (int i = 0; i < count; i++) {
        String line = lines[i];
        if (line.EndsWith("\r")) line = line.Substring(0, line.Length() - 1);
        // Guards against lost records: a line without a comma, an empty one too, is no entry, as its key running on
        // into the next line would lose that line's record.
        commaAfter = line.Contains(u',');
        if (!commaAfter) continue;
        const String key = TakeField(line);
        entries.push_back({Unquote(key), Unquote(line)});
    }
    if (!commaAfter) throw FormatException("A pack ends in a line without a comma");
    return entries;
}

RecordList ReadLangPackRecords(const String& langSource) {
    RecordList records;
    Ref<LangPackRecord> current;
    for (const auto& [key, value] : ReadPackEntries(langSource, false)) {
        if (key.StartsWith("#")) {
            const std::optional<int> id = text_util::TryParseInt(key.Substring(1));
            if (!id) continue;
            if (*id >= std::ssize(records)) records.resize(size_t{1} + *id);
            Ref<LangPackRecord>& record = At(records, *id);  // A negative id has no place: it fails the read.
            if (!record) record = Make<LangPackRecord>(*id, nullptr, nullptr);
            current = record;
            current->To.push_back(value);
        } else if (key.IsNullOrEmpty()) {
            // Guards against a crash: a continuation before any record has no record to join, so the pack is refused
            // as malformed (its loader restores its state and reports) instead of reaching through a null record.
            if (!current) throw FormatException("ReadLangPackRecords: a continuation line before any record");
            current->To.push_back(value);
        }
    }
    return records;
}

std::unordered_map<String, String> GetBuiltInLanguagePack(const String& code, bool jp) {
    const Bytes data = Storage::Read(Storage::MEDIA_RESOURCE, false, BUILTIN_PACK_ARCHIVE);
    // The phone's pack is embedded in the library and always there; here it is a file of the install that may be
    // missing, and then gives no pairs, as an unknown code does, rather than failing every lookup in English.
    if (!data) return {};
    return ReadBuiltInPack(data, code, jp);
}

}  // namespace quorvel::Language
