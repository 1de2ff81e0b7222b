/*
 * Implements immutable UTF-16 text as one reference-counted block per text. Constructors copy or
 * decode their input into a new block, copies of a String only add an owner, and the last owner to
 * go frees it. Units are written only while a block has a single owner that nobody else has seen,
 * so readers need no lock on the units. Most operations read through Units(), which is also where
 * null is refused, and several hand back the same block when nothing would change.
 */
#include "runtime/string.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <charconv>
#include <cmath>
#include <limits>
#include <new>
#include <ostream>
#include <vector>

#include "runtime/array.h"
#include "runtime/case_mapping.h"
#include "runtime/errors.h"
#include "runtime/utf8.h"

namespace quorvel {

/// The count of owners and the units in one allocation, the units right behind the header.
struct String::Text {
    // Starts at 1, for the String that takes the new block.
    std::atomic<int> owners;
    int length;

    /// The units are left for the caller to write before the text is shared.
    static Text* New(size_t length) {
        constexpr int LONGEST = std::numeric_limits<int>::max();
        // The length is kept as an int, so a longer one must be refused before the cast below;
        // CheckRange throws ArgumentOutOfRangeException for it.
        if (length > static_cast<size_t>(LONGEST)) CheckRange(0, static_cast<int64_t>(length), LONGEST);
        void* const memory = ::operator new(sizeof(Text) + length * sizeof(char16_t));
        return ::new (memory) Text{1, static_cast<int>(length)};
    }

    static Text* Copy(std::u16string_view units) {
        Text* const text = New(units.size());
        std::char_traits<char16_t>::copy(text->Units(), units.data(), units.size());
        return text;
    }

    /// Short texts are decoded on the stack, long ones on the heap, and either is copied once at its final length.
    static Text* Decode(std::string_view utf8) {
        constexpr size_t ON_STACK = 256;
        // UTF-8 never decodes to more units than it has bytes (four bytes give two units at most),
        // so 256 units hold any input that stays on the stack.
        if (utf8.size() > ON_STACK) return Copy(DecodeUtf8(utf8));
        std::array<char16_t, ON_STACK> units;
        return Copy({units.data(), DecodeUtf8(utf8, units.data())});
    }

    static void Release(Text* text) {
        // fetch_sub returns the count before it, so 1 means the last owner. The ordering makes
        // other owners' use of the block finish before it is freed.
        if (text->owners.fetch_sub(1, std::memory_order_acq_rel) == 1) ::operator delete(text);
    }

    char16_t* Units() { return reinterpret_cast<char16_t*>(this + 1); }
    std::u16string_view View() const {
        return {reinterpret_cast<const char16_t*>(this + 1), static_cast<size_t>(length)};
    }
};

namespace {

/// The text itself where no character changes, which is the common case of names already in lower case. A
/// surrogate pair is mapped as the one character it stands for; simple mappings keep it a pair.
template <class Mapping>
String MapUnits(const String& text, Mapping mapping) {
    const std::u16string_view source = text.Units();
    std::u16string units;
    for (size_t index = 0; index < source.size(); index++) {
        const bool pair =
            index + 1 < source.size() && IsHighSurrogate(source[index]) && IsLowSurrogate(source[index + 1]);
        // D801 DC00 gives 0x10000 + (1 << 10) + 0 = 0x10400.
        const char32_t character =
            pair ? 0x10000 + ((source[index] - 0xD800) << 10) + (source[index + 1] - 0xDC00) : source[index];
        const char32_t mapped = mapping(character);
        // The whole source is copied at the first change, so what lies before it is already right.
        // Until then `units` stays empty, which doubles as the sign that nothing changed.
        if (mapped != character && units.empty()) units.assign(source);
        if (!units.empty()) {
            if (pair) {
                // The reverse of the joining above: 0x10428 leaves 0x428, whose upper part 1 gives
                // D801 and lower ten bits 0x28 give DC28.
                units[index] = static_cast<char16_t>(0xD800 + ((mapped - 0x10000) >> 10));
                units[index + 1] = static_cast<char16_t>(0xDC00 + ((mapped - 0x10000) & 0x3FF));
            } else {
                units[index] = static_cast<char16_t>(mapped);
            }
        }
        if (pair) index++;
    }
    if (units.empty()) return text;
    return units;
}

template <class Number>
String NumberText(Number value) {
    if constexpr (std::is_floating_point_v<Number>) {
        // Handled here because to_chars would write "nan" and "inf".
        if (std::isnan(value)) return "NaN";
        if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    }
    // Ample for each form below, so the error code of to_chars is not looked at.
    std::array<char, 64> digits;
    char* const first = digits.data();
    char* const limit = first + digits.size();
    if constexpr (std::is_floating_point_v<Number>) {
        // Everyday magnitudes are written without an exponent, even where one would be shorter.
        const double magnitude = std::abs(static_cast<double>(value));
        // Thus 100000.0 reads "100000" and not "1e+05". Zero falls below the range, and the plain
        // form writes it as "0".
        if (magnitude >= 1e-5 && magnitude < 1e15) {
            return std::string_view(first, std::to_chars(first, limit, value, std::chars_format::fixed).ptr);
        }
    }
    return std::string_view(first, std::to_chars(first, limit, value).ptr);
}

/// The pieces are found as views first, so that the array is made at its length.
Array<String> SplitAt(const String& text, std::u16string_view separator) {
    const std::u16string_view units = text.Units();
    std::vector<std::u16string_view> pieces;
    // The separator must not be empty, or `start` would never move on; both Split methods see to
    // that. "a,b," gives "a", "b" and, from the search at 4, a last empty piece.
    for (size_t start = 0;;) {
        const size_t found = units.find(separator, start);
        pieces.push_back(units.substr(start, found == units.npos ? units.npos : found - start));
        if (found == units.npos) break;
        start = found + separator.size();
    }
    const Array<String> result(static_cast<int>(pieces.size()));
    for (size_t index = 0; index < pieces.size(); index++) {
        // A single piece means that no separator was found, so the original block is shared.
        result[static_cast<int64_t>(index)] = pieces.size() == 1 ? text : String(pieces[index]);
    }
    return result;
}

int Position(size_t found) {
    return found == std::u16string_view::npos ? -1 : static_cast<int>(found);
}

}  // namespace

// A null pointer makes a null String, while "" makes an empty one.
String::String(const char* utf8) : text_(utf8 == nullptr ? nullptr : Text::Decode(utf8)) {}

String::String(std::string_view utf8) : text_(Text::Decode(utf8)) {}

String::String(std::u16string_view units) : text_(Text::Copy(units)) {}

String::String(const String& other) : text_(other.text_) {
    // Relaxed is enough: the String copied from is itself an owner, so the count cannot reach zero
    // meanwhile.
    if (text_ != nullptr) text_->owners.fetch_add(1, std::memory_order_relaxed);
}

String::~String() {
    if (text_ != nullptr) Text::Release(text_);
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
    // Stays a float down to to_chars, so 0.1f reads "0.1" and not the longer digits of its double.
    return NumberText(value);
}

String String::Of(double value) {
    return NumberText(value);
}

String String::Of(bool value) {
    return value ? "True" : "False";
}

String String::Of(char value) {
    // Decoded as UTF-8, so a lone byte from 0x80 up becomes U+FFFD.
    return std::string_view(&value, 1);
}

String String::Of(char16_t value) {
    return std::u16string_view(&value, 1);
}

std::u16string_view String::Units() const {
    if (IsNull()) ThrowNullReference();
    return text_->View();
}

char16_t String::operator[](int index) const {
    // Length() throws for null before `text_` is followed.
    CheckIndex(index, Length());
    return text_->View()[index];
}

std::string String::Utf8() const {
    return IsNull() ? std::string() : EncodeUtf8(Units());
}

String String::Substring(int start) const {
    // A start beyond the end makes the count negative, which the other overload refuses: 5 in a
    // text of 3 gives -2.
    return Substring(start, Length() - start);
}

String String::Substring(int start, int count) const {
    CheckRange(start, count, Length());
    // After the range check, a full count implies a start of 0.
    if (count == Length()) return *this;
    return Units().substr(start, count);
}

int String::IndexOf(char16_t unit, int from) const {
    // A count of 0 lets `from` equal the length, where nothing is found, and stops a negative one
    // from turning into a huge unsigned position.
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
    // An empty text would be found at each position without moving on. A null one already throws
    // in Length().
    if (from.Length() == 0) throw ArgumentException("The text to replace is empty.");
    int found = IndexOf(from);
    if (found < 0) return *this;

    std::u16string result;
    int position = 0;
    for (; found >= 0; found = IndexOf(from, position)) {
        result += Units().substr(position, found - position);
        if (!to.IsNull()) result += to.Units();
        // Goes on behind the match, so matches do not overlap and inserted text is not searched:
        // replacing "aa" by "b" in "aaa" gives "ba".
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
    return SplitAt(*this, std::u16string_view(&separator, 1));
}

Array<String> String::Split(const String& separator) const {
    // An empty separator gives the whole text as one piece; a null one throws.
    if (separator.Length() == 0) return {*this};
    return SplitAt(*this, separator.Units());
}

String String::Trim() const {
    const std::u16string_view units = Units();
    int first = 0;
    int limit = Length();
    // If all is white space, `first` reaches `limit`, the second loop does not run, and the result
    // is empty.
    while (first < limit && IsWhiteSpace(units[first])) {
        first++;
    }
    while (limit > first && IsWhiteSpace(units[limit - 1])) {
        limit--;
    }
    return Substring(first, limit - first);
}

String String::ToLower() const {
    return MapUnits(*this, LowerCase);
}

String String::ToUpper() const {
    return MapUnits(*this, UpperCase);
}

int String::CompareTo(const String& other) const {
    // Null against a text gives 0 - 1 = -1, the reverse 1, and two nulls 0.
    if (IsNull() || other.IsNull()) return other.IsNull() - IsNull();
    return Units().compare(other.Units());
}

int32_t String::HashCode() const {
    if (IsNull()) return 0;
    uint32_t hash = 0;
    for (const char16_t unit : Units()) {
        // Unsigned, so that overflow wraps in a defined way. "ab" gives 97 * 31 + 98 = 3105; null
        // and empty both give 0.
        hash = hash * 31 + unit;
    }
    return static_cast<int32_t>(hash);
}

bool String::operator==(const String& other) const {
    // A shared block, or null on both sides, is settled by the pointers alone.
    return text_ == other.text_ || (!IsNull() && !other.IsNull() && text_->View() == other.text_->View());
}

String operator+(const String& left, const String& right) {
    // Two nulls join to the empty text, so a join never yields null.
    if (left.IsNullOrEmpty()) return right.IsNull() ? String("") : right;
    if (right.IsNullOrEmpty()) return left;
    String joined;
    const std::u16string_view head = left.text_->View();
    const std::u16string_view tail = right.text_->View();
    // The new block has no other owner yet, so it may still be written. New refuses a total length
    // beyond int.
    joined.text_ = String::Text::New(head.size() + tail.size());
    std::char_traits<char16_t>::copy(joined.text_->Units(), head.data(), head.size());
    std::char_traits<char16_t>::copy(joined.text_->Units() + head.size(), tail.data(), tail.size());
    return joined;
}

bool IsWhiteSpace(char16_t unit) {
    // Tab to carriage return are the consecutive codes 9 to 13.
    if (unit < 0x80) return unit == u' ' || (unit >= u'\t' && unit <= u'\r');
    constexpr std::u16string_view OTHER_SPACES = u"\x85\xA0\x1680\x2028\x2029\x202F\x205F\x3000";
    return (unit >= 0x2000 && unit <= 0x200A) || OTHER_SPACES.find(unit) != std::u16string_view::npos;
}

std::ostream& operator<<(std::ostream& out, const String& text) {
    return out << (text.IsNull() ? "null" : text.Utf8());
}

// The quotes tell a null String from one that holds the word "null".
void PrintTo(const String& text, std::ostream* out) {
    *out << (text.IsNull() ? "null" : '"' + text.Utf8() + '"');
}

}  // namespace quorvel
