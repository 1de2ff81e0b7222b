// Digests and Base64 text.
#pragma once

#include "runtime/runtime.h"

namespace quorvel {

namespace MD5 {

/// The 16 bytes of the digest.
Bytes ComputeHash(const Bytes& data);

/// The digest as 32 lower-case hexadecimal digits; a text counts as its UTF-8 bytes.
String GetValue(const Bytes& data);
String GetValue(const String& text);

}  // namespace MD5

/// The digest of a text's UTF-8 bytes, in lower-case hexadecimal digits.
namespace Sha1 {
String GetValue(const String& text);
}
namespace Sha256 {
String GetValue(const String& text);
}

namespace Base64 {

/// The standard alphabet, padded, on one line.
String Encode(const Bytes& data);
String Encode(const String& text);

/// Null for text that is not padded Base64 of the standard alphabet on one line, white space included.
Bytes Decode(const String& text);
Bytes Decode(const Bytes& text);

}  // namespace Base64
}  // namespace quorvel
