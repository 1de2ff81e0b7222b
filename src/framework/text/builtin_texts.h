// The texts of the framework's own screens, in Japanese with their translations.
#pragma once

#include <array>
#include <span>

namespace quorvel::builtin_texts {

struct Translation {
    const char* japanese;
    const char* english;
};

/// The languages of a `MultiLanguageText`, in the order of its cells.
enum Column { JAPANESE, ENGLISH, SIMPLIFIED_CHINESE, TRADITIONAL_CHINESE, KOREAN, THAI, COLUMN_COUNT };

/// One text in several languages; a language without a translation has a null cell.
using MultiLanguageText = std::array<const char*, COLUMN_COUNT>;

// The tables `BUILTIN_TRANSLATE_TABLE`, `BUILTIN_SOFTLABEL_TABLE` and `BUILTIN_MULTI_LANG_TABLE`, in their rows'
// order. They are constant: what their readers change (line breaks as "<br>", sources normalised for the buckets, the
// text of a loaded pack beside a row) goes into the readers' own buckets and maps, which serves the same look-ups.
std::span<const Translation> Texts();
std::span<const Translation> SoftLabels();
std::span<const MultiLanguageText> MultiLanguageTexts();

}  // namespace quorvel::builtin_texts
