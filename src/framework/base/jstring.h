// JString: makes strings from bytes and from values.
#pragma once

#include "runtime/runtime.h"

namespace quorvel::JString {

/// The empty string.
String New();
String New(const String& text);

/// UTF-8, unless `encoding` names another. The forms that take the whole array skip a UTF-8 byte-order mark, except
/// for "Shift_JIS". An unknown encoding throws ArgumentException.
String New(const Bytes& bytes);
String New(const Bytes& bytes, int offset, int length);
String New(const Bytes& bytes, const String& encoding);
String New(const Bytes& bytes, int offset, int length, const String& encoding);

/// The message of the index error that Shift_JIS ending inside a character fails with.
inline constexpr const char* CUT_SJIS_MESSAGE = "A Shift_JIS text ends inside a character.";

/// Decodes Shift_JIS. A lead byte at the very end throws IndexOutOfRangeException, with `CUT_SJIS_MESSAGE`.
String GetSJIS(const Bytes& bytes, int offset, int length);

/// False when the Shift_JIS decoding of `bytes` would meet a lead byte at the very end.
bool IsCompleteSJIS(const Bytes& bytes);

/// The unit of one Shift_JIS code (lead byte * 256 + trail byte), or U+0000 when it has none.
char16_t GetUnicode(int code);

/// "True" or "False", a number's digits, or the one unit.
template <class Primitive>
requires std::is_arithmetic_v<Primitive> String ValueOf(Primitive value) {
    return String::Of(value);
}

/// A null array gives the empty string.
String ValueOf(const Array<char16_t>& data);
String ValueOf(const Array<char16_t>& data, int offset, int count);

/// "null" for null.
String ValueOf(const String& text);

template <class T>
String ValueOf(const Ref<T>& object) {
    return object ? object->ToString() : "null";
}

}  // namespace quorvel::JString
