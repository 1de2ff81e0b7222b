// Developer aids: forced translation, and a view of the built-in texts.
#include <algorithm>
#include <map>

#include "framework/base/jstring.h"
#include "framework/base/log.h"
#include "framework/io/jar_inflater.h"
#include "framework/render/graphics.h"
#include "framework/text/builtin_texts.h"
#include "framework/text/language_state.h"
#include "framework/text/text_util.h"

namespace quorvel::Language {
namespace {

/// Holds every data file once for each language.
constexpr const char* BILINGUAL_ARCHIVE = "xls.bytes";
constexpr const char* RULE_FILE = "force_translation.txt";
constexpr int LONGEST_PAIRED_CELL = 127;
constexpr int VIEW_LINE_HEIGHT = 12;

bool IsLatin1(const String& text) {
    return std::ranges::all_of(text, [](char16_t unit) { return unit <= u'ÿ'; });
}

// The archive's own switch stands for setting `langPackRecords_` to null and back around each read: only the entries
// read with `throughPack` pass through the loaded pack's conversion.
Array<String> ReadCells(JarInflater& archive, const String& entry, bool throughPack) {
    const text_util::Override conversion(archive.UseLanguagePack, throughPack);
    return JString::New(archive.GetData(entry)).Split(u'\t');
}

/// The Japanese cells of the data files, each with the same cell in the language in use. They come in the order of
/// their sources rather than as first found: each source is paired once, so a look-up finds the same row either way.
std::map<String, String> PairDataCells() {
    JarInflater archive(ReadPackaged(BILINGUAL_ARCHIVE));
    std::map<String, String> pairs;
    std::unordered_set<String> seen;
    for (const String& path : archive.GetFiles()) {
        const String name = path.Substring(path.LastIndexOf(u'/') + 1);
        const String japaneseEntry = "japanese.lproj/" + name;
        const String englishEntry = "english.lproj/" + name;
        if (!seen.insert(name).second || !archive.Exist(japaneseEntry) || !archive.Exist(englishEntry)) continue;

        const Array<String> japanese = ReadCells(archive, japaneseEntry, false);
        const Array<String> translated = ReadCells(archive, englishEntry, true);
        for (int i = 0; i < std::min(japanese.Length(), translated.Length()); i++) {
            const String& cell = japanese[i];
            const bool pairable = cell.Length() <= LONGEST_PAIRED_CELL && !cell.Contains(u'\n') && !IsLatin1(cell);
            if (pairable && cell != translated[i]) pairs[cell] = translated[i];
        }
    }
    return pairs;
}

/// A longer copy; the source may be null.
template <class T>
Array<T> Grown(const Array<T>& array, int length) {
    const Array<T> grown(length);
    if (array) std::ranges::copy(array, grown.begin());
    return grown;
}

void AddTextRow(const String& source, const String& translation) {
    TextBuckets& table = GetState().textTable_;
    if (!table || table.Length() <= source.Length()) table = Grown(table, source.Length() + 1);
    Rows& bucket = table[source.Length()];
    bucket = Grown(bucket, bucket ? bucket.Length() + 1 : 1);
    bucket[bucket.Length() - 1] = {source, translation};
}

Rows ReadRules(const String& text) {
    std::vector<Array<String>> rules;
    for (const String& line : text.Split(u'\n')) {
        if (line.StartsWith("//")) continue;
        const Array<String> cells = line.Split(u'\t');
        const String pattern = cells[0].Trim();
        if (cells.Length() < 2 || pattern.IsNullOrEmpty()) continue;
        if (!Japanese() || IsLatin1(pattern)) rules.push_back({pattern, cells[cells.Length() - 1].Trim()});
    }
    return Rows::From(rules);
}

/// A built-in source as its readers have left it.
String AsBucketed(const char* source) {
    const State& state = GetState();
    String text = source;
    if (state.builtInBreakTags_) text = WithBreakTags(text);
    if (state.builtInColorTagsNormalised_) text = NormalizeColorTags(text);
    if (state.builtInYenSigns_) text = text.Replace(u'\\', u'¥');
    return text;
}

}  // namespace

void StartForceTranslation() {
    if (!Japanese()) {
        for (const auto& [source, translation] : PairDataCells()) {
            AddTextRow(source, translation);
        }
    }
    if (const Bytes rules = ReadPackaged(RULE_FILE)) GetState().forceTranslateTable_ = ReadRules(JString::New(rules));
    GetState().forceTranslateEnable_ = true;
    // Guards against a wrong result: texts translated before would be served from the cache unforced.
    ClearCache();
}

void DrawDisplay_BUILTIN_TRANSLATE_TABLE(Graphics& g, int viewW, int viewH, int frame) {
    if (!Japanese()) {
        Log::Info("DrawDisplay_BUILTIN_TRANSLATE_TABLE    [not japanese]");
        return;
    }
    g.SetColor(255, 255, 255, 0);

    const auto texts = builtin_texts::Texts();
    const auto rows = static_cast<int64_t>(texts.size());
    const int lines = viewH / VIEW_LINE_HEIGHT;
    // Counted from the end for a negative frame, so that every frame shows rows that exist.
    int64_t next = (int64_t{frame} * lines * 2 % rows + rows) % rows;
    for (int line = 0; line < lines; line++) {
        for (const int x : {0, viewW / 2}) {
            const String source = AsBucketed(texts[next++ % rows].japanese);
            g.DrawString(source, static_cast<float>(x), static_cast<float>(line * VIEW_LINE_HEIGHT));
        }
    }
}

}  // namespace quorvel::Language
