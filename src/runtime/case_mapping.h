// Simple (one character to one character) case mapping over the whole of Unicode.
#pragma once

namespace quorvel {

/// The small letter of `character`, or the character itself when it has none.
char32_t LowerCase(char32_t character);

/// The capital of `character`, or the character itself when it has none; a final sigma becomes the capital sigma.
char32_t UpperCase(char32_t character);

}  // namespace quorvel
