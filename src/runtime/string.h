// String: immutable, nullable text, indexed in UTF-16 units and cheap to copy.
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>
#include <utility>

namespace quorvel {

template <class T>
class Array;

/// Null differs from empty: `String()` is null, `String("")` is empty. Comparing, hashing, joining and `Utf8` accept
/// null; every other operation on it throws NullReferenceException. All comparisons are ordinal.
class String {
public:
    String() = default;
    String(std::nullptr_t) {}

    /// From UTF-8, in which every malformed sequence becomes U+FFFD.
    String(const char* utf8);
    String(const std::string& utf8) : String(std::string_view(utf8)) {}
    String(std::string_view utf8);

    String(const std::u16string& units) : String(std::u16string_view(units)) {}
    String(std::u16string_view units);

    String(const String& other);
    String(String&& other) noexcept : text_(std::exchange(other.text_, nullptr)) {}
    String& operator=(String other) noexcept {
        std::swap(text_, other.text_);
        return *this;
    }
    ~String();

    /// Decimal digits for integers, the shortest text that reads back for floats, "True" or "False", or the one unit.
    static String Of(int value);
    static String Of(unsigned value);
    static String Of(int64_t value);
    static String Of(uint64_t value);
    static String Of(float value);
    static String Of(double value);
    static String Of(bool value);
    static String Of(char value);
    static String Of(char16_t value);
    static String Of(const char*) = delete;

    bool IsNull() const { return text_ == nullptr; }
    bool IsNullOrEmpty() const { return IsNull() || Length() == 0; }
    int Length() const { return static_cast<int>(Units().size()); }
    char16_t operator[](int index) const;

    /// Valid while this string, or a copy of it, lives.
    std::u16string_view Units() const;
    const char16_t* begin() const { return Units().data(); }
    const char16_t* end() const { return begin() + Length(); }

    /// A lone surrogate becomes U+FFFD; null gives the empty text.
    std::string Utf8() const;

    /// `count` units from `start`, or all the rest. A range outside the text throws ArgumentOutOfRangeException.
    String Substring(int start) const;
    String Substring(int start, int count) const;

    /// The position, or -1. `from` may be 0 to Length().
    int IndexOf(char16_t unit, int from = 0) const;
    int IndexOf(const String& part, int from = 0) const;
    int LastIndexOf(char16_t unit) const;
    int LastIndexOf(const String& part) const;

    bool Contains(char16_t unit) const { return IndexOf(unit) >= 0; }
    bool Contains(const String& part) const { return IndexOf(part) >= 0; }
    bool StartsWith(const String& prefix) const { return Units().starts_with(prefix.Units()); }
    bool EndsWith(const String& suffix) const { return Units().ends_with(suffix.Units()); }

    /// Replaces every occurrence, left to right. `from` must not be empty; a null `to` removes.
    String Replace(const String& from, const String& to) const;
    String Replace(char16_t from, char16_t to) const;

    /// The pieces between separators, untrimmed, empty ones included: always at least one.
    Array<String> Split(char16_t separator) const;
    Array<String> Split(const String& separator) const;

    /// Without Unicode white space (U+3000 too) at either end.
    String Trim() const;

    /// Case mapping of the Latin, Greek, Cyrillic and full-width letters, the same in every locale.
    String ToLower() const;
    String ToUpper() const;

    /// Negative, 0 or positive; null sorts first.
    int CompareTo(const String& other) const;

    /// The same on every run and build, so it may seed a choice.
    int32_t HashCode() const;

    bool operator==(const String& other) const;
    bool operator==(std::nullptr_t) const { return IsNull(); }
    bool operator<(const String& other) const { return CompareTo(other) < 0; }

    template <class T>
    String& operator+=(const T& tail) {
        return *this = *this + tail;
    }

    /// Null joins as the empty text.
    friend String operator+(const String& left, const String& right);

private:
    struct Text;

    Text* text_ = nullptr;
};

String operator+(const String& left, const String& right);

/// Numbers and units join a String directly. Beware that `"text" + 1` is pointer arithmetic: use `Concat`.
template <std::same_as<String> S, class Number>
requires std::is_arithmetic_v<Number> String operator+(const S& left, Number right) {
    return left + String::Of(right);
}

template <class Number, std::same_as<String> S>
requires std::is_arithmetic_v<Number> String operator+(Number left, const S& right) {
    return String::Of(left) + right;
}

/// Joins texts and numbers: `Concat("Lap ", lap, "/", laps)`.
template <class... Pieces>
String Concat(const Pieces&... pieces) {
    return (String("") + ... + pieces);
}

bool IsWhiteSpace(char16_t unit);

std::ostream& operator<<(std::ostream& out, const String& text);

/// Lets the test framework show a String as text rather than as a list of units.
void PrintTo(const String& text, std::ostream* out);

}  // namespace quorvel

template <>
struct std::hash<quorvel::String> {
    size_t operator()(const quorvel::String& text) const { return static_cast<uint32_t>(text.HashCode()); }
};
