// StringEx: the classic string methods, as functions that take the string first.
#pragma once

#include "runtime/runtime.h"

/// No position is clamped: one outside the string throws.
namespace quorvel::StringEx {

char16_t CharAt(const String& text, int index);
int Length(const String& text);

/// Takes an end, where `String::Substring` takes a count.
String SubstringJ(const String& text, int beginIndex, int endIndex);
String SubstringJ(const String& text, int beginIndex);

/// The position, or -1. Only the low 16 bits of `unit` count.
int IndexOf(const String& text, int unit, int fromIndex = 0);
int LastIndexOf(const String& text, int unit);
int LastIndexOf(const String& text, int unit, int fromIndex);

/// Whether `prefix` stands at `offset`; an empty one stands anywhere.
bool StartsWith(const String& text, const String& prefix, int offset);

/// Accepts nulls.
bool EqualsIgnoreCase(const String& text, const String& other);

String ToLowerCase(const String& text);
String ToUpperCase(const String& text);

/// UTF-8 without a byte-order mark.
Bytes GetBytes(const String& text);

/// A character that the encoding lacks becomes "?". An unknown encoding throws ArgumentException.
Bytes GetBytes(const String& text, const String& encoding);

}  // namespace quorvel::StringEx
