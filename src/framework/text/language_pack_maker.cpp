// Writing a pack for a translator to fill in.
#include <algorithm>

#include "framework/app/application.h"
#include "framework/base/boxed.h"
#include "framework/base/config.h"
#include "framework/base/log.h"
#include "framework/base/string_ex.h"
#include "framework/io/storage.h"
#include "framework/text/builtin_texts.h"
#include "framework/text/language_pack_writer.h"
#include "framework/text/language_state.h"
#include "host/preferences.h"

namespace quorvel::Language {
namespace {

/// The pack before optimising is left in the data folder under this name.
constexpr const char* RAW_PACK_FILE = "text.txt";
// Goes inside the quoted value, so the suffix is part of what a reader of @appli or @version gets
// back.
constexpr const char* DO_NOT_CHANGE = " - Do not change";
constexpr int MINOR_VERSIONS = 100;

struct EmulatedTitle {
    const char* code;
    const char* title;
};

// Codes are in lower case because Title() compares them with the lowered emulated code.
constexpr EmulatedTitle EMULATED_TITLES[] = {
    {"zh-cn", "简体字"},       {"zh-tw", "繁體字"},   {"ko-kr", "한국어"},     {"th-th", "ไทย"},
    {"fr-fr", "フランス語"},   {"de-de", "ドイツ語"}, {"it-it", "イタリア語"}, {"es-es", "スペイント語"},
    {"pt-br", "ポルトガル語"}, {"ru-ru", "ロシア語"}, {"tr-tr", "トルコ語"},   {"hi-in", "インディ語"},
};

/// The framework translates these itself, into every language.
bool IsMultiLanguageText(const String& source) {
    return std::ranges::any_of(builtin_texts::MultiLanguageTexts(), [&](const auto& row) {
        const String japanese = row[builtin_texts::JAPANESE];
        // A template line can hold a line break as a backslash and an n, so both spellings have to
        // match.
        return source == japanese || source == japanese.Replace("\n", "\\n");
    });
}

/// The loader puts them back.
String WithoutOuterPositionTags(const String& text) {
    // Only runs of tags at the very start or end match: "<po=1>A</po>" becomes "A", while a tag
    // between words stays.
    static const Regex outerTags(R"(^(<po=[^>]*>)+|(</po>)+$)");
    return outerTags.Replace(text, "");
}

String DoubleLoneQuotes(const String& text) {
    // The optional second quote makes an existing pair match as a whole, so a""b stays as it is
    // and a"b becomes a""b.
    static const Regex quotes("\"\"?");
    return quotes.Replace(text, "\"\"");
}

// Serves one pack: Write() uses up knownTexts_ and may set usedPackText_, which FileName() reads,
// so Write() has to run first and only once.
class PackMaker {
public:
    explicit PackMaker(bool japanese) : japanese_(japanese) {
        if (Config::TESSEL_EDITOR) {
            emulatedCode_ =
                IApplication::RunOnUiThread([] { return host::preferences::GetString("LANGUAGE_EMULATION"); }, true);
        }
        // The English template without a loaded pack takes the texts for GetLanguageCode(), even
        // under emulation. If neither branch applies, the map stays empty and built-in lines keep
        // the template's wording.
        if (!HasPack() && !japanese) {
            knownTexts_ = GetBuiltInLanguagePack(GetLanguageCode(), false);
        } else if (IsEmulated()) {
            knownTexts_ = GetBuiltInLanguagePack(emulatedCode_, japanese);
        }
    }

    // A loaded pack with an empty record list counts as none, so codes, titles and texts then come
    // from the other sources.
    bool HasPack() const { return pack_.HasPack() && !pack_.langPackRecords_->empty(); }

    String Write(const String& templateSource, int version) {
        WriteHeader(version);
        // Carries over to the lines without an id that continue a record. WritePackText() writes
        // all lines of a record at once, so the template's continuations must then be skipped or
        // they would be appended to the translation.
        bool tookPackText = false;
        for (const TemplateLine& line : ReadTemplateLines(templateSource)) {
            if (!line.id.IsNullOrEmpty()) {
                tookPackText = false;
                if (IsMultiLanguageText(line.text)) continue;
                tookPackText = WritePackText(line.id);
            }
            if (!tookPackText) WriteTemplateText(line);
        }
        return writer_.GetText();
    }

    String FileName(const String& fileFooter) const {
        static const Regex unsafe("[^a-zA-Z0-9_]");
        const String suffix = fileFooter.IsNullOrEmpty() ? DefaultSuffix() : fileFooter;
        String name = Config::OUTPUT_CSV_NAME;
        if (!suffix.IsNullOrEmpty()) {
            name += suffix.StartsWith("_") ? suffix : "_" + suffix;
        } else if (usedPackText_ && Code().ToLower() != "en-us") {
            // The hyphen has to change before the filter below, which would delete it: "pt-BR"
            // gives "_pt_BR", not "_ptBR".
            name += "_" + Code().Replace(u'-', u'_');
        }
        return unsafe.Replace(name, "") + ".csv";
    }

private:
    bool IsEmulated() const { return !emulatedCode_.IsNullOrEmpty(); }

    String Code() const {
        if (HasPack()) return pack_.langPackCode_;
        return IsEmulated() ? emulatedCode_ : BuiltInChoice(japanese_).Code;
    }

    String Title() const {
        if (HasPack()) return pack_.langPackTitle_;
        // Without emulation the code is empty and matches no row, which leads to the built-in
        // title.
        for (const auto& [code, title] : EMULATED_TITLES) {
            if (emulatedCode_.ToLower() == code) return title;
        }
        return BuiltInChoice(japanese_).Title;
    }

    String DefaultSuffix() const {
        const String emulated = emulatedCode_.ToLower();
        // Both Chinese codes are settled before the split, which would reduce either to "zh";
        // "fr-fr" becomes "fr" there.
        if (emulated == "zh-cn") return "sc";
        if (emulated == "zh-tw") return "tc";
        // A code that begins with "-" names no language, so the file takes the suffix it would have without one.
        if (const String language = emulated.Split(u'-')[0]; !language.IsNullOrEmpty()) return language;
        return japanese_ ? "_ja" : "";
    }

    void WriteHeader(int version) {
        // Padding keeps minor versions apart: 1205 gives "12.05" and 1250 gives "12.50".
        const String minor = StringUtil::FormatString(version % MINOR_VERSIONS, 2, u'0');
        writer_.AddEntry("@title", Title());
        writer_.AddEntry("@language", Code());
        writer_.AddEntry("@scale", "auto");
        writer_.AddEntry("@appli", Concat(Config::PID, DO_NOT_CHANGE));
        writer_.AddEntry("@version", Concat(version / MINOR_VERSIONS, ".", minor, DO_NOT_CHANGE));
        writer_.AddEntry("@author", "brannock");
    }

    /// False when the loaded pack has no text for the record.
    bool WritePackText(const String& id) {
        if (!HasPack()) return false;
        const Ref<LangPackRecord> record = FindRecord(*pack_.langPackRecords_, JInteger::ParseInt(id));
        // Nothing has been written yet, so the caller can fall back to the template text for the
        // same id.
        if (!record || record->To.empty()) return false;

        std::vector<String> lines;
        std::ranges::transform(record->To, std::back_inserter(lines), DoubleLoneQuotes);
        writer_.AddRecord(id, lines);
        usedPackText_ = true;
        return true;
    }

    void WriteTemplateText(const TemplateLine& line) {
        String text = line.text;
        if (line.key == BUILTIN_RESOURCE_KEY) {
            // The lookup uses the text with its tags still on. extract() removes the pair, so a
            // later line with the same text keeps the template's wording.
            if (const auto known = knownTexts_.extract(text)) text = known.mapped();
        }
        text = WithoutOuterPositionTags(text).Replace("\"", "\"\"");
        if (text.IsNullOrEmpty()) return;
        if (line.id.IsNullOrEmpty()) {
            writer_.AddContinuation(text);
        } else {
            writer_.AddRecord(line.id, {text});
        }
    }

    // A reference, not a copy: the loaded state must not be replaced while the maker is at work.
    const Loaded& pack_ = GetState();
    bool japanese_;
    /// The language that the editor pretends the device to have.
    String emulatedCode_ = "";
    std::unordered_map<String, String> knownTexts_;
    PackWriter writer_;
    bool usedPackText_ = false;
};

}  // namespace

void MakeLangPackTemplate(bool japanese, int version, String& file, String& orgData, String& copyData, bool separate) {
    PackMaker maker(japanese);
    // Lines are later split at "\n" alone, so a carriage return left here would end up in the
    // texts.
    const String templateSource =
        ReadPackagedText(japanese ? JAPANESE_TEMPLATE_FILE : ENGLISH_TEMPLATE_FILE).Replace("\r\n", "\n");
    const String raw = maker.Write(templateSource, version);
    Storage::Write(Storage::MEDIA_DATAFOLDER, false, RAW_PACK_FILE, StringEx::GetBytes(raw));

    // Set before optimising, so that a failure outside debug builds still hands back the complete
    // raw pack. The results go to locals first, which keeps half-finished output from the caller.
    orgData = raw;
    copyData = nullptr;
    String fileFooter;
    try {
        String original;
        String copy;
        OptimizeLanguagePack(raw, templateSource, fileFooter, original, copy, separate && japanese && !maker.HasPack());
        orgData = original;
        if (!copy.IsNullOrEmpty()) copyData = copy;
    } catch (const Exception&) {
        if (Config::DEBUG) throw;
    }

    // The footer may come from the name of a borrowed pack, as "sc" from "x_sc.csv"; when null or
    // empty, the maker picks the suffix itself.
    file = maker.FileName(fileFooter);
    Log::Info("OUTPUT_NAME    file[" + file + "]");
}

// Passing false keeps borrowed texts in `data`, so the copy has nothing to receive.
void MakeLangPackTemplate(bool japanese, int version, String& file, String& data) {
    String unusedCopy;
    MakeLangPackTemplate(japanese, version, file, data, unusedCopy, false);
}

}  // namespace quorvel::Language
