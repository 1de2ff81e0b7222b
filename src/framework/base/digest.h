// MD5 digests and Base64 text.
#pragma once

#include "runtime/runtime.h"

namespace quorvel {

namespace MD5 {

/// The 16 bytes of the digest.
Bytes ComputeHash(const Bytes& data);

/// The digest as 32 lower-case hexadecimal digits; a text counts as its UTF-8 bytes.
String Hex(const Bytes& data);
String Hex(const String& text);

}  // namespace MD5

namespace Base64 {

/// The standard alphabet, padded, on one line.
String Encode(const Bytes& data);

/// Skips white space; anything else that is not padded Base64 throws FormatException.
Bytes Decode(const String& text);

}  // namespace Base64
}  // namespace quorvel
