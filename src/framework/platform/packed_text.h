// Lists of strings as one text, the form in which they travel to and from the plugin: "abc","a\,b",,""
// The plugin's own StringUtil, nested since quorvel::StringUtil is the general one.
#pragma once

#include "runtime/runtime.h"

namespace quorvel::native::StringUtil {

inline constexpr const char* ESCAPES = ",&@\\";

/// One element, in quotes; null is the empty text.
String Escape(const String& str);
String Unescape(const String& str);

/// At every separator that no backslash protects.
Array<String> Split(const String& src, char16_t sep);

/// The writers nest with "," outermost and the readers with "," innermost, so only one level reads back as written.
/// Null gives null.
String GetString(const Array<String>& ary);
String GetString(const Array<Array<String>>& ary);
String GetString(const Array<Array<Array<String>>>& ary);
Array<String> GetStrArray(const String& src);
Array<Array<String>> GetStrArray2(const String& src);
Array<Array<Array<String>>> GetStrArray3(const String& src);

}  // namespace quorvel::native::StringUtil
