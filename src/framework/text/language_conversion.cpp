// Rewriting resource text files through the loaded pack, so that their readers need not know of packs.
#include "framework/base/string_ex.h"
#include "framework/base/string_util.h"
#include "framework/text/language_state.h"

namespace quorvel::Language {
namespace {

constexpr std::u16string_view TEXT_EXTENSION = u".txt";

/// The name without folder and extension, in lower case; null for anything but a text file.
String ResourceKey(const String& file) {
    const String path = file.Replace("\r", "");
    if (!path.Units().ends_with(TEXT_EXTENSION)) return nullptr;
    const std::u16string_view name = path.Units().substr(path.LastIndexOf(u'/') + 1);
    return String(name.substr(0, name.size() - TEXT_EXTENSION.size())).ToLower();
}

/// A separator after a backslash does not split, and the backslash stays. An empty last cell is kept in every row:
/// dropped from a row with an escaped separator, it would cost the row its last column.
std::vector<String> SplitCells(const String& row, char16_t separator) {
    std::vector<String> cells;
    int start = 0;
    for (int i = 0; i < row.Length(); i++) {
        if (row[i] != separator || (i > 0 && row[i - 1] == u'\\')) continue;
        cells.push_back(row.Substring(start, i - start));
        start = i + 1;
    }
    cells.push_back(row.Substring(start));
    return cells;
}

/// A record may change the number of cells, so the row is rewritten from its end.
void ReplaceCells(std::vector<String>& cells, const std::vector<RecordPosition>& positions) {
    for (auto position = positions.rbegin(); position != positions.rend(); ++position) {
        const LangPackRecord& record = *position->Record;
        if (record.To.empty()) continue;
        if (position->Segment + record.From.size() > cells.size()) {
            throw FormatException(
                Concat("Line ", position->Line, " of ", record.File, " does not match the template."));
        }
        const auto first = cells.begin() + position->Segment;
        const auto gap = cells.erase(first, first + std::ssize(record.From));
        cells.insert(gap, record.To.begin(), record.To.end());
    }
}

template <class Pieces>
String Join(const Pieces& pieces, char16_t separator) {
    std::u16string joined;
    for (const String& piece : pieces) {
        joined += piece.Units();
        joined += separator;
    }
    joined.pop_back();
    return joined;
}

}  // namespace

Bytes ConvertLanguagePack(const String& file, const Bytes& data) {
    const State& state = GetState();
    if (!state.HasPack() || !data) return data;
    const String key = ResourceKey(file);
    const auto lines = state.langPackLines_.find(key);
    if (!state.langPackFormats_) return data;
    const auto format = state.langPackFormats_->find(key);
    if (lines == state.langPackLines_.end() || format == state.langPackFormats_->end()) return data;

    const LineMap& lineMap = lines->second;
    const LangPackFormat& separators = format->second;
    const Array<String> rows = StringUtil::GetString(data).Split(separators.LineCode);
    for (int i = 0; i < rows.Length() && i < std::ssize(lineMap); i++) {
        if (lineMap[i].empty()) continue;
        std::vector<String> cells = SplitCells(rows[i], separators.SegCode);
        ReplaceCells(cells, lineMap[i]);
        rows[i] = Join(cells, separators.SegCode);
    }
    return StringEx::GetBytes(Join(rows, separators.LineCode));
}

Array<String> GetLanguagePackFolders() {
    return GetState().langPackFolders_;
}

}  // namespace quorvel::Language
