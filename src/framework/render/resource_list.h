// The index lists of a resource package ("img.inf" and the others): their entries, indexes and options.
#pragma once

#include <vector>

#include "framework/render/image.h"
#include "runtime/runtime.h"

namespace quorvel::ResourceList {

/// One line: "[index TAB] file {, option}".
struct Entry {
    int slot = 0;
    String text;  ///< Without the index; empty for a slot that stays empty.
};

/// The lines in their order, each with its slot: its own index, or else the lowest that no line uses.
/// A malformed index throws.
std::vector<Entry> Parse(const Array<String>& lines);

/// The entries' texts by slot. A negative slot throws.
Array<String> InSlotOrder(const std::vector<Entry>& entries);

/// A language pack's list, completed by the lines of the base list whose indexes it does not have.
Array<String> Merge(const Array<String>& packLines, const Array<String>& baseLines);

/// A copy with every line trimmed; null gives an empty list.
Array<String> Trimmed(const Array<String>& lines);

/// An entry of "img.inf". A malformed number throws.
struct ImageEntry {
    explicit ImageEntry(const String& text);

    String file;
    String paletteFile;
    bool keepBytes = false;     ///< "bin"
    bool fromResource = false;  ///< "res"
    Image::Format format = Image::Format::Default;
    Image::Filter filter = Image::Filter::Default;
    int renderQueue = 0;
    int atlasId = Image::NO_ATLAS;
    int standardWidth = 0;
    int standardHeight = 0;

private:
    bool ReadOption(const String& option);
    bool ReadKeyword(const String& option);
    void ReadSize(const String& option);
};

/// An entry of "seb.inf". A malformed number throws.
struct SebEntry {
    explicit SebEntry(const String& text);

    String file;
    bool reverseU = false;
    bool reverseV = false;
    int cacheSize = 0;
};

}  // namespace quorvel::ResourceList
