// Shrinking a pack to the texts that a translator really has to translate.
#include <algorithm>

#include "framework/base/jlocale.h"
#include "framework/base/jstring.h"
#include "framework/base/log.h"
#include "framework/io/jar_inflater.h"
#include "framework/text/language_pack_writer.h"
#include "framework/text/language_state.h"
#include "framework/text/text_util.h"

namespace quorvel::Language {
namespace {

int64_t TextLength(const LangPackRecord& record) {
    int64_t length = 0;
    for (const String& line : record.To) {
        length += line.Length();
    }
    return length;
}

/// Group 1 is the value of a header.
RegexMatch FindHeader(const String& pack, const char* key) {
    return Regex(Concat("\"?", key, "\"?,\"?([^\"\r\n]*)\"?")).Match(pack);
}

/// The language of a pack read without its carriage returns: from the first comma after "@language" to the end of
/// that line, lower case, quotes trimmed; null without one. Nothing else is dropped from the end: the carriage return
/// that ended such a line is gone already, and dropping the last character of an LF line would cut the code itself
/// ("@language,fr" would read "f", and the pack of that language would never be found).
String PackLanguage(const String& pack) {
    const int key = pack.IndexOf("@language");
    const int comma = key < 0 ? -1 : pack.IndexOf(u',', key);
    if (comma < 0) return {};
    const int lineEnd = pack.IndexOf(u'\n', comma);
    const String value = pack.Substring(comma + 1, (lineEnd < 0 ? pack.Length() : lineEnd) - comma - 1);
    return text_util::TrimAny(value.ToLower(), u"\"");
}

/// 2 for a pack of the device's very locale, 1 for one of its language in general, else 0.
int Suitability(const String& pack) {
    const JLocale& locale = JLocale::GetDefault();
    const String code = PackLanguage(pack);
    if (code.IsNull()) return 0;
    if (code == Concat(locale.GetLanguage(), "-", locale.GetCountry()).ToLower()) return 2;
    return code == locale.GetLanguage().ToLower() ? 1 : 0;
}

String ReadText(const JarInflater& archive, const String& entry) {
    return JString::New(archive.GetData(entry)).Replace("\r", "");
}

String FolderOf(const String& entry) {
    return entry.Substring(0, entry.LastIndexOf(u'/') + 1);
}

/// For each folder of the archive, which holds the packs of another game, the pack that suits the device best.
std::vector<String> FindOtherPacks(const JarInflater& archive) {
    struct Best {
        String folder;
        String entry;
        int suitability = 0;
    };
    std::vector<Best> bests;
    for (const String& entry : archive.GetFiles()) {
        const String folder = FolderOf(entry);
        if (folder.IsNullOrEmpty() || !entry.EndsWith(".csv")) continue;
        auto best = std::ranges::find(bests, folder, &Best::folder);
        if (best == bests.end()) best = bests.insert(best, {folder});
        const int suitability = Suitability(ReadText(archive, entry));
        if (suitability > best->suitability) *best = {folder, entry, suitability};
    }

    std::vector<String> entries;
    for (const Best& best : bests) {
        if (best.suitability > 0) entries.push_back(best.entry);
    }
    return entries;
}

/// The records of a template, with the plain texts that a pack gives them.
RecordsByFile ReadTranslatedRecords(const String& templateSource, const String& pack) {
    RecordList records;
    RecordsByFile byFile = ReadTemplate(templateSource, records);
    for (const Ref<LangPackRecord>& translated : ReadLangPackRecords(pack)) {
        const Ref<LangPackRecord> record = translated ? FindRecord(records, translated->Id) : nullptr;
        const auto isFormula = [](const String& line) { return line.StartsWith("="); };
        if (record && std::ranges::none_of(translated->To, isFormula)) record->To = translated->To;
    }
    return byFile;
}

class Optimizer {
public:
    Optimizer(const String& data, const String& templateSource) {
        const int headerEnd = data.IndexOf("\n\"#");
        if (headerEnd < 0) throw FormatException("The language pack has no texts.");
        header_ = data.Substring(0, headerEnd);
        records_ = ReadLangPackRecords(data);

        RecordList sources;
        ReadTemplate(templateSource, sources);
        std::erase(records_, nullptr);
        for (const Ref<LangPackRecord>& record : records_) {
            sizeBefore_ += TextLength(*record);
            const Ref<LangPackRecord> source = FindRecord(sources, record->Id);
            if (!source) continue;
            record->File = source->File;
            record->Positions = source->Positions;
            record->From = source->From;
        }
    }

    /// A name that differs from an earlier one in its grade at most becomes a formula over that one.
    void ReferToRepeatedNames() {
        std::unordered_map<String, Ref<LangPackRecord>> firstByName;
        for (const Ref<LangPackRecord>& record : records_) {
            if (record->From.size() != 1 || record->To.size() != 1) continue;
            const NameElement name = NameOf(*record);
            if (name.Text.IsNullOrEmpty()) continue;
            const auto [first, isFirst] = firstByName.try_emplace(name.Text, record);
            if (isFirst) continue;

            sizeSaved_ += TextLength(*record);
            record->RefRecord = first->second;
            record->To = {FormulaFor(name, NameOf(*first->second))};
        }
    }

    /// Sets `fileFooter` from the pack's name before its records are read, so a pack that fails to read still names it.
    void TakeOver(const JarInflater& archive, const String& entry, String& fileFooter) {
        static const Regex languageSuffix(R"(_([a-zA-Z]+)\.csv$)");
        const String templateText = ReadText(archive, FolderOf(entry) + JAPANESE_TEMPLATE_FILE);
        const String pack = ReadText(archive, entry);
        for (const char* key : {"@title", "@language", "@author"}) {
            CopyHeader(pack, key);
        }
        if (const RegexMatch suffix = languageSuffix.Match(entry)) fileFooter = suffix.Group(1);
        RecordsByFile others = ReadTranslatedRecords(templateText, pack);
        for (const Ref<LangPackRecord>& record : records_) {
            if (!record->RefRecord) TakeText(*record, others[record->File]);
        }
    }

    void Write(String& originalText, String& copyText, bool separate) const {
        PackWriter original(header_);
        PackWriter copy;
        for (const Ref<LangPackRecord>& record : records_) {
            const bool borrowed = record->RefOther || (record->RefRecord && record->RefRecord->RefOther);
            (separate && borrowed ? copy : original).AddRecord(String::Of(record->Id), record->To);
        }
        originalText = original.GetText();
        copyText = copy.GetText();
        if (!copyText.IsNullOrEmpty()) copyText = Concat(header_, "\n", copyText);

        const int64_t percent = sizeBefore_ == 0 ? 0 : sizeSaved_ * 100 / sizeBefore_;
        Log::Info(
            Concat("言語パックの最適化:", sizeBefore_, " => ", sizeBefore_ - sizeSaved_, " 文字 (-", percent, "%)"));
    }

private:
    static NameElement NameOf(const LangPackRecord& record) { return {String::Of(record.Id), record.From.front()}; }

    static String FormulaFor(const NameElement& name, const NameElement& first) {
        const String reference = PackWriter::RecordKey(first.Id);
        if (name.Footer.IsNullOrEmpty() && first.Footer.IsNullOrEmpty()) return "=" + reference;
        return Concat("=MID(", reference, ",1,-", first.Footer.Length(), ")&'", name.Footer, "'");
    }

    void CopyHeader(const String& pack, const char* key) {
        const RegexMatch theirs = FindHeader(pack, key);
        const RegexMatch ours = FindHeader(header_, key);
        if (!theirs || !ours) return;
        header_ =
            header_.Substring(0, ours.Index(1)) + theirs.Group(1) + header_.Substring(ours.Index(1) + ours.Length(1));
    }

    void TakeText(LangPackRecord& record, const RecordList& others) {
        const auto same = std::ranges::find_if(
            others, [&](const Ref<LangPackRecord>& other) { return !other->To.empty() && other->From == record.From; });
        if (same == others.end()) return;
        sizeSaved_ += TextLength(record);
        record.To = (*same)->To;
        record.RefOther = true;
    }

    String header_;
    /// In id order, without gaps.
    RecordList records_;
    /// In characters left to translate.
    int64_t sizeBefore_ = 0;
    int64_t sizeSaved_ = 0;
};

}  // namespace

void OptimizeLanguagePack(const String& data, const String& templateSource, String& fileFooter, String& originalText,
                          String& copyText, bool separate) {
    fileFooter = nullptr;
    Optimizer optimizer(data, templateSource);
    optimizer.ReferToRepeatedNames();

    if (const Bytes packaged = ReadPackaged(PACK_ARCHIVE)) {
        const JarInflater archive(packaged);
        for (const String& entry : FindOtherPacks(archive)) {
            optimizer.TakeOver(archive, entry, fileFooter);
        }
    }
    optimizer.Write(originalText, copyText, separate);
}

}  // namespace quorvel::Language
