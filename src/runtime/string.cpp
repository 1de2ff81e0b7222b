#include "runtime/string.h"

#include <array>
#include <atomic>
#include <charconv>
#include <cmath>
#include <ostream>
#include <vector>

#include "runtime/array.h"
#include "runtime/errors.h"
#include "runtime/utf8.h"

namespace quorvel {

struct String::Text {
    std::u16string units;
    std::atomic<int> owners = 1;
};

namespace {

/// A run of capitals whose small letters lie a fixed distance above them.
struct CaseRange {
    char16_t firstCapital;
    char16_t lastCapital;
    int distance;
};

constexpr std::array<CaseRange, 8> CASE_RANGES = {{{u'A', u'Z', 32},
                                                   {u'À', u'Ö', 32},
                                                   {u'Ø', u'Þ', 32},
                                                   {u'Α', u'Ρ', 32},
                                                   {u'Σ', u'Ω', 32},
                                                   {u'Ѐ', u'Џ', 80},
                                                   {u'А', u'Я', 32},
                                                   {u'Ａ', u'Ｚ', 32}}};

char16_t LowerUnit(char16_t unit) {
    for (const CaseRange& range : CASE_RANGES) {
        if (unit < range.firstCapital) break;
        if (unit <= range.lastCapital) return static_cast<char16_t>(unit + range.distance);
    }
    return unit;
}

char16_t UpperUnit(char16_t unit) {
    for (const CaseRange& range : CASE_RANGES) {
        const int capital = unit - range.distance;
        if (capital >= range.firstCapital && capital <= range.lastCapital) return static_cast<char16_t>(capital);
    }
    return unit;
}

template <class Mapping>
String MapUnits(const String& text, Mapping mapping) {
    std::u16string units(text.Units());
    for (char16_t& unit : units) {
        unit = mapping(unit);
    }
    return units;
}

template <class Number>
String NumberText(Number value) {
    if constexpr (std::is_floating_point_v<Number>) {
        if (std::isnan(value)) return "NaN";
        if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    }
    std::array<char, 64> digits;
    char* const first = digits.data();
    char* const limit = first + digits.size();
    if constexpr (std::is_floating_point_v<Number>) {
        // Everyday magnitudes are written without an exponent, even where one would be shorter.
        const double magnitude = std::abs(static_cast<double>(value));
        if (magnitude >= 1e-5 && magnitude < 1e15) {
            return std::string_view(first, std::to_chars(first, limit, value, std::chars_format::fixed).ptr);
        }
    }
    return std::string_view(first, std::to_chars(first, limit, value).ptr);
}

int Position(size_t found) {
    return found == std::u16string_view::npos ? -1 : static_cast<int>(found);
}

}  // namespace

String::String(const char* utf8) : text_(utf8 == nullptr ? nullptr : new Text{DecodeUtf8(utf8)}) {}

String::String(std::string_view utf8) : text_(new Text{DecodeUtf8(utf8)}) {}

String::String(std::u16string_view units) : text_(new Text{std::u16string(units)}) {}

String::String(const String& other) : text_(other.text_) {
    if (text_ != nullptr) text_->owners.fetch_add(1, std::memory_order_relaxed);
}

String::~String() {
    if (text_ != nullptr && text_->owners.fetch_sub(1, std::memory_order_acq_rel) == 1) delete text_;
}

String String::Of(int value) {
    return NumberText(value);
}

String String::Of(unsigned value) {
    return NumberText(value);
}

String String::Of(int64_t value) {
    return NumberText(value);
}

String String::Of(uint64_t value) {
    return NumberText(value);
}

String String::Of(float value) {
    return NumberText(value);
}

String String::Of(double value) {
    return NumberText(value);
}

String String::Of(bool value) {
    return value ? "True" : "False";
}

String String::Of(char value) {
    return std::string_view(&value, 1);
}

String String::Of(char16_t value) {
    return std::u16string_view(&value, 1);
}

std::u16string_view String::Units() const {
    if (IsNull()) ThrowNullReference();
    return text_->units;
}

char16_t String::operator[](int index) const {
    CheckIndex(index, Length());
    return text_->units[index];
}

std::string String::Utf8() const {
    return IsNull() ? std::string() : EncodeUtf8(Units());
}

String String::Substring(int start) const {
    return Substring(start, Length() - start);
}

String String::Substring(int start, int count) const {
    CheckRange(start, count, Length());
    if (count == Length()) return *this;
    return Units().substr(start, count);
}

int String::IndexOf(char16_t unit, int from) const {
    CheckRange(from, 0, Length());
    return Position(Units().find(unit, from));
}

int String::IndexOf(const String& part, int from) const {
    CheckRange(from, 0, Length());
    return Position(Units().find(part.Units(), from));
}

int String::LastIndexOf(char16_t unit) const {
    return Position(Units().rfind(unit));
}

int String::LastIndexOf(const String& part) const {
    return Position(Units().rfind(part.Units()));
}

String String::Replace(const String& from, const String& to) const {
    if (from.Length() == 0) throw ArgumentException("The text to replace is empty.");
    int found = IndexOf(from);
    if (found < 0) return *this;

    std::u16string result;
    int position = 0;
    for (; found >= 0; found = IndexOf(from, position)) {
        result += Units().substr(position, found - position);
        if (!to.IsNull()) result += to.Units();
        position = found + from.Length();
    }
    result += Units().substr(position);
    return result;
}

String String::Replace(char16_t from, char16_t to) const {
    if (!Contains(from)) return *this;
    return MapUnits(*this, [=](char16_t unit) { return unit == from ? to : unit; });
}

Array<String> String::Split(char16_t separator) const {
    return Split(Of(separator));
}

Array<String> String::Split(const String& separator) const {
    if (separator.Length() == 0) return {*this};
    std::vector<String> pieces;
    int position = 0;
    for (int found = IndexOf(separator); found >= 0; found = IndexOf(separator, position)) {
        pieces.push_back(Substring(position, found - position));
        position = found + separator.Length();
    }
    pieces.push_back(Substring(position));
    return Array<String>::From(pieces);
}

String String::Trim() const {
    const std::u16string_view units = Units();
    int first = 0;
    int limit = Length();
    while (first < limit && IsWhiteSpace(units[first])) {
        first++;
    }
    while (limit > first && IsWhiteSpace(units[limit - 1])) {
        limit--;
    }
    return Substring(first, limit - first);
}

String String::ToLower() const {
    return MapUnits(*this, LowerUnit);
}

String String::ToUpper() const {
    return MapUnits(*this, UpperUnit);
}

int String::CompareTo(const String& other) const {
    if (IsNull() || other.IsNull()) return other.IsNull() - IsNull();
    return Units().compare(other.Units());
}

int32_t String::HashCode() const {
    if (IsNull()) return 0;
    uint32_t hash = 0;
    for (const char16_t unit : Units()) {
        hash = hash * 31 + unit;
    }
    return static_cast<int32_t>(hash);
}

bool String::operator==(const String& other) const {
    return text_ == other.text_ || (!IsNull() && !other.IsNull() && text_->units == other.text_->units);
}

String operator+(const String& left, const String& right) {
    if (left.IsNullOrEmpty()) return right.IsNull() ? String("") : right;
    if (right.IsNullOrEmpty()) return left;
    String joined;
    joined.text_ = new String::Text{left.text_->units + right.text_->units};
    return joined;
}

bool IsWhiteSpace(char16_t unit) {
    if (unit < 0x80) return unit == u' ' || (unit >= u'\t' && unit <= u'\r');
    constexpr std::u16string_view OTHER_SPACES = u"\x85\xA0\x1680\x2028\x2029\x202F\x205F\x3000";
    return (unit >= 0x2000 && unit <= 0x200A) || OTHER_SPACES.find(unit) != std::u16string_view::npos;
}

std::ostream& operator<<(std::ostream& out, const String& text) {
    return out << (text.IsNull() ? "null" : text.Utf8());
}

void PrintTo(const String& text, std::ostream* out) {
    *out << (text.IsNull() ? "null" : '"' + text.Utf8() + '"');
}

}  // namespace quorvel
