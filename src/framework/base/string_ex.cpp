/*
 * Forwards to String and Charset, and converts arguments where the conventions differ, such as an
 * end index into a count. The functions share no state.
 */
#include "framework/base/string_ex.h"

#include "framework/base/charset.h"

namespace quorvel::StringEx {

char16_t CharAt(const String& text, int index) {
    return text[index];
}

int Length(const String& text) {
    return text.Length();
}

String SubstringJ(const String& text, int beginIndex, int endIndex) {
    // Units 2 to 5 of "abcdef" become start 2 and count 3, which is "cde".
    return text.Substring(beginIndex, endIndex - beginIndex);
}

String SubstringJ(const String& text, int beginIndex) {
    return text.Substring(beginIndex);
}

int IndexOf(const String& text, int unit, int fromIndex) {
    return text.IndexOf(static_cast<char16_t>(unit), fromIndex);
}

int LastIndexOf(const String& text, int unit) {
    return text.LastIndexOf(static_cast<char16_t>(unit));
}

int LastIndexOf(const String& text, int unit, int fromIndex) {
    // Answered before the range check, which no index into an empty text could pass.
    if (text.Length() == 0) return -1;
    CheckRange(fromIndex, 1, text.Length());
    // The unit at fromIndex is itself searched: looking for 'a' in "abca" from 2 searches "abc"
    // and gives 0.
    return LastIndexOf(text.Substring(0, fromIndex + 1), unit);
}

bool StartsWith(const String& text, const String& prefix, int offset) {
    // Needed because an empty prefix skips the loop, and a null text would then yield true.
    if (text.IsNull()) ThrowNullReference();
    for (int index = 0; index < prefix.Length(); index++) {
        if (offset + index >= text.Length() || text[offset + index] != prefix[index]) return false;
    }
    return true;
}

bool EqualsIgnoreCase(const String& text, const String& other) {
    if (text == other) return true;
    // Two nulls were already equal above. Differing lengths end here without building upper-case
    // copies.
    if (text.IsNull() || other.IsNull() || text.Length() != other.Length()) return false;
    return text.ToUpper() == other.ToUpper();
}

String ToLowerCase(const String& text) {
    return text.ToLower();
}

String ToUpperCase(const String& text) {
    return text.ToUpper();
}

Bytes GetBytes(const String& text) {
    if (text.IsNull()) ThrowNullReference();
    return Bytes::From(text.Utf8());
}

Bytes GetBytes(const String& text, const String& encoding) {
    return Charset::Encode(text, encoding);
}

}  // namespace quorvel::StringEx
