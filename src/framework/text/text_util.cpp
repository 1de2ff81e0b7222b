/*
 * Reads whole numbers strictly and strips chosen characters from the ends of a string, without any
 * state of its own.
 */
#include "framework/text/text_util.h"

#include <charconv>

namespace quorvel::text_util {

std::optional<int> TryParseInt(const String& text) {
    if (text.IsNull()) return std::nullopt;
    std::string digits = text.Trim().Utf8();
    // std::from_chars accepts no plus sign, so one is dropped. "+-5" keeps its plus and is
    // refused, where dropping it would give -5.
    if (digits.starts_with('+') && !digits.starts_with("+-")) digits.erase(0, 1);

    int value = 0;
    const char* end = digits.data() + digits.size();
    const auto [stop, error] = std::from_chars(digits.data(), end, value);
    if (error != std::errc() || stop != end) return std::nullopt;
    return value;
}

String TrimAny(const String& text, std::u16string_view characters) {
    const std::u16string_view units = text.Units();
    const size_t first = units.find_first_not_of(characters);
    if (first == std::u16string_view::npos) return "";
    return units.substr(first, units.find_last_not_of(characters) + 1 - first);
}

}  // namespace quorvel::text_util
