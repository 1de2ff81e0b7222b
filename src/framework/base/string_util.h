// StringUtil: filling templates, splitting, joining, padding, and reading stored text.
#pragma once

#include <string>

#include "runtime/runtime.h"

namespace quorvel {

class InputStream;
class JarInflater;

namespace StringUtil {

/// While on, filling a template drops an honorific that the argument would double.
inline bool SanSanRemove = false;

/// Fills "<0>", "<1>"... with the TAB-separated `args`, each translated. Null or empty `args` fill nothing.
String Replace(const String& value, const String& args);

/// Replaces every occurrence, left to right. `value` comes back as it is when any argument is null.
String Replace(const String& value, const String& oldText, const String& newText);

/// A null or empty text has no pieces. `trim` cuts blanks and control characters, not U+3000. With `escape`, a
/// backslash protects a separator and each piece passes through `Escape`.
Array<String> Split(const String& text, const String& separator, bool trim, bool excludeZeroLength, bool escape);

/// Trims the pieces.
Array<String> Split(const String& text, const String& separator, bool zeroSkip = false);

/// Skips empty pieces.
Array<int> SplitIntegers(const String& text, const String& separator);

/// Resolves the escapes for TAB, LF and the backslash, and drops any other.
String Escape(const String& text);

template <class Separator, class... Values>
void Join(std::u16string& sb, const Separator& sep, const Values&... args);

/// One element of a join: a list is joined element by element, so nested lists are flattened.
template <class Value>
void JoinElement(std::u16string& sb, const String& sep, const Value& value) {
    if constexpr (std::is_convertible_v<Value, String>) {
        const String text = value;
        if (!sb.empty()) sb += sep.Units();
        if (!text.IsNull()) sb += text.Units();
    } else if constexpr (std::is_arithmetic_v<Value>) {
        JoinElement(sb, sep, String::Of(value));
    } else if constexpr (requires { std::begin(value); }) {
        if constexpr (requires { value.IsNull(); }) {
            if (value.IsNull()) return JoinElement(sb, sep, String());
        }
        for (const auto& element : value) {
            Join(sb, sep, element);
        }
    } else if constexpr (requires { value->ToString(); }) {
        JoinElement(sb, sep, value ? value->ToString() : String());
    } else {
        JoinElement(sb, sep, value.ToString());
    }
}

/// Appends texts, numbers, objects and lists of them to `sb`, each after `sep` once `sb` holds text. (The separator's
/// type is a parameter so that a literal one picks this form rather than the one below.)
template <class Separator, class... Values>
void Join(std::u16string& sb, const Separator& sep, const Values&... args) {
    const String separator = sep;
    (JoinElement(sb, separator, args), ...);
}

/// Joins onto a new builder. Leading nulls and empty texts get no separator.
template <class... Values>
String Join(const String& sep, const Values&... args) {
    std::u16string sb;
    Join(sb, sep, args...);
    return sb;
}

/// Pads to `width` UTF-8 bytes, and never cuts. `left` puts the value first.
String FormatString(const String& value, int width, char16_t padding = u' ', bool left = false);
String FormatString(int64_t value, int width, char16_t padding = u' ', bool left = false);
String Format(int64_t value, int width, char16_t padding = u' ', bool left = false);

/// Turns the visible ASCII characters into their full-width forms.
String ToWideString(const String& text);

/// "UTF-8" for well-formed UTF-8, else "Shift_JIS". Mend: the test is the bytes' form, not a replacement character in
/// their decoding: a name that holds U+FFFD itself, or a byte-order mark with nothing after it, is UTF-8 too, where
/// taking them for Shift_JIS turned the name into other characters and the empty text into three NUL characters.
/// Shift_JIS that ends inside a character fails with the index error, as its decoding does.
String GetCode(const Bytes& bytes);

/// Decodes stored bytes in the encoding that `GetCode` finds.
String GetString(const Bytes& bytes);

/// The untrimmed lines of a UTF-8 entry; null when the archive lacks it.
Array<String> LoadStringArray(JarInflater& jar, const String& fileName, bool zeroSkip = false);

/// The lines of the rest of a stream, which stays open.
Array<String> LoadStringArray(InputStream& stream, bool zeroSkip = false);

}  // namespace StringUtil
}  // namespace quorvel
