// The grammar of the markup in laid-out text: what counts as a tag, and how its value reads.
#pragma once

#include <optional>

#include "runtime/runtime.h"

namespace quorvel::markup {

/// A "<" whose ">" is farther away than this is dropped.
inline constexpr int MAX_TAG_SPAN = 32;

enum class Kind {
    Color,
    EndColor,
    Size,
    EndSize,
    Style,
    EndStyle,
    Blink,
    EndBlink,
    Position,
    Pictograph,
    Bold,
    EndBold,
    Button,
    PageBreak,
    Particle,
};

/// Players type markup too, in names: so no value is an error, and one that does not parse counts as 0.
struct Tag {
    int Number() const;
    /// "rrggbb" or "r,g,b", made opaque.
    int Color() const;
    Array<String> Parameters() const;

    Kind kind;
    /// What follows the "=".
    String value;
};

/// Reads a text from "<" to ">"; nothing when it is no tag.
std::optional<Tag> ParseTag(std::u16string_view bracket);

/// Parameter `index` of a pictograph or a button; nothing when it is absent or no integer.
std::optional<int> IntParameter(const Array<String>& parameters, int index);

/// Makes every page of a text begin and end on a line break.
String MarkPages(const String& text);

/// The form of Korean particle number `pair` that follows the character `before`; empty for an unknown pair.
std::u16string_view KoreanParticle(int pair, char16_t before);

}  // namespace quorvel::markup
