#include "runtime/utf8.h"

#include <cstdint>
#include <optional>

namespace quorvel {
namespace {

constexpr char32_t FIRST_SUPPLEMENTARY = 0x10000;

/// Reads one character. A malformed sequence gives nothing and is consumed as far as it could have been valid.
std::optional<char32_t> ReadCharacter(std::string_view bytes, size_t& position) {
    const auto lead = static_cast<uint8_t>(bytes[position++]);
    if (lead < 0x80) return lead;
    if (lead < 0xC2 || lead > 0xF4) return std::nullopt;

    const int trailCount = lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
    char32_t character = lead & (0x3F >> trailCount);

    // The range of the first trail byte rules out overlong forms, surrogates and values above U+10FFFF.
    uint8_t lowest = lead == 0xE0 ? 0xA0 : lead == 0xF0 ? 0x90 : 0x80;
    uint8_t highest = lead == 0xED ? 0x9F : lead == 0xF4 ? 0x8F : 0xBF;
    for (int i = 0; i < trailCount; i++) {
        if (position == bytes.size()) return std::nullopt;
        const auto trail = static_cast<uint8_t>(bytes[position]);
        if (trail < lowest || trail > highest) return std::nullopt;
        character = character << 6 | (trail & 0x3F);
        position++;
        lowest = 0x80;
        highest = 0xBF;
    }
    return character;
}

/// Writes a character of two to four bytes and returns the position behind it.
char* WriteCharacter(char* byte, char32_t character) {
    const int trailCount = character < 0x800 ? 1 : character < FIRST_SUPPLEMENTARY ? 2 : 3;
    const char32_t leadMark = 0xFF80 >> trailCount;
    *byte++ = static_cast<char>(leadMark | character >> (6 * trailCount));
    for (int i = trailCount - 1; i >= 0; i--) {
        *byte++ = static_cast<char>(0x80 | (character >> (6 * i) & 0x3F));
    }
    return byte;
}

}  // namespace

bool IsWellFormedUtf8(std::string_view bytes) {
    for (size_t position = 0; position < bytes.size();) {
        if (!ReadCharacter(bytes, position)) return false;
    }
    return true;
}

std::u16string DecodeUtf8(std::string_view bytes) {
    std::u16string units(bytes.size(), u'\0');
    units.resize(DecodeUtf8(bytes, units.data()));
    return units;
}

size_t DecodeUtf8(std::string_view bytes, char16_t* units) {
    // No byte gives more than one unit: only the four bytes of a supplementary character give two.
    char16_t* unit = units;
    for (size_t position = 0; position < bytes.size();) {
        const auto lead = static_cast<uint8_t>(bytes[position]);
        if (lead < 0x80) {
            *unit++ = lead;
            position++;
            continue;
        }
        const char32_t character = ReadCharacter(bytes, position).value_or(REPLACEMENT_CHARACTER);
        if (character < FIRST_SUPPLEMENTARY) {
            *unit++ = static_cast<char16_t>(character);
        } else {
            *unit++ = static_cast<char16_t>(0xD800 + ((character - FIRST_SUPPLEMENTARY) >> 10));
            *unit++ = static_cast<char16_t>(0xDC00 + (character & 0x3FF));
        }
    }
    return static_cast<size_t>(unit - units);
}

std::string EncodeUtf8(std::u16string_view units) {
    // Measured first, so that the text is written into a string of its final size.
    size_t size = 0;
    for (size_t i = 0; i < units.size(); i++) {
        const char16_t unit = units[i];
        if (unit < 0x80) {
            size++;
        } else if (unit < 0x800) {
            size += 2;
        } else if (IsHighSurrogate(unit) && i + 1 < units.size() && IsLowSurrogate(units[i + 1])) {
            size += 4;
            i++;
        } else {
            size += 3;
        }
    }
    std::string bytes(size, '\0');
    char* byte = bytes.data();
    for (size_t i = 0; i < units.size(); i++) {
        char32_t character = units[i];
        if (character < 0x80) {
            *byte++ = static_cast<char>(character);
            continue;
        }
        if (IsHighSurrogate(character) && i + 1 < units.size() && IsLowSurrogate(units[i + 1])) {
            i++;
            character = FIRST_SUPPLEMENTARY + ((character & 0x3FF) << 10 | (units[i] & 0x3FF));
        } else if (IsHighSurrogate(character) || IsLowSurrogate(character)) {
            character = REPLACEMENT_CHARACTER;
        }
        byte = WriteCharacter(byte, character);
    }
    return bytes;
}

}  // namespace quorvel
