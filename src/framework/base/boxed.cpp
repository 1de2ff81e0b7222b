/*
 * Turns text into the primitive numbers behind the boxes and back, and classifies and converts
 * single UTF-16 units. The parsers share one path: the text is copied to bytes, decimal and real
 * text loses its outer white space and one sign, and std::from_chars must then consume all that is
 * left. The sign is applied last. Integers go back to text through a single 64-bit formatter.
 */
#include "framework/base/boxed.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "framework/base/regex.h"

namespace quorvel {
namespace {

constexpr int MIN_RADIX = 2;
constexpr int MAX_RADIX = 36;
constexpr int DECIMAL = 10;
constexpr int HEXADECIMAL = 16;
constexpr std::string_view WHITE_SPACE = " \t\n\v\f\r";

/// A radix that digits cannot be written in gives hexadecimal.
int WritableRadix(int radix) {
    return radix < MIN_RADIX || radix > MAX_RADIX ? HEXADECIMAL : radix;
}

std::string NumberText(const String& text) {
    if (text.IsNull()) throw ArgumentNullException("The text of a number is null.");
    // Numbers are ASCII, whose units are their own UTF-8.
    const std::u16string_view units = text.Units();
    if (std::ranges::all_of(units, [](char16_t unit) { return unit < 0x80; })) {
        std::string ascii(units.size(), '\0');
        std::ranges::transform(units, ascii.begin(), [](char16_t unit) { return static_cast<char>(unit); });
        return ascii;
    }
    // Bytes above ASCII fail the digit checks later, so full-width digits end in a
    // FormatException.
    return text.Utf8();
}

[[noreturn]] void ThrowBadFormat(const String& text) {
    throw FormatException("\"" + text + "\" is not a number.");
}

[[noreturn]] void ThrowOverflow(const String& text) {
    throw OverflowException("\"" + text + "\" is too large for its type.");
}

std::string_view Trimmed(std::string_view text) {
    // In blank text nothing is found, and min turns npos into the full length; on the emptied view
    // npos + 1 then wraps to 0, so the result is empty.
    text.remove_prefix(std::min(text.find_first_not_of(WHITE_SPACE), text.size()));
    return text.substr(0, text.find_last_not_of(WHITE_SPACE) + 1);
}

bool IsSign(char symbol) {
    return symbol == '-' || symbol == '+';
}

/// Takes a leading sign off `digits`, and answers whether it was a minus.
bool TakeLeadingSign(std::string_view& digits) {
    const bool negative = digits.starts_with('-');
    if (!digits.empty() && IsSign(digits.front())) digits.remove_prefix(1);
    return negative;
}

/// The same for a sign at either end.
bool TakeSign(std::string_view& digits) {
    // Only one sign is taken, the trailing one first: "5-" is -5, while "-5-" leaves "-5", which
    // WithoutGrouping rejects.
    if (digits.empty() || !IsSign(digits.back())) return TakeLeadingSign(digits);
    const bool negative = digits.back() == '-';
    digits.remove_suffix(1);
    return negative;
}

uint64_t ParseMagnitude(std::string_view digits, int radix, uint64_t limit, const String& text) {
    uint64_t magnitude = 0;
    const char* const end = digits.data() + digits.size();
    const auto [stop, error] = std::from_chars(digits.data(), end, magnitude, radix);
    // from_chars passes over all matching digits even when they overflow, so an overlong number
    // with a stray letter is a format error, not an overflow. It accepts no sign for an unsigned
    // type, so "--5" and signed hexadecimal text fail here too.
    if (error == std::errc::invalid_argument || stop != end) ThrowBadFormat(text);
    if (error == std::errc::result_out_of_range || magnitude > limit) ThrowOverflow(text);
    return magnitude;
}

/// Radix 16 reads bare digits as the type's bit pattern; every other radix reads signed decimal text.
template <class Integer>
Integer ParseInteger(const String& text, int radix) {
    const std::string utf8 = NumberText(text);
    if (radix == HEXADECIMAL) {
        const uint64_t allBits = std::numeric_limits<std::make_unsigned_t<Integer>>::max();
        return static_cast<Integer>(ParseMagnitude(utf8, radix, allBits, text));
    }
    std::string_view digits = Trimmed(utf8);
    const bool negative = TakeLeadingSign(digits);
    const uint64_t highest = std::numeric_limits<Integer>::max();
    // The negative side reaches one further: for int8_t, "-128" passes and "128" overflows. The
    // magnitude is negated while unsigned, where it wraps, because the lowest value has no
    // positive counterpart in its own type.
    const uint64_t magnitude = ParseMagnitude(digits, DECIMAL, negative ? highest + 1 : highest, text);
    return static_cast<Integer>(negative ? -magnitude : magnitude);
}

/// The digits and the point of an unsigned real number, without its grouping commas.
std::string WithoutGrouping(std::string_view digits, const String& text) {
    std::string plain;
    bool inFraction = false;
    for (const char symbol : digits) {
        // Commas may stand anywhere before the point: "1,234.5" and "12,34.5" both give 1234.5.
        // After the point a comma is a format error. A second point is let through here and stops
        // from_chars in ParseReal.
        if (symbol == ',' && !inFraction) continue;
        if (symbol != '.' && (symbol < '0' || symbol > '9')) ThrowBadFormat(text);
        inFraction = inFraction || symbol == '.';
        plain += symbol;
    }
    return plain;
}

template <class Real>
Real ParseReal(const String& text) {
    const std::string utf8 = NumberText(text);
    std::string_view digits = Trimmed(utf8);
    const bool negative = TakeSign(digits);
    const std::string plain = WithoutGrouping(digits, text);

    Real value = 0;
    const char* const end = plain.data() + plain.size();
    const auto [stop, error] = std::from_chars(plain.data(), end, value, std::chars_format::fixed);
    if (error == std::errc::invalid_argument || stop != end) ThrowBadFormat(text);
    // A fraction too small for the type is out of range as well, but reads as 0.
    const bool belowOne = plain.find_first_not_of('0') == plain.find('.');
    // In "00.01" the first character other than 0 is the point, so the value is below one and
    // stays at its initial 0 if out of range; in "10.5" it is the 1.
    if (error == std::errc::result_out_of_range && !belowOne) ThrowOverflow(text);
    return negative ? -value : value;
}

String Digits(int64_t value, int radix) {
    // The longest text is the lowest int64_t in radix 2, a minus and 64 digits, so to_chars has
    // room for every value.
    std::array<char, std::numeric_limits<uint64_t>::digits + 1> digits;
    char* const first = digits.data();
    return std::string_view(first, std::to_chars(first, first + digits.size(), value, WritableRadix(radix)).ptr);
}

}  // namespace

bool JCharacter::IsDigit(char16_t unit) {
    if (unit < 0x80) return unit >= u'0' && unit <= u'9';
    static const Regex DIGIT(R"(\p{Nd})");
    return DIGIT.IsMatch(String::Of(unit));
}

bool JCharacter::IsLowerCase(char16_t unit) {
    static const Regex LOWER_CASE(R"(\p{Ll})");
    return LOWER_CASE.IsMatch(String::Of(unit));
}

bool JCharacter::IsUpperCase(char16_t unit) {
    static const Regex UPPER_CASE(R"(\p{Lu})");
    return UPPER_CASE.IsMatch(String::Of(unit));
}

char16_t JCharacter::ToLowerCase(char16_t unit) {
    // Only the first unit of the converted text is returned.
    return String::Of(unit).ToLower()[0];
}

char16_t JCharacter::ToUpperCase(char16_t unit) {
    return String::Of(unit).ToUpper()[0];
}

int8_t JByte::ParseByte(const String& text, int radix) {
    return ParseInteger<int8_t>(text, radix);
}

int16_t JShort::ParseShort(const String& text, int radix) {
    return ParseInteger<int16_t>(text, radix);
}

int JInteger::ParseInt(const String& text, int radix) {
    return ParseInteger<int>(text, radix);
}

String JInteger::ToString(int value, int radix) {
    return Digits(value, radix);
}

String JInteger::ToBinaryString(int value) {
    // The unsigned cast stops the widening to 64 bits from extending the sign: -1 prints as 32
    // ones, where ToString(-1, 2) gives "-1".
    return Digits(static_cast<uint32_t>(value), 2);
}

String JInteger::ToOctalString(int value) {
    return Digits(static_cast<uint32_t>(value), 8);
}

String JInteger::ToHexString(int value) {
    return Digits(static_cast<uint32_t>(value), HEXADECIMAL);
}

int64_t JLong::ParseLong(const String& text, int radix) {
    return ParseInteger<int64_t>(text, radix);
}

String JLong::ToString(int64_t value, int radix) {
    return Digits(value, radix);
}

float JFloat::ParseFloat(const String& text) {
    return ParseReal<float>(text);
}

double JDouble::ParseDouble(const String& text) {
    return ParseReal<double>(text);
}

}  // namespace quorvel
