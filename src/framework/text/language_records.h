// The numbered records of a language-pack template, and the readers of templates and packs.
#pragma once

#include <unordered_map>
#include <vector>

#include "runtime/runtime.h"

namespace quorvel::Language {

inline constexpr const char* JAPANESE_TEMPLATE_FILE = "language_pack_template_ja.txt";
inline constexpr const char* ENGLISH_TEMPLATE_FILE = "language_pack_template_en.txt";
/// The resource key of the framework's own texts.
inline constexpr const char* BUILTIN_RESOURCE_KEY = "lib.language";

/// A line and a cell of a resource text file, both from 0.
struct Position {
    int Line = 0;
    int Segment = 0;
};

/// One translatable text.
struct LangPackRecord {
    /// A null `text` leaves the record without a source.
    LangPackRecord(int id, String file, const String& text);

    void AddPosition(int line, int segment) { Positions.push_back({line, segment}); }

    int Id;
    /// The resource key: a file name in lower case, without its extension.
    String File;
    std::vector<Position> Positions;
    /// The source text and the pack's text, one entry for each cell.
    std::vector<String> From;
    std::vector<String> To;
    /// For the optimiser: the text came from another pack, or is a formula over that record.
    bool RefOther = false;
    Ref<LangPackRecord> RefRecord;
};

struct RecordPosition {
    int Line = 0;
    int Segment = 0;
    Ref<LangPackRecord> Record;
};

/// The separators of a resource text file that packs may rewrite.
struct LangPackFormat {
    String File;
    char16_t LineCode = u'\n';
    char16_t SegCode = u'\t';
};

/// A name split into the part to translate and a grade such as "Ⅱ" or "+2".
struct NameElement {
    NameElement(String id, const String& src);

    static bool IsLocalize(char16_t ch);
    String ToString() const { return Text + Footer; }

    String Id;
    String Text;
    String Footer;
};

using RecordList = std::vector<Ref<LangPackRecord>>;
/// By resource key, each list in template order.
using RecordsByFile = std::unordered_map<String, RecordList>;

/// The entry `id` of a list indexed by id; null in a gap or beyond it.
Ref<LangPackRecord> FindRecord(const RecordList& records, int id);

/// A line "id,key,line-cell&line-cell,text" of a template. One without an id continues the record before it.
struct TemplateLine {
    String id;
    String key;
    String positions;
    String text;
};

/// With `fullLinesOnly`, a line of fewer than four fields is no entry; otherwise it fails the read.
std::vector<TemplateLine> ReadTemplateLines(const String& templateSource, bool fullLinesOnly = false);
/// Also fills `records`, indexed by id.
RecordsByFile ReadTemplate(const String& templateSource, RecordList& records);
RecordsByFile ReadTemplate(const Bytes& bin, RecordList& records);
/// A text file of the package as it is written; a missing one throws.
String ReadPackagedText(const String& file);
/// A template of the package, without carriage returns; a missing one throws.
String ReadPackagedTemplate(const String& file);

/// A line "key,value" of a pack, each half without its surrounding quotes.
struct PackEntry {
    String key;
    String value;
};

/// Lines without a comma are skipped. With `everyReturn` every carriage return goes first, as when a pack is
/// loaded; else only the one that ends a line.
std::vector<PackEntry> ReadPackEntries(const String& langSource, bool everyReturn = true);
/// The texts of a pack as they are written, indexed by id; a carriage return inside a text is kept.
RecordList ReadLangPackRecords(const String& langSource);

/// Replaces the formulas among the records' texts by their results. A malformed one throws; a reference to nothing, or
/// in a circle, stays as it is written.
void ResolveFormulas(const RecordList& records);

}  // namespace quorvel::Language
