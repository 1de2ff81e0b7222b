// Parses the index lists of resource packages.
#include "framework/render/resource_list.h"

#include <algorithm>
#include <set>

#include "framework/base/boxed.h"
#include "framework/base/log.h"
#include "framework/text/language.h"

namespace quorvel::ResourceList {
namespace {

constexpr int NO_INDEX = -1;
/// Mend: a damaged list's huge index would size an array of that many slots and run out of memory; no animation can
/// name an image above 16 bits, so a greater index fails the load as damage.
constexpr int INDEX_MAX = UINT16_MAX;

constexpr std::pair<const char*, Image::Filter> FILTER_OPTIONS[] = {
    {"pt", Image::Filter::Point}, {"bi", Image::Filter::Bilinear}, {"tri", Image::Filter::Trilinear}};
constexpr std::pair<const char*, Image::Format> FORMAT_OPTIONS[] = {{"24", Image::Format::RGB24},
                                                                    {"565", Image::Format::RGB565},
                                                                    {"32", Image::Format::ARGB32},
                                                                    {"4444", Image::Format::ARGB4444}};

// Leaves `value` untouched on a miss, so a caller can try several tables in a row and keep its
// defaults.
template <class Table, class Value>
bool LookUp(const Table& table, const String& name, Value& value) {
    for (const auto& [key, found] : table) {
        if (name == key) {
            value = found;
            return true;
        }
    }
    return false;
}

// "7 TAB a.png" gives slot 7 and "a.png"; a line without a tab is all text. Fields after the
// second are dropped.
Entry SplitIndex(const String& line) {
    const Array<String> parts = Trimmed(line.Split(u'\t'));
    if (parts.Length() == 1) {
        return {NO_INDEX, parts[0]};
    }
    // An index of -1 is that of an entry without one; another negative index fails when its slot is taken.
    const int index = JInteger::ParseInt(parts[0]);
    if (index > INDEX_MAX) {
        throw FormatException("resource list: index out of range: " + line);
    }
    return {index, parts[1]};
}

/// Calls `visit(index, line)` for the lines that are not empty; a line without an index follows the one before it.
template <class Visit>
void ForEachNumbered(const Array<String>& lines, const Visit& visit) {
    // Blank lines use up no number: "a", "", "b" are visited as 0 and 1. An explicit index moves
    // the counter, even backwards, so after "5 TAB a" a plain line is visited as 6.
    int counter = 0;
    for (const String& line : Trimmed(lines)) {
        if (line.IsNullOrEmpty()) {
            continue;
        }
        const int index = SplitIndex(line).slot;
        if (index != NO_INDEX) {
            counter = index;
        }
        visit(counter++, line);
    }
}

}  // namespace

Array<String> Trimmed(const Array<String>& lines) {
    // The loop writes through the array handle, so without the clone it would trim the caller's
    // own list.
    const Array<String> trimmed = lines ? lines.Clone() : Array<String>(0);
    for (String& line : trimmed) {
        line = line.IsNull() ? "" : line.Trim();
    }
    return trimmed;
}

// Collects all explicit indexes before giving out free ones, so a plain line cannot take a slot
// that a later line names. For "a", "0 TAB b", "c" the slots are 1, 0 and 2. The NO_INDEX that
// lands in `taken` does no harm, as the search starts at 0.
std::vector<Entry> Parse(const Array<String>& lines) {
    std::vector<Entry> entries;
    std::set<int> taken;
    for (const String& line : lines) {
        entries.push_back(SplitIndex(line));
        taken.insert(entries.back().slot);
    }
    int next = 0;
    for (Entry& entry : entries) {
        if (entry.slot == NO_INDEX) {
            while (taken.contains(next)) {
                ++next;
            }
            entry.slot = next++;
        }
    }
    return entries;
}

Array<String> InSlotOrder(const std::vector<Entry>& entries) {
    // Room for the highest slot, and for at least as many texts as entries: slots 0 and 5 give six
    // texts, with 1 to 4 empty. When two entries share a slot, the later one wins.
    int count = static_cast<int>(entries.size());
    for (const Entry& entry : entries) {
        count = std::max(count, entry.slot + 1);
    }
    const Array<String> texts(count, "");
    for (const Entry& entry : entries) {
        if (entry.slot < 0) {
            throw FormatException(Concat("resource list: index out of range: ", entry.slot, "\t", entry.text));
        }
        texts[entry.slot] = entry.text;
    }
    return texts;
}

// The pack's lines come first and unchanged, followed by the trimmed base lines. Pack "1 TAB c"
// over base "0 TAB a", "1 TAB b" gives "1 TAB c", "0 TAB a".
Array<String> Merge(const Array<String>& packLines, const Array<String>& baseLines) {
    std::set<int> replaced;
    ForEachNumbered(packLines, [&](int index, const String&) { replaced.insert(index); });
    std::vector<String> merged(packLines.begin(), packLines.end());
    ForEachNumbered(baseLines, [&](int index, const String& line) {
        if (!replaced.contains(index)) {
            merged.push_back(line);
        }
    });
    return Array<String>::From(merged);
}

ImageEntry::ImageEntry(const String& text) {
    const Array<String> parts = Trimmed(text.Split(u','));
    file = parts[0];
    bool understood = true;
    for (int i = 1; i < parts.Length(); ++i) {
        // `&=` does not short-circuit, so the options after an unknown one are still read. An
        // unknown option is merely logged, while a malformed number throws out of the constructor.
        understood &= ReadOption(parts[i]);
    }
    if (!understood) {
        Log::Info("ｲﾒｰｼﾞのｵﾌﾟｼｮﾝが[bin][res][pt][bi][tri][24][32][565][4444][*.pal][q][@]のどれにも当てはまりません:" +
                  text);
    }
}

bool ImageEntry::ReadOption(const String& option) {
    const String lower = option.ToLower();
    // Tested first because a palette's name may itself contain an "x" or start like another
    // option; "box.pal" would otherwise be read as a size. The name keeps its case, unlike the
    // other options.
    if (lower.EndsWith(".pal")) {
        paletteFile = option;
    } else if (lower.StartsWith("q+")) {
        renderQueue = JInteger::ParseInt(lower.Substring(2));
    } else if (lower.StartsWith("q-")) {
        renderQueue = -JInteger::ParseInt(lower.Substring(2));
    } else if (lower.StartsWith("@")) {
        atlasId = lower.Length() == 1 ? 0 : JInteger::ParseInt(lower.Substring(1));
    } else if (lower.Contains(u'x')) {
        // Whatever reaches this branch with an "x" in it is parsed as a size, so a keyword with
        // that letter has to be tested above.
        ReadSize(lower);
    } else {
        return ReadKeyword(lower);
    }
    return true;
}

bool ImageEntry::ReadKeyword(const String& option) {
    if (option == "bin") {
        keepBytes = true;
        return true;
    }
    if (option == "res") {
        fromResource = true;
        return true;
    }
    return LookUp(FILTER_OPTIONS, option, filter) || LookUp(FORMAT_OPTIONS, option, format);
}

void ImageEntry::ReadSize(const String& option) {
    const bool englishOnly = option.StartsWith("e");
    const Array<String> sides = option.Substring(englishOnly ? 1 : 0).Split(u'x');
    // Both sides are parsed before the language is looked at, so a malformed "e" size throws in
    // every language. The last size that applies wins: "200x100,e240x100" is 240 wide in English
    // and 200 otherwise, but in the reverse order it is 200 in both.
    const int width = JInteger::ParseInt(sides[0]);
    const int height = JInteger::ParseInt(sides[1]);
    if (!englishOnly || Language::English()) {
        standardWidth = width;
        standardHeight = height;
    }
}

SebEntry::SebEntry(const String& text) {
    const Array<String> parts = Trimmed(text.Split(u','));
    file = parts[0];
    for (int i = 1; i < parts.Length(); ++i) {
        // Options are told by their first letter, in lower case, and others are ignored without a
        // log: "a.seb,u,c16" sets reverseU and a cacheSize of 16.
        reverseU |= parts[i].StartsWith("u");
        reverseV |= parts[i].StartsWith("v");
        if (parts[i].StartsWith("c")) {
            cacheSize = JInteger::ParseInt(parts[i].Substring(1));
        }
    }
}

}  // namespace quorvel::ResourceList
